#include "transfer/send_list.h"

#include <algorithm>
#include <optional>
#include <span>

#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "items/frequency_units.h"
#include "items/item_events.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_units.h"
#include "platform/controls.h"
#include "transfer/definition_field.h"
#include "transfer/option_encoding.h"
#include "transfer/send_list_profile.h"

namespace virdal {

namespace {

using C = SendColumn;

constexpr std::string_view kYes = "Y";
// Option rows are encoded in this group only; in another group they are not sent.
constexpr std::string_view kOptionGroup = "01";
constexpr std::string_view kOptionKinds[] = {"O", "N"};
// The empty tag: ten blanks, sent as they are.
constexpr std::string_view kBlankTag = "          ";
// What the tag slot sends for an empty tag.
constexpr std::string_view kEmptyTagValue = " ";
// Rows whose value is a number only; what they send is the stored value's number.
constexpr std::string_view kNumbersOnlyForm = "VAL";
// Rows whose unit is the input or output placeholder send their value with its unit.
constexpr std::string_view kUnitPlaceholders[] = {"$in", "$ou"};

// The set-points of input code "B": with the supply option ">= 6V" chosen they are sent as a fifth,
// rounded up to 0.05.
constexpr const char* kSupplyOption = "Opt_DecrPress";
constexpr int kHighSupplyButton = 1;
constexpr int kInputCodeItem = 40;
constexpr std::string_view kScaledInputCode = "B";
constexpr int kScaledSetpoints[] = {38, 39};
constexpr double kSetpointDivisor = 5;

// One definition row as the list files it.
struct ListedRow {
  const ScreenState& screen;
  const SendListProfile& profile;
  int row;
  int slot;

