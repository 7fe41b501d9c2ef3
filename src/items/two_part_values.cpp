/*
 * Turns a row's stored value into box text and an edited box text back into what is stored.
 * Showing tries its cases in order: an empty threshold, empty trims, a key of the two-part table,
 * then a plain value. Storing consults the same table, so a row shown as one part yields no text
 * of its own to store.
 */
#include "items/two_part_values.h"

#include <algorithm>
#include <string_view>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "items/item_rows.h"
#include "items/item_units.h"

namespace virdal {

namespace {

enum class Part { kFirst, kSecond };
enum class Shown { kAsStored, kPercentOfFraction };

struct TwoPartKey {
  std::string_view key;
  Part part;
  Shown shown;
};

// Keys are matched whole, so a row of these items under any other key falls through to the plain
// value form.
constexpr TwoPartKey kTwoPartKeys[] = {
    {"09_100", Part::kFirst, Shown::kAsStored},          {"09_0", Part::kSecond, Shown::kAsStored},
    {"26_100", Part::kFirst, Shown::kAsStored},          {"26_0", Part::kSecond, Shown::kAsStored},
    {"90_rom", Part::kFirst, Shown::kAsStored},          {"90_tag", Part::kSecond, Shown::kAsStored},
    {"28_zero", Part::kFirst, Shown::kPercentOfFraction}, {"28_span", Part::kSecond, Shown::kPercentOfFraction},
};

// The trims' item and its two boxes with what they show while it is empty.
constexpr int kTrimItem = 28;
constexpr int kZeroTrimBox = 13;
constexpr int kSpanTrimBox = 14;
constexpr const char* kEmptyZeroTrim = "0";
constexpr const char* kEmptySpanTrim = "100";
constexpr int kThresholdItem = 30;
constexpr const char* kEmptyThreshold = "0";
constexpr std::string_view kNumberOnly = "VAL";
constexpr double kPercentPerUnit = 100;

// The result points into the static table and stays valid after the row is gone; null means the
// row shows and stores its value as one text.
const TwoPartKey* TwoPartKeyOf(const ItemRow& row) {
  const std::string& key = row.Field(DefinitionColumn::kItem);
  const auto* found = std::find_if(std::begin(kTwoPartKeys), std::end(kTwoPartKeys),
                                   [&](const TwoPartKey& two_part) { return two_part.key == key; });
  return found == std::end(kTwoPartKeys) ? nullptr : found;
}

void SetBoxText(const ScreenState& screen, int text_box, const std::string& text) {
  if (auto* box = ItemControl<TextBox>(screen, "Text", text_box)) box->SetText(text);
}

// The threshold's empty value shows as "0", which the box's change handling stores; a box that
// already shows "0" (from the previous model or file) raises no change, so it is handled here.
void ShowEmptyThreshold(const ScreenState& screen, int text_box) {
  auto* box = ItemControl<TextBox>(screen, "Text", text_box);
  if (!box) return;
  if (box->Text() != kEmptyThreshold) {
    box->SetText(kEmptyThreshold);
  } else if (box->OnChange) {
    box->OnChange(Cause::Code);
  }
}

// For a stored "0.02 1.01", "28_zero" takes the first token and "28_span" the second, which gives
// 2 and 101 before formatting.
std::string ShownPart(const TwoPartKey& key, const std::string& value) {
  const std::string part = key.part == Part::kFirst ? FirstToken(value) : SecondToken(value);
  if (key.shown == Shown::kAsStored) return part;
  return FormatTwoDecimals(LeadingNumber(part) * kPercentPerUnit);
}

}  // namespace

void ShowTwoPartValue(ScreenState& screen, int number, int text_box) {
  const ItemRow row(screen, number);
  const std::string value = row.Value();
  const int item = row.Address().item;
  // The empty cases must precede the table lookup; otherwise an empty item 28 would be formatted
  // from an empty part instead of showing its defaults.
  if (value.empty() && item == kThresholdItem) {
    ShowEmptyThreshold(screen, text_box);
  } else if (value.empty() && item == kTrimItem) {
    // Any row of item 28 fills both trim boxes here, whatever `text_box` it was called with.
    SetBoxText(screen, kZeroTrimBox, kEmptyZeroTrim);
    SetBoxText(screen, kSpanTrimBox, kEmptySpanTrim);
  } else if (const TwoPartKey* key = TwoPartKeyOf(row)) {
    SetBoxText(screen, text_box, ShownPart(*key, value));
  } else {
    const bool number_only = row.FieldIs(DefinitionColumn::kValueForm, kNumberOnly);
    // Where no number can be had in the row's form, the stored text itself is shown, so the user
    // still sees it.
    SetBoxText(screen, text_box, number_only ? NumberInRowForm(screen, number, value).value_or(value) : value);
  }
}

std::optional<std::string> TwoPartStoredText(const ScreenState& screen, int number, const std::string& text) {
  const ItemRow row(screen, number);
  // This test comes first, so even an emptied box of a two-part item returns nothing rather than
  // an empty text.
  if (TwoPartKeyOf(row)) return std::nullopt;
  if (text.empty() || row.Field(DefinitionColumn::kUnit).empty()) return text;
  return GetOnlyVal_RmvRight(text);
}

}  // namespace virdal
