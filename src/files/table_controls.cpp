/*
 * Reaches a form's controls by name and picks the access by each control's actual class, so
 * callers need not know which kind a name stands for.
 */
#include "files/table_controls.h"

#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

std::string FormTableControls::Text(std::string_view name, int index) const {
  const Control* control = form_.FindControl(std::string(name), index);
  // A dynamic_cast of a null pointer gives null, so a null control falls through every test to the
  // empty text.
  if (const auto* box = dynamic_cast<const TextBox*>(control)) return box->Text();
  if (const auto* combo = dynamic_cast<const ComboBox*>(control)) return combo->Text();
  if (const auto* label = dynamic_cast<const Label*>(control)) return label->Caption();
  return "";
}

void FormTableControls::SetText(std::string_view name, const std::string& text) {
  // Looked up by name alone, without the index that Text takes.
  Control* control = form_.FindControl(std::string(name));
  if (auto* box = dynamic_cast<TextBox*>(control)) box->SetText(text);
  if (auto* combo = dynamic_cast<ComboBox*>(control)) combo->SetText(text);
}

std::string FormTableControls::Cell(std::string_view grid, int row, int col) const {
  const auto* control = form_.Find<Grid>(std::string(grid));
  return control ? control->TextMatrix(row, col) : "";
}

void FormTableControls::SetCell(std::string_view grid, int row, int col, const std::string& text) {
  if (auto* control = form_.Find<Grid>(std::string(grid))) control->SetTextMatrix(row, col, text);
}

}  // namespace virdal
