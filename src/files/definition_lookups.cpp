/*
 * Finds rows in a screen's definition and option tables by exact text and turns their index and
 * address fields into numbers. An item's value box takes two steps: FindItemRow gives the row of
 * its group and item code, then ControlIndexAt reads the box number there. A miss in either step
 * comes out as -1.
 */
#include "files/definition_lookups.h"

#include <algorithm>
#include <limits>

#include "common/text/numbers.h"

namespace virdal {

namespace {

constexpr int kNotFound = -1;
constexpr int kTextBoxField = static_cast<int>(DefinitionColumn::kTextIndex);

int FindRowHolding(const TextTable& table, std::string_view text, int field) {
  // Cells a file did not fill read "", so an empty search text would otherwise match the first
  // blank cell.
  if (text.empty()) return kNotFound;
  for (int row = table.first_row(); row < table.end_row(); ++row)
    if (table.Cell(row, field) == text) return row;
  return kNotFound;
}

}  // namespace

int ControlIndexAt(const TextTable& definition_table, int row, int field) {
  const std::string& text = definition_table.Cell(row, field);
  if (text.empty()) return kNotFound;
  const std::optional<long long> index = LeadingInteger(text);
  // The range is tested before the cast, because narrowing would turn 4294967296 into 0, a valid
  // index.
  if (!index || *index < 0 || *index > std::numeric_limits<int>::max()) return kNotFound;
  return static_cast<int>(*index);
}

ItemAddress ItemAddressOf(const TextTable& definition_table, int row) {
  const auto number = [&](DefinitionColumn column) {
    const std::optional<long long> value = LeadingInteger(definition_table.Cell(row, static_cast<int>(column)));
    // Group and item are judged apart, so a row can give a usable group beside an item of -1.
    return value && *value >= 0 && *value <= std::numeric_limits<int>::max() ? static_cast<int>(*value) : -1;
  };
  return {number(DefinitionColumn::kGroup), number(DefinitionColumn::kItem)};
}

int FindOptionRow(const TextTable& option_table, std::string_view text, int field) {
  return FindRowHolding(option_table, text, field);
}

int FindOptionRowOfValueOrCode(const TextTable& option_table, std::string_view value) {
  constexpr int kCodeField = 0;
  constexpr int kValueField = 1;
  // The value wins over the code: with rows (code "1", value "2") and (code "2", value "3"), the
  // text "2" gives the first row.
  const int row = FindOptionRow(option_table, value, kValueField);
  return row >= 0 ? row : FindOptionRow(option_table, value, kCodeField);
}

int FindDataRowByColumn(const TextTable& definition_table, std::string_view text, int field) {
  return FindRowHolding(definition_table, text, field);
}

// Group and item code stand in fields 0 and 1 in both layouts.
int FindItemRow(const TextTable& definition_table, std::string_view group, std::string_view item) {
  const int group_field = static_cast<int>(DefinitionColumn::kGroup);
  const int item_field = static_cast<int>(DefinitionColumn::kItem);
  for (int row = 0; row < definition_table.rows(); ++row)
    if (definition_table.Cell(row, group_field) == group && definition_table.Cell(row, item_field) == item) return row;
  return kNotFound;
}

int FindItemRowOrRowCount(const TextTable& definition_table, std::string_view group, std::string_view item) {
  const int row = FindItemRow(definition_table, group, item);
  return row == kNotFound ? definition_table.rows() : row;
}

// The text-box column is the same field in both layouts.
int FindItemTextIndex(const TextTable& definition_table, std::string_view group, std::string_view item) {
  const int row = FindItemRow(definition_table, group, item);
  return row == kNotFound ? kNotFound : ControlIndexAt(definition_table, row, kTextBoxField);
}

int GetItemTextIndex(const TextTable& definition_table, std::string_view group, std::string_view item) {
  const int row = FindItemRow(definition_table, group, item);
  // Below 1 covers both a miss (-1) and row 0.
  return row < 1 ? kNotFound : ControlIndexAt(definition_table, row, kTextBoxField);
}

void PublishItemNames(const DefinitionData& data, DeviceItemNames& names) {
  if (!data.Profile.publishes_item_names) return;
  // Field 25 in layout B, 24 in layout A.
  const int name_field = ColumnIndex(data.Profile.layout, DefinitionColumn::kDeviceItemName);
  // The smaller count keeps both the read and the write in range; within it an empty cell replaces
  // an older name with "".
  const int rows = std::min(data.Data.rows(), static_cast<int>(names.size()));
  for (int row = 0; row < rows; ++row) names[static_cast<std::size_t>(row)] = data.Data.Cell(row, name_field);
}

}  // namespace virdal
