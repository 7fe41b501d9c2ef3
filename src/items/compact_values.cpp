/*
 * Translates between the value image and the text of a compact screen's value box, one function
 * for each direction. Both treat the fine span apart and shift it by the same offset, so a change
 * to one must be mirrored in the other.
 */
#include "items/compact_values.h"

#include <optional>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "items/item_rows.h"
#include "items/item_units.h"

namespace virdal {

namespace {

constexpr std::string_view kNumericOnly = "VAL";
constexpr ItemAddress kFineSpan{1, 20};
constexpr double kFineSpanOffset = 100;

bool IsFineSpan(const ItemRow& row) {
  const ItemAddress address = row.Address();
  return address.group == kFineSpan.group && address.item == kFineSpan.item;
}

}  // namespace

std::string CompactShownValue(const ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  const std::string& value = row.Value();
  // The fine span goes on even when its row is not marked "VAL", since it needs the offset.
  if (!IsFineSpan(row) && !row.FieldIs(DefinitionColumn::kValueForm, kNumericOnly)) return value;
  const std::optional<std::string> shown = NumberInRowForm(screen, number, value);
  if (!shown) return value;
  return IsFineSpan(row) ? FormatTwoDecimals(NumericValueOf(*shown) + kFineSpanOffset) : *shown;
}

std::string CompactStoredValue(const ScreenState& screen, int number, const std::string& text) {
  // Without this exit, clearing the fine span box would store a formatted number.
  if (text.empty()) return text;
  const ItemRow row(screen, number);
  const bool keeps_text = row.Address().item == ItemProfileOf(screen).text_kept_item;
  const std::string value = row.Field(DefinitionColumn::kUnit).empty() || keeps_text ? text : GetOnlyVal_RmvRight(text);
  // Undoes the shift of CompactShownValue: "98.00" is stored as "-2.00".
  if (IsFineSpan(row)) return FormatTwoDecimals(NumericValueOf(value) - kFineSpanOffset);
  return value;
}

}  // namespace virdal
