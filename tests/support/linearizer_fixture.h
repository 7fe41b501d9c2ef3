#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "support/shell_fixture.h"

namespace virdal::test_support {

inline std::string ScreenName(ScreenId id) { return std::string(IdentityOf(id).name); }

// A started program and one of its screens, driven through its linearizer routines.
struct LinearizerFixture : ShellFixture {
  explicit LinearizerFixture(ScreenId id) : screen((Start(), Screen(id))) {}

  Grid& grid() { return screen.Get<Grid>("LnrFlexGrid"); }
  std::string Text(const char* box) { return screen.Get<TextBox>(box).Text(); }

  // Writes a cell as a user's edit and a failed check leave it: a text in inverted colours.
  void MarkCell(int row, int col, const std::string& text) {
    grid().SetRow(row);
    grid().SetCol(col);
    grid().SetText(text);
    grid().SetCellBackColor(kInvertedBack);
    grid().SetCellForeColor(kInvertedFore);
  }
  bool CellIsNormal(int row, int col) {
    return grid().CellBackColor(row, col) == SysColor::kWindowBackground &&
           grid().CellForeColor(row, col) == SysColor::kWindowText;
  }

  static constexpr std::uint32_t kInvertedBack = 0x80000001u;
  static constexpr std::uint32_t kInvertedFore = SysColor::kWindowBackground;

  ConfigScreen& screen;
};

}  // namespace virdal::test_support
