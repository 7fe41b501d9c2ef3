#pragma once

#include <string>
#include <string_view>

#include "platform/control.h"

namespace virdal {

class Form;

// The controls of a screen that its configuration files carry besides the value image: the table
// tab's fields and grids and the item boxes a save recomposes items from. Controls are named as on
// the screens ("txtBase", "Combo" 0, "lbl_unit" 2, "LnrFlexGrid"); a control the screen lacks reads
// as "" and takes no write, and so does a grid cell outside the grid.
class TableControls {
 public:
  virtual ~TableControls() = default;

  // The text of a text box or combo box, the caption of a label.
  virtual std::string Text(std::string_view name, int index = Control::kNoIndex) const = 0;
  // Sets the text of a text box or combo box, as code does (a text box raises its Change).
  virtual void SetText(std::string_view name, const std::string& text) = 0;
  // Grid cells: point k of a table stands in row k (row 0 holds the headers).
  virtual std::string Cell(std::string_view grid, int row, int col) const = 0;
  virtual void SetCell(std::string_view grid, int row, int col, const std::string& text) = 0;
};

// The controls of a real screen. The current cell of a grid is left where it was.
class FormTableControls : public TableControls {
 public:
  explicit FormTableControls(const Form& form) : form_(form) {}

  std::string Text(std::string_view name, int index = Control::kNoIndex) const override;
  void SetText(std::string_view name, const std::string& text) override;
  std::string Cell(std::string_view grid, int row, int col) const override;
  void SetCell(std::string_view grid, int row, int col, const std::string& text) override;

 private:
  const Form& form_;
};

}  // namespace virdal
