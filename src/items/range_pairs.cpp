#include "items/range_pairs.h"

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/text_sets.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/compact_values.h"
#include "items/item_sections.h"

namespace virdal {

namespace {

constexpr std::string_view kLowEndKeys[] = {"12_0", "13_Min", "14_0", "15_Min", "42_0", "43_Min"};
constexpr std::string_view kHighEndKeys[] = {"12_100", "13_Max", "14_100", "15_Max", "42_100", "43_Max"};
// The input scale's ends follow the display resolution of the chosen input type.
constexpr std::string_view kInputScaleKeys[] = {"14_0", "14_100"};
// The cold-junction calibration pair: its calibration joins its two boxes when it writes them.
constexpr std::string_view kCalibrationKey = "34";

constexpr int kEndDecimals = 3;
constexpr int kResolutionField = 4;
constexpr int kTypeList = 0;

struct Resolution {
  std::string_view text;
  int decimals;
};
constexpr Resolution kResolutions[] = {{"0.1", 1}, {"0.01", 2}};

std::string WithDecimals(const std::string& text, int decimals) {
  return IsNumeric(text) ? FormatFixedDecimals(LeadingNumber(text), decimals) : text;
}

// The decimals of the display resolution of the input type the type list shows; none for another
// resolution or a name in no "$I10" row.
int InputTypeDecimals(const ScreenState& screen) {
  const auto* list = ItemControl<ComboBox>(screen, "Combo", kTypeList);
  if (!list) return 0;
  const TextTable& types = InputTypes(screen);
  const int type = FindOptionRow(types, TrimBlanks(list->Text()), InputTypeField::kName);
  if (type < 0) return 0;
  for (const Resolution& resolution : kResolutions)
    if (types.Cell(type, kResolutionField) == resolution.text) return resolution.decimals;
  return 0;
}

// An end of a two-part item: the part of the value it shows.
std::optional<std::string> EndOf(const std::string& key, const std::string& value) {
  if (IsOneOf(kLowEndKeys, key)) return FirstToken(value);
  if (IsOneOf(kHighEndKeys, key)) return SecondToken(value);
  return std::nullopt;
}

}  // namespace

std::string RangePairBoxText(const ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  const std::string& value = row.Value();
  const std::string& key = row.Field(DefinitionColumn::kItem);
  const std::optional<std::string> end = EndOf(key, value);
  if (!end) return CompactShownValue(screen, number);
  if (value.empty()) return value;
  std::string shown = WithDecimals(*end, kEndDecimals);
  if (IsOneOf(kInputScaleKeys, key))
    if (const int decimals = InputTypeDecimals(screen); decimals > 0)
      shown = WithDecimals(WithDecimals(shown, decimals), kEndDecimals);
  return shown;
}

std::optional<std::string> RangePairStoredText(const ScreenState& screen, int number, const std::string& text) {
  const ItemRow row(screen, number);
  const std::string& key = row.Field(DefinitionColumn::kItem);
  if (EndOf(key, "") || key == kCalibrationKey) return std::nullopt;
  return CompactStoredValue(screen, number, text);
}

}  // namespace virdal