  const std::string& Field(DefinitionColumn column) const { return DefinitionField(screen.Definition, row, column); }
  ItemAddress Address() const { return ItemAddressOf(screen.Definition.Data, row); }
  const std::string& Value() const {
    const ItemAddress address = Address();
    return screen.Image.Value(address.group, address.item);
  }
};

std::optional<int> SlotOf(const SendListProfile& profile, const std::string& slot_field) {
  if (slot_field.empty()) return std::nullopt;
  const std::optional<long long> slot = LeadingInteger(slot_field);
  if (!slot || *slot < 0 || *slot >= profile.slots) return std::nullopt;
  return static_cast<int>(*slot);
}

bool ConditionMet(const ListedRow& row) {
  if (row.profile.condition == SendCondition::kSendableRow) return IsRowSendable(row.screen, row.row);
  return row.Field(DefinitionColumn::kDownloadCondition) == kYes;
}

// The option row's code; a text the row's table does not hold marks the list as not sendable.
std::string Encoded(const ListedRow& row, SendList& list) {
  if (row.Field(DefinitionColumn::kGroup) != kOptionGroup) return {};
  const ItemAddress address = row.Address();
  const std::string& key = row.Field(DefinitionColumn::kItem);
  if (IsUnencodableOptionValue(row.screen, address.group, address.item, key)) list.MarkUnencodable(row.slot);
  return EncodeOptionValue(row.screen, address.group, address.item, key);
}

// The value without the unit at its end; a value not longer than its unit stays whole.
std::string WithoutUnit(std::string_view value, std::string_view unit) {
  const std::size_t length = Utf8Length(value), unit_length = Utf8Length(unit);
  return length > unit_length ? Utf8Left(value, length - unit_length) : std::string(value);
}

bool IsScaledSetpoint(const ListedRow& row) {
  const auto* high_supply = row.screen.form().Find<OptionButton>(kSupplyOption, kHighSupplyButton);
  const ItemAddress address = row.Address();
  return high_supply && high_supply->Value() && address.group == kItemGroup &&
         row.screen.Image.Value(kItemGroup, kInputCodeItem) == kScaledInputCode &&
         std::ranges::find(kScaledSetpoints, address.item) != std::end(kScaledSetpoints);
}

std::string ScaledSetpoint(const ListedRow& row, const std::string& value, std::string_view unit) {
  if (!IsScaledSetpoint(row)) return value;
  const double scaled = LeadingNumber(WithoutUnit(value, unit)) / kSetpointDivisor;
  return RoundUpToFiveHundredths(FormatNumber(scaled)) + std::string(unit);
}

// The value as stored, with its unit.
void SetWholeValueAndUnit(SendList& list, int slot, const std::string& value, std::string_view unit) {
  list.SetCell(slot, C::kValueToSend, value);
  list.SetCell(slot, C::kUnit, std::string(unit));
}

void FileValueWithUnit(const ListedRow& row, SendList& list, const std::string& value) {
  const std::string row_unit = GetRowUnitSpec(row.screen, row.row);
  const std::string value_unit = GetValueFrequencyUnit(value, row_unit);
  switch (row.profile.unit_rule) {
    case SendUnitRule::kNone:
      SetWholeValueAndUnit(list, row.slot, value, "");
      break;
    case SendUnitRule::kRowUnit:
      SetWholeValueAndUnit(list, row.slot, value, ValueIfNotEmpty(value, row_unit));
      break;
    case SendUnitRule::kSplitUnit:
      if (value == kBlankTag)
        SetWholeValueAndUnit(list, row.slot, value, value_unit);
      else
        SetSlotValueAndUnit(list, row.slot, value, value_unit);
      break;
    case SendUnitRule::kSplitUnitOrPlaceholder:
      if (value == kBlankTag || IsOneOf(kUnitPlaceholders, value_unit))
        SetWholeValueAndUnit(list, row.slot, value, value_unit);
      else
        SetSlotValueAndUnit(list, row.slot, ScaledSetpoint(row, value, value_unit), value_unit);
      break;
  }
}

void FileValue(const ListedRow& row, SendList& list, const std::string& value) {
  if (row.profile.value_rule == SendValueRule::kByReplyPrefix) {
    if (row.Field(DefinitionColumn::kReplyPrefix).empty())
      list.SetCell(row.slot, C::kValueToSend, Encoded(row, list));
    else
      list.SetCell(row.slot, C::kValueToSend, value == kBlankTag ? value : TrimBlanks(value));
  } else if (IsOneOf(kOptionKinds, row.Field(DefinitionColumn::kValueKind))) {
    list.SetCell(row.slot, C::kValueToSend, Encoded(row, list));
  } else {
    FileValueWithUnit(row, list, value);
  }
}

// A numbers-only row's stored value that reads as no number in the row's form (a file edited by
// hand: "5kHz", "1 0") would reach the device as a text or as another number, and such a row may
// have no box for CHECK to judge (the fine adjustments): the list is not sent, the item named.
void MarkValueWithoutNumber(const ListedRow& row, SendList& list, const std::string& value) {
  if (row.Field(DefinitionColumn::kValueForm) != kNumbersOnlyForm) return;
  const std::string trimmed = TrimBlanks(value);
  if (trimmed == ReplyCodeDialect::kNotApplicable || ReadRowNumber(row.screen, row.row, trimmed)) return;
  list.MarkUnencodable(row.slot);
}

// The tag row of the screens that always send their tag first: slot 0, one blank for an empty tag
// or a tag of blanks only.
void FileTagRow(const ListedRow& row, SendList& list) {
  const std::string& value = row.Value();
  list.SetCell(row.slot, C::kGroup, row.Field(DefinitionColumn::kGroup));
  list.SetCell(row.slot, C::kItemKey, row.Field(DefinitionColumn::kItem));
  list.SetCell(row.slot, C::kKind, row.Field(DefinitionColumn::kValueKind));
  list.SetCell(row.slot, C::kStoredValue, value);
  list.SetCell(row.slot, C::kValueToSend, TrimBlanks(value).empty() ? std::string(kEmptyTagValue) : value);
}

}  // namespace

SendList BuildSendList(ScreenState& screen) {
  const SendListProfile& profile = SendListProfileOf(screen.id());
  SendList list(profile.slots, profile.columns);
  ShowTransferProgress(screen, profile.bar_before_rows);
  for (int row = 0; row < screen.Definition.Data.rows(); ++row) AddRowToSendList(screen, list, row);
  ShowTransferProgress(screen, kSendListFiledProgress);
  return list;
}

void AddRowToSendList(const ScreenState& screen, SendList& list, int number) {
  const SendListProfile& profile = SendListProfileOf(screen.id());
  const std::string& key = DefinitionField(screen.Definition, number, DefinitionColumn::kItem);
  if (!profile.tag_key.empty() && key == profile.tag_key) {
    FileTagRow({screen, profile, number, 0}, list);
    return;
  }
  const std::optional<int> slot =
      SlotOf(profile, DefinitionField(screen.Definition, number, DefinitionColumn::kSendSlot));
  if (!slot) return;
  const ListedRow row{screen, profile, number, *slot};
  const std::string& value = row.Value();
  const bool sendable = ConditionMet(row);
  if ((!sendable && !profile.lists_unsendable_rows) || (value.empty() && !profile.lists_empty_values)) return;
  list.SetCell(*slot, C::kGroup, row.Field(DefinitionColumn::kGroup));
  list.SetCell(*slot, C::kItemKey, key);
  if (profile.value_rule == SendValueRule::kByReplyPrefix)
    list.SetCell(*slot, C::kUnit, row.Field(DefinitionColumn::kReplyPrefix));
  else
    list.SetCell(*slot, C::kKind, row.Field(DefinitionColumn::kValueKind));
  if (!sendable || value.empty()) return;
  list.SetCell(*slot, C::kStoredValue, value);
  FileValue(row, list, value);
  MarkValueWithoutNumber(row, list, value);
}

void SetSlotValueAndUnit(SendList& list, int slot, std::string_view value, std::string_view unit) {
  list.SetCell(slot, C::kValueToSend, TrimBlanks(WithoutUnit(value, unit)));
  list.SetCell(slot, C::kUnit, std::string(unit));
}

}  // namespace virdal
