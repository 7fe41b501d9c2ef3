/*
 * Walks the rows of the screen's definition, finds the text box each one names and lists those
 * with the invalid background colour. It judges nothing itself but reads the colours CHECK left,
 * so it has to run after CHECK.
 */
#include "devsim/check_report.h"

#include "files/screen_state.h"
#include "items/item_colors.h"
#include "platform/controls.h"

namespace devsim {

std::string ItemsMarkedInvalid(const virdal::ScreenState& screen) {
  using virdal::DefinitionColumn;
  const virdal::TextTable& rows = screen.Definition.Data;
  const virdal::DefinitionLayout layout = screen.Definition.Profile.layout;
  const auto cell = [&](int row, DefinitionColumn column) -> const std::string& {
    return rows.Cell(row, virdal::ColumnIndex(layout, column));
  };
  std::string marked;
  for (int row = rows.first_row(); row < rows.end_row(); ++row) {
    const std::string& box = cell(row, DefinitionColumn::kTextIndex);
    // Rows without a box number are sorted out first, since std::stoi throws on empty text.
    const auto* text = box.empty() ? nullptr : screen.form().Find<virdal::TextBox>("Text", std::stoi(box));
    if (!text || text->BackColor() != virdal::ItemColors::kInvalidBack) continue;
    if (!marked.empty()) marked += " ";
    marked += cell(row, DefinitionColumn::kGroup) + "/" + cell(row, DefinitionColumn::kItem) + " \"" + text->Text() + "\"";
  }
  return marked;
}

}  // namespace devsim
