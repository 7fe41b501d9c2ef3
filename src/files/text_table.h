#pragma once

#include <string>
#include <vector>

namespace virdal {

// A fixed grid of texts as the definition and model list files fill it: rows numbered from a first
// row (0, or 1 for a table that the program numbers from 1), fields from 0, every cell "" until set.
// Every access is checked: a row or field outside the grid (a lookup's "not found" used as a row)
// reads as "" and takes no write.
class TextTable {
 public:
  TextTable() = default;
  TextTable(int rows, int fields, int first_row = 0);

  int rows() const { return rows_; }
  int fields() const { return fields_; }
  int first_row() const { return first_row_; }
  // One past the last row number.
  int end_row() const { return first_row_ + rows_; }

  bool Holds(int row, int field) const;
  const std::string& Cell(int row, int field) const;
  void SetCell(int row, int field, std::string text);
  // How far the row was filled: one past the last field set since the table was cleared, 0 for a
  // row nothing was set in. Tells a file line that ended early from one with empty fields.
  int FieldsSet(int row) const;
  // Every cell back to "".
  void Clear();
  // True when every cell is "".
  bool IsEmpty() const;

 private:
  int rows_ = 0;
  int fields_ = 0;
  int first_row_ = 0;
  std::vector<std::string> cells_;
  std::vector<int> fields_set_;
};

}  // namespace virdal
