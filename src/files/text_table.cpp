/*
 * Keeps a grid of texts in one flat vector, row after row, with a second vector that records how
 * far each row was filled. Reads and writes pass the same bounds test before an index is worked
 * out.
 */
#include "files/text_table.h"

#include <algorithm>

namespace virdal {

namespace {
// Cell returns a reference, so the text for a place outside the grid must outlive the call.
const std::string kEmpty;
}

TextTable::TextTable(int rows, int fields, int first_row)
    : rows_(rows),
      fields_(fields),
      first_row_(first_row),
      cells_(static_cast<std::size_t>(rows * fields)),
      fields_set_(static_cast<std::size_t>(rows), 0) {}

bool TextTable::Holds(int row, int field) const {
  return row >= first_row_ && row < end_row() && field >= 0 && field < fields_;
}

const std::string& TextTable::Cell(int row, int field) const {
  if (!Holds(row, field)) return kEmpty;
  // With first row 1 and 4 fields, row 2 field 3 is cell (2 - 1) * 4 + 3 = 7.
  return cells_[static_cast<std::size_t>((row - first_row_) * fields_ + field)];
}

void TextTable::SetCell(int row, int field, std::string text) {
  if (!Holds(row, field)) return;
  cells_[static_cast<std::size_t>((row - first_row_) * fields_ + field)] = std::move(text);
  int& set = fields_set_[static_cast<std::size_t>(row - first_row_)];
  // The mark never shrinks here: field 3 and then field 1 leave it at 4, and storing "" counts
  // too.
  set = std::max(set, field + 1);
}

int TextTable::FieldsSet(int row) const {
  if (!Holds(row, 0)) return 0;
  return fields_set_[static_cast<std::size_t>(row - first_row_)];
}

void TextTable::Clear() {
  for (std::string& cell : cells_) cell.clear();
  std::ranges::fill(fields_set_, 0);
}

bool TextTable::IsEmpty() const {
  return std::ranges::all_of(cells_, [](const std::string& cell) { return cell.empty(); });
}

}  // namespace virdal
