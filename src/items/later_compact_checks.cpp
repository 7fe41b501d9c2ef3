/*
 * Judges single items of the compact screens and returns each verdict as a bool. Limits come from
 * constants, from a row of a definition section that another item or value selects, or from a
 * table by input type code. Scale rules describe in a TypedScale where the type, the limits and
 * the two ends lie, and CheckTypedScale does the judging. The other rules read the screen's value
 * image, mostly at the item number in the key, and use the shared range helpers. Sampling time and
 * voltage rounding can also change the item, so they need the value read or judged before the
 * rewrite.
 */
#include "items/later_compact_checks.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/application.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "items/frequency_checks.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "items/row_check_profile.h"
#include "items/tag_on_the_line.h"
#include "items/typed_scale_checks.h"

namespace virdal::LaterCompactChecks {

namespace {

namespace Frequency = QyConfigV2Checks;

constexpr std::size_t kTagLength = 10;
constexpr int kTypeNameColumn = 1;

// An empty value fails.
bool FilledAndWithin(const ScreenState& screen, int item, double high, double low) {
  // The text is tested before its number because an empty text would read as 0, which a range such
  // as 0 to 115 accepts.
  const std::string& value = ItemValue(screen, item);
  return !value.empty() && IsInRange(high, low, LeadingNumber(value));
}

// Micro screen.
constexpr std::string_view kMicroTemperatureModels[] = {"G8YR2.def", "G8YT2.def"};

// Low and high item are the same number because one item holds both ends as tokens, the low end
// first.
constexpr TypedScale MicroScale(std::string_view section, int list, int item, bool temperature = false) {
  return {.section = section,
          .type_source = TypeSource::kList,
          .type_index = list,
          .first_limit_column = 2,
          .storage = ScaleStorage::kTokensLowFirst,
          .low_item = item,
          .high_item = item,
          .span_in_thousandths = true,
          .temperature = temperature};
}

bool IsMicroTemperatureModel(const ScreenState& screen) {
  for (std::string_view model : kMicroTemperatureModels)
    if (screen.DefFileName == model) return true;
  return false;
}

// Second generation.
constexpr int kTagPairItem = 90;
constexpr int kThresholdTypeItem = 33;
constexpr int kThresholdLowColumn = 2;
constexpr int kThresholdHighColumn = 3;

// The tokens stand in the opposite order to MicroScale, high end first; exchanging the two storage
// kinds would swap the ends of every scale judged.
constexpr TypedScale SecondGenerationScale(std::string_view section, int list, int item) {
  return {.section = section,
          .type_source = TypeSource::kList,
          .type_index = list,
          .first_limit_column = 2,
          .storage = ScaleStorage::kTokensHighFirst,
          .low_item = item,
          .high_item = item};
}

// Third generation.
constexpr int kFrequencyLowItem = 12;
constexpr int kFrequencyHighItem = 13;
constexpr int kFrequencyRangeItem = 41;
constexpr int kFrequencyUnitColumn = 2;
constexpr int kHighestFrequencyColumn = 3;
constexpr double kHertzPerKilohertz = 1000;

// The high limit stands before the low one, as in the arguments of the range helpers: {19, 105,
// 95} accepts 95 to 105.
struct ItemRange {
  int item;
  double high;
  double low;
};

constexpr ItemRange kThirdGenerationAdjustments[] = {{18, 5, -5}, {19, 105, 95}};
constexpr ItemRange kThirdGenerationCounts[] = {{20, 100000, 100}, {21, 100000, 50}};

// Returns null for an item without an entry, and the caller decides what that means: the
// third-generation rules pass such an item, CheckZeroSpanAdjustRange fails it.
template <std::size_t N>
const ItemRange* RangeOfItem(const ItemRange (&ranges)[N], int item) {
  for (const ItemRange& range : ranges)
    if (range.item == item) return &range;
  return nullptr;
}

// Fourth and fifth generations.
constexpr int kTypeCodeColumn = 0;
constexpr int kInputTypeItem = 11;
constexpr std::string_view kInputTypeSection = "$I11";

// The ends lie in two neighbouring items, so only the low one is given: 14 stands for the pair 14
// and 15.
constexpr TypedScale LaterScale(std::string_view section, int type_item, int low_item, double allowance) {
  return {.section = section,
          .type_source = TypeSource::kItem,
          .type_index = type_item,
          .first_limit_column = 3,
          .storage = ScaleStorage::kTwoItems,
          .low_item = low_item,
          .high_item = low_item + 1,
          .test = ScaleEndTest::kLowEndWithSpanHighEndTop,
          .span_allowance = allowance};
}

constexpr ItemRange kZeroSpanAdjustments[] = {{19, 5, -5}, {20, 105, 95}};

// The whole-number code (column 0) of the input type item 11 names; nothing when none.
std::optional<long long> InputTypeCode(const ScreenState& screen) {
  const TextTable& types = screen.Definition.Option(kInputTypeSection);
  // A negative row means that no type has this name; both callers turn the empty result into a
  // failed check.
  const int row = FindOptionRow(types, TrimBlanks(ItemValue(screen, kInputTypeItem)), kTypeNameColumn);
  if (row < 0) return std::nullopt;
  return LeadingInteger(types.Cell(row, kTypeCodeColumn));
}

// The highest value of items 18 and 13 by type code; 0 for any code not listed.
struct CodeMaximum {
  long long code;
  double maximum;
};
constexpr CodeMaximum kItem18Maxima[] = {{0, 255}, {1, 255}, {2, 255}, {3, 255}, {4, 255},
                                         {5, 25},  {6, 2},   {7, 1}};
constexpr CodeMaximum kItem13Maxima[] = {{0, 32},  {3, 32},  {6, 32},  {1, 320}, {4, 320},
                                         {7, 320}, {2, 3.2}, {5, 3.2}};

// The 0 for an unlisted code closes the range rather than opening it: item 18 would have to lie
// within 1 to 0, which no value does, and item 13 within 0 to 0.
template <std::size_t N>
double MaximumOfCode(const CodeMaximum (&maxima)[N], long long code) {
  for (const CodeMaximum& entry : maxima)
    if (entry.code == code) return entry.maximum;
  return 0;
}

// Limits of a signed 16-bit number; item 18 fails outside them before its type's maximum is looked
// at.
constexpr long long kSmallestShort = -32768;
constexpr long long kLargestShort = 32767;

}  // namespace

bool CheckOutput1Scale(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, MicroScale("$I11", 1, 12));
}

