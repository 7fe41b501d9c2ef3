#pragma once

#include <cstdint>
#include <string>

#include "linearizer/linearizer_profile.h"
#include "platform/controls.h"
#include "support/linearizer_fixture.h"

namespace virdal::test_support {

// The colours of a grid cell: normal, inverted by the check, open in the cell editor.
struct CellColours {
  std::uint32_t back;
  std::uint32_t fore;
  bool operator==(const CellColours&) const = default;
};
constexpr CellColours kNormalCell{SysColor::kWindowBackground, SysColor::kWindowText};
constexpr CellColours kInvertedCell{LinearizerFixture::kInvertedBack, LinearizerFixture::kInvertedFore};
constexpr CellColours kOpenCell{SysColor::kWindowText, SysColor::kWindowBackground};

// A started program showing the screen of one family with the fixture's model chosen and its
// linearizer tab open, where the user edits the grid.
struct EditorFixture : LinearizerFixture {
  explicit EditorFixture(ScreenId id) : LinearizerFixture(id) {
    StartScreen().Get<ListBox>("lst_TypeSelect").UserChoose(RowOf(std::string(IdentityOf(id).family_tag)));
    const int tab = LinearizerProfileOf(id).tab;
    screen.Tabs().SetTabEnabled(tab, true);
    screen.Tabs().SetTab(tab);
  }

  TextBox& box() { return screen.Get<TextBox>("txtLnrNewValue"); }
  Frame& frame() { return screen.Get<Frame>("fraLnrChange"); }
  CellColours Colours(int row, int col) { return {grid().CellBackColor(row, col), grid().CellForeColor(row, col)}; }
  const CellEditState& Edit() { return screen.TableEdit.Linearizer; }
};

}  // namespace virdal::test_support
