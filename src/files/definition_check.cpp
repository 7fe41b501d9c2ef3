#include "files/definition_check.h"

#include <algorithm>
#include <string_view>

namespace virdal {

namespace {

using Column = DefinitionColumn;
constexpr std::string_view kDataKey = "$Data";

// Columns the program reads as a whole number: the group of the address, the indices of the row's
// controls, the highest option button and the send slot.
constexpr Column kWholeNumberColumns[] = {
    Column::kGroup,          Column::kItemLabelIndex, Column::kTitleIndex,
    Column::kTextIndex,      Column::kComboIndex,     Column::kFrameIndex,
    Column::kUnitLabelIndex, Column::kUnitComboIndex, Column::kLastOptionButton,
    Column::kSendSlot,
};

// Columns naming a control through which the user sets the item's value.
constexpr Column kValueControlColumns[] = {Column::kTextIndex, Column::kComboIndex, Column::kFrameIndex};

bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number, digits only: "12abc", "1.5" and "-1" are words to a field that names a control.
bool IsWholeNumberOrEmpty(std::string_view text) { return text.empty() || IsDigits(text); }

// The item key: its number alone, or followed by "_" and a qualifier ("03_set", "14_0").
bool IsItemKeyOrEmpty(std::string_view text) {
  const std::size_t underscore = text.find('_');
  if (underscore == std::string_view::npos) return IsWholeNumberOrEmpty(text);
  return IsDigits(text.substr(0, underscore)) && underscore + 1 < text.size();
}

// The fields a "$Data" line must reach when its row names a value control: up to the send slot,
// and on the screens that publish them, the device item name through which the value is sent.
int RequiredFields(const DefinitionProfile& profile) {
  const int slot = ColumnIndex(profile.layout, Column::kSendSlot);
  const int name = ColumnIndex(profile.layout, Column::kDeviceItemName);
  return (profile.publishes_item_names ? std::max(slot, name) : slot) + 1;
}

bool NamesValueControl(const TextTable& table, DefinitionLayout layout, int row) {
  return std::ranges::any_of(kValueControlColumns,
                             [&](Column column) { return !table.Cell(row, ColumnIndex(layout, column)).empty(); });
}

std::optional<DefinitionFault> FindDataRowFault(const DefinitionData& data, int row) {
  const TextTable& table = data.Data;
  const DefinitionLayout layout = data.Profile.layout;
  const auto fault = [&](int field) { return DefinitionFault{std::string(kDataKey), row, field}; };
  for (const Column column : kWholeNumberColumns) {
    const int field = ColumnIndex(layout, column);
    if (field >= 0 && !IsWholeNumberOrEmpty(table.Cell(row, field))) return fault(field);
  }
  const int item_field = ColumnIndex(layout, Column::kItem);
  if (!IsItemKeyOrEmpty(table.Cell(row, item_field))) return fault(item_field);
  const int required = RequiredFields(data.Profile);
  if (NamesValueControl(table, layout, row) && table.FieldsSet(row) < required) return fault(table.FieldsSet(row));
  return std::nullopt;
}

}  // namespace

std::optional<DefinitionFault> FindDefinitionFault(const DefinitionData& data) {
  for (int row = 0; row < data.Data.rows(); ++row)
    if (std::optional<DefinitionFault> fault = FindDataRowFault(data, row)) return fault;
  return std::nullopt;
}

}  // namespace virdal