bool CheckOutput2Scale(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, MicroScale("$I41", 3, 42));
}

bool CheckInputScale(ScreenState& screen, std::string_view key) {
  // The temperature flag is worked out on each call from the loaded definition's file name, which
  // must equal a listed model name exactly.
  return CheckTypedScale(screen, key, MicroScale("$I10", 0, 14, IsMicroTemperatureModel(screen)));
}

bool CheckSecondGenerationTag(ScreenState& screen, std::string_view) {
  // The key is not used, since the tag always comes from item 90. The text rule runs first, so
  // TagTheLineCarries gets only a tag that has passed it.
  const std::string tag = SecondToken(ItemValue(screen, kTagPairItem));
  return IsValidTagText(tag) && TagTheLineCarries(screen, "90_tag", tag);
}

bool CheckInputScaleItem(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, SecondGenerationScale("$I05", 2, 9));
}

bool CheckOutputScaleItem(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, SecondGenerationScale("$I20", 1, 26));
}

bool CheckOutputLimit(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  return Frequency::CheckFrequencyValueRange(screen, 115, -15, kItemGroup, item, ItemValue(screen, item));
}

bool CheckSamplingTime(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  // The verdict is taken before the rounding and kept: 1003 fails although rounding down to 5 ms
  // steps would bring it to 1000.
  const bool valid = Frequency::CheckLongTextRange(screen, 1000, 50, kItemGroup, item, ItemValue(screen, item));
  Frequency::CheckSamplingTimeItem(screen, "01", key);
  return valid;
}

bool CheckThreshold(ScreenState& screen, std::string_view key) {
  const TextTable& thresholds = screen.Definition.Option("$I33");
  const std::optional<long long> row = LeadingInteger(ItemValue(screen, kThresholdTypeItem));
  // The row number comes from an item's value, so it is held against the section's bounds before
  // any cell is read; this also makes the later narrowing to int lossless. A missing or outside
  // row fails without a message.
  if (!row || *row < thresholds.first_row() || *row >= thresholds.end_row()) return false;
  const std::string& low = thresholds.Cell(static_cast<int>(*row), kThresholdLowColumn);
  const std::string& high = thresholds.Cell(static_cast<int>(*row), kThresholdHighColumn);
  const int item = ItemOfKey(key);
  if (Frequency::CheckFrequencyValueRange(screen, LeadingNumber(high), LeadingNumber(low), kItemGroup, item,
                                          ItemValue(screen, item)))
    return true;
  // The message gets the limits as the definition writes them, not the numbers parsed from them.
  MsgThresholdRange(screen.app().messages(), low, high);
  return false;
}

bool CheckScaleAgainstInputType(ScreenState& screen, std::string_view key) {
  // The type is the row that item 35 names, its limits start at column 2, and items 43 and 44 hold
  // the low and high ends.
  constexpr TypedScale kScale = {"$I35", TypeSource::kItem, 35, 2, ScaleStorage::kTwoItems, 43, 44};
  return CheckTypedScale(screen, key, kScale);
}

bool CheckFrequencySpan(ScreenState& screen, std::string_view) {
  return Frequency::CheckFrequencySpan(screen, kItemGroup, kFrequencyLowItem, kFrequencyHighItem);
}

