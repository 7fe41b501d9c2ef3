#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/table_controls.h"

namespace virdal {

// Table controls that hold back what is written to them until Apply: a configuration file's table
// section is read before OPEN selects the file's model and lays out the grids for it, and goes into
// the controls only after that. Reads see the held-back texts.
class DeferredTableControls : public TableControls {
 public:
  explicit DeferredTableControls(TableControls& target) : target_(target) {}

  std::string Text(std::string_view name, int index = Control::kNoIndex) const override;
  void SetText(std::string_view name, const std::string& text) override;
  std::string Cell(std::string_view grid, int row, int col) const override;
  void SetCell(std::string_view grid, int row, int col, const std::string& text) override;

  bool HoldsWrites() const { return !writes_.empty(); }
  // Puts the held-back texts into the controls, in the order written, and forgets them.
  void Apply();

 private:
  // A text written to a field (no grid) or to a grid cell.
  struct Write {
    std::string control;
    std::optional<std::pair<int, int>> cell;
    std::string text;
  };
  const Write* LastWrite(std::string_view control, std::optional<std::pair<int, int>> cell) const;

  TableControls& target_;
  std::vector<Write> writes_;
};

}  // namespace virdal