bool CheckHighestFrequency(ScreenState& screen, std::string_view key) {
  const TextTable& ranges = screen.Definition.Option("$I41");
  const int row = FindOptionRow(ranges, ItemValue(screen, kFrequencyRangeItem), kTypeNameColumn);
  if (row < 0) return false;
  double highest = LeadingNumber(ranges.Cell(row, kHighestFrequencyColumn));
  // The limit is brought to hertz before the comparison: a row with 10 and "kHz" allows up to
  // 10000. Any other unit text leaves the number as it is.
  if (ranges.Cell(row, kFrequencyUnitColumn) == "kHz") highest *= kHertzPerKilohertz;
  return Frequency::CheckFrequencyItem(screen, highest, 0, kItemGroup, ItemOfKey(key));
}

bool CheckFineAdjustment(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  const ItemRange* range = RangeOfItem(kThirdGenerationAdjustments, item);
  // An item outside the table has no limits here and passes.
  return !range ||
         Frequency::CheckFrequencyValueRange(screen, range->high, range->low, kItemGroup, item, ItemValue(screen, item));
}

bool CheckCountRange(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  const ItemRange* range = RangeOfItem(kThirdGenerationCounts, item);
  // The casts lose nothing because the table's limits are whole and at most 100000.
  return !range || Frequency::CheckLongTextRange(screen, static_cast<std::int32_t>(range->high),
                                                 static_cast<std::int32_t>(range->low), kItemGroup, item,
                                                 ItemValue(screen, item));
}

bool RoundVoltageItem(ScreenState& screen, std::string_view key) {
  const std::string& value = ItemValue(screen, ItemOfKey(key));
  if (value.empty() || !ItemBoxHoldsNumber(screen, "01", key)) return true;
  // The last character is the unit, so "1.23V" gives "1.23", which rounds up to 1.25. Both texts
  // are held as own strings because ApplyVoltageRounding changes the stored value that `value`
  // refers to.
  const std::string number(Utf8DropLast(value));
  const std::string rounded = RoundUpToFiveHundredths(number);
  // Texts are compared, so a number already on a step and written the same way brings no notice
  // and no rewrite.
  if (!rounded.empty() && rounded != number) ApplyVoltageRounding(screen, "01", key, number, rounded);
  return true;
}

bool CheckFirstTokenTag(ScreenState& screen, std::string_view) {
  // The first token's length is tested first; when it is over ten characters, ValidateTagItem does
  // not run.
  return Utf8Length(FirstToken(ItemValue(screen, 2))) <= kTagLength && ValidateTagItem(screen);
}

bool CheckOutputScale(ScreenState& screen, std::string_view key) {
  return CheckTypedScale(screen, key, LaterScale("$I21", 21, 22, 0));
}

bool CheckInputScaleByType(ScreenState& screen, std::string_view key) {
  // Decimal limits are inexact as doubles: 0.3 - 0.1 comes out just under 0.2. The allowance keeps
  // such a span from failing.
  constexpr double kSpanAllowance = 0.000001;
  return CheckTypedScale(screen, key, LaterScale(kInputTypeSection, kInputTypeItem, 14, kSpanAllowance));
}

bool CheckZeroSpanAdjustRange(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  const ItemRange* range = RangeOfItem(kZeroSpanAdjustments, item);
  // Unlike the third-generation adjustments, an item without an entry fails.
  return range && FilledAndWithin(screen, item, range->high, range->low);
}

bool CheckItem18ByType(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  if (ItemValue(screen, item).empty()) return false;
  const std::optional<long long> code = InputTypeCode(screen);
  const std::optional<long long> value = LeadingInteger(ItemValue(screen, item));
  if (!code || !value || *value < kSmallestShort || *value > kLargestShort) return false;
  // With type code 6 the maximum is 2, so 1 passes and 3 fails.
  return IsInRange(MaximumOfCode(kItem18Maxima, *code), 1, static_cast<double>(*value));
}

bool CheckItem13ByType(ScreenState& screen, std::string_view key) {
  const int item = ItemOfKey(key);
  if (ItemValue(screen, item).empty()) return false;
  const std::optional<long long> code = InputTypeCode(screen);
  // The value keeps its decimals here, because codes 2 and 5 have the maximum 3.2.
  return code && IsInRange(MaximumOfCode(kItem13Maxima, *code), 0, LeadingNumber(ItemValue(screen, item)));
}

bool CheckRange0To115(ScreenState& screen, std::string_view key) {
  return FilledAndWithin(screen, ItemOfKey(key), 115, 0);
}

bool CheckItem09Range(ScreenState& screen, std::string_view key) {
  // Emptiness is not tested, since the 0 an empty value reads as lies within the range.
  return IsInRange(4, -2, LeadingNumber(ItemValue(screen, ItemOfKey(key))));
}

}  // namespace virdal::LaterCompactChecks
