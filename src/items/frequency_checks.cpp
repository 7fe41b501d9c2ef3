/*
 * Judges the values that the frequency screen keeps in the value image, paints the items it judges
 * and rounds time entries down to 5 ms steps. ValidateAllItems runs the groups of rules, which
 * walk tables of items and bounds and hand each entry to the checks of span, digits and range.
 * Within one item or pair a failed check ends the chain, so that a later check cannot paint over
 * its result. The rounding comes last, because it rewrites boxes and needs the counter rules
 * passed.
 */
#include "items/frequency_checks.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "items/frequency_units.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_validation.h"

namespace virdal::QyConfigV2Checks {

namespace {

constexpr double kProgressBeforeRules = 5;
constexpr double kProgressAfterRules = 10;
constexpr std::size_t kMostDigits = 4;

// Both bounds belong to the range.
struct Range {
  double low;
  double high;
};

// A low and a high item whose span is judged first; their ranges only when it passed.
struct ItemPair {
  int low_item;
  int high_item;
  Range low;
  Range high;
};

// A frequency item and its range; `digits`: the four-digit rule comes first.
struct FrequencyItem {
  int item;
  Range range;
  bool digits;
};

struct CounterItem {
  int item;
  std::int32_t low;
  std::int32_t high;
};

// The bounds meet the converted value, while the digit rule counts the digits as typed. For item
// 13, "100kHz" has three digits, converts to 100000 and just meets the upper bound, whereas
// "100000" has six digits and fails.
constexpr ItemPair kFrequencyPairs[] = {
    {8, 9, {-2000, 1999.99}, {0, 2000}},
    {12, 13, {-100000, 99999.99}, {0.1, 100000}},
};
constexpr FrequencyItem kFrequencyItems[] = {
    {3, {-15, 115}, false}, {18, {85, 115}, false}, {19, {85, 115}, false},
    {24, {0, 100}, false},  {25, {0, 20}, false},   {33, {0.1, 100000}, true},
};
// Range holds doubles, and CheckCounterItem casts them back to 32 bits. These bounds must stay
// whole numbers, or the cast would cut off their fraction.
constexpr ItemPair kCounterPair = {14, 15, {-1048575, 1048574}, {0, 1048575}};
// The lower bounds are multiples of 5, so rounding down cannot take a value that passed below its
// range: 103 in item 20 becomes 100. Keep this when changing a bound, and keep the items in step
// with kTimeItems.
constexpr CounterItem kTimeRanges[] = {{20, 100, 300000}, {21, 50, 100000}, {22, 50, 100000}};
constexpr std::string_view kTimeItems[] = {"20", "21", "22"};

void ShowProgress(ScreenState& screen, double percent) {
  if (auto* bar = screen.form().Find<ProgressBar>("ProgressBar")) bar->SetValue(percent);
}

const std::string& ValueOf(const ScreenState& screen, int group, int item) { return screen.Image.Value(group, item); }

// The text begins with a number (blanks before it allowed).
bool HoldsNumber(const std::string& text) { return !GetOnlyVal_RmvRight(text).empty(); }

// The value in hertz: a "%" value without its sign, a "kHz" or "mHz" value converted.
double FrequencyValue(const std::string& text) {
  // The percent case returns first, so "50%" is judged as 50 without going through the unit
  // conversion.
  if (text.ends_with('%')) return LeadingNumber(Utf8DropLast(text));
  return ConvertFrequencyUnit(text, kHertz);
}

// Written in decimal, never with an exponent: the four-digit rule counts the digits a user would type.
std::string ShortestNumberText(const std::string& value) { return FormatShortestDecimal(LeadingNumber(value)); }

// The number the text begins with as a 32-bit whole number (halves to even); nothing for a text
// without a number or a number beyond 32 bits.
std::optional<std::int32_t> WholeNumberOf(const std::string& text) {
  if (!HoldsNumber(text)) return std::nullopt;
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The limits are tested before the
  // cast, so 3000000000, which fits a long long but not 32 bits, gives nothing.
  const std::optional<long long> number = RoundToInteger(LeadingNumber(text));
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

bool PairLocked(const ScreenState& screen, const ItemPair& pair) {
  return IsItemLocked(screen, kItemGroup, pair.low_item) || IsItemLocked(screen, kItemGroup, pair.high_item);
}

bool ValidateFrequencyPair(ScreenState& screen, const ItemPair& pair) {
  if (PairLocked(screen, pair)) return true;
  // A failed span must end the rule here. With 50 in item 8 and 40 in item 9, each value is within
  // its own range, and the range checks would paint the wrong pair valid.
  if (!CheckFrequencySpan(screen, kItemGroup, pair.low_item, pair.high_item)) return false;
  return RunEveryRule(
      [&] { return CheckFrequencyItem(screen, pair.low.high, pair.low.low, kItemGroup, pair.low_item); },
      [&] { return CheckFrequencyItem(screen, pair.high.high, pair.high.low, kItemGroup, pair.high_item); });
}

bool ValidateFrequencyItem(ScreenState& screen, const FrequencyItem& rule) {
  if (IsItemLocked(screen, kItemGroup, rule.item)) return true;
  if (rule.digits) return CheckFrequencyItem(screen, rule.range.high, rule.range.low, kItemGroup, rule.item);
  return CheckFrequencyValueRange(screen, rule.range.high, rule.range.low, kItemGroup, rule.item,
                                  ValueOf(screen, kItemGroup, rule.item));
}

bool CheckCounterItem(ScreenState& screen, int item, double high, double low) {
  return CheckLongTextRange(screen, static_cast<std::int32_t>(high), static_cast<std::int32_t>(low), kItemGroup, item,
                            ValueOf(screen, kItemGroup, item));
}

bool ValidateCounterPair(ScreenState& screen) {
  const ItemPair& pair = kCounterPair;
  if (PairLocked(screen, pair)) return true;
  if (!CheckFrequencySpan(screen, kItemGroup, pair.low_item, pair.high_item)) return false;
  return RunEveryRule([&] { return CheckCounterItem(screen, pair.low_item, pair.low.high, pair.low.low); },
                      [&] { return CheckCounterItem(screen, pair.high_item, pair.high.high, pair.high.low); });
}

bool ValidateTimeRange(ScreenState& screen, const CounterItem& rule) {
  if (IsItemLocked(screen, kItemGroup, rule.item)) return true;
  return CheckLongTextRange(screen, rule.high, rule.low, kItemGroup, rule.item, ValueOf(screen, kItemGroup, rule.item));
}

}  // namespace

bool ValidateAllItems(ScreenState& screen) {
  ShowProgress(screen, kProgressBeforeRules);
  bool counters_valid = true;
  const bool valid =
      RunEveryRule([&] { return ValidateTagItem(screen); }, [&] { return ValidateFrequencyItems(screen); },
                   [&] { return counters_valid = ValidateCounterItems(screen); });
  // The counter result is kept apart from the total: a failed tag or frequency rule does not hold
  // back the rounding, a failed counter rule does. The rounding has no part in the returned
  // result.
  if (counters_valid) ValidateTimeItems(screen);
  ShowProgress(screen, kProgressAfterRules);
  return valid;
}

bool ValidateFrequencyItems(ScreenState& screen) {
  bool valid = true;
  // The check stands left of && so that it runs and paints even when an earlier pair failed. With
  // the operands swapped, the first failure would skip the rest.
  for (const ItemPair& pair : kFrequencyPairs) valid = ValidateFrequencyPair(screen, pair) && valid;
  for (const FrequencyItem& rule : kFrequencyItems) valid = ValidateFrequencyItem(screen, rule) && valid;
  return valid;
}

bool ValidateCounterItems(ScreenState& screen) {
  bool valid = ValidateCounterPair(screen);
  for (const CounterItem& rule : kTimeRanges) valid = ValidateTimeRange(screen, rule) && valid;
  return valid;
}

void ValidateTimeItems(ScreenState& screen) {
  for (std::string_view item : kTimeItems) CheckSamplingTimeItem(screen, "01", item);
}

bool CheckFrequencySpan(ScreenState& screen, int group, int low_item, int high_item) {
  const std::string& low = ValueOf(screen, group, low_item);
  const std::string& high = ValueOf(screen, group, high_item);
  // One empty side leaves nothing to compare, yet the result is true so that the pair rules go on
  // to check the range of the side that is filled.
  if (low.empty() || high.empty()) return true;
  // The number tests come first, so text without a number is never converted. "1kHz" and "1.5kHz"
  // give 1500 - 1000 = 500 and pass; equal values give 0 and fail.
  const bool valid = HoldsNumber(low) && HoldsNumber(high) && FrequencyValue(high) - FrequencyValue(low) > 0;
  PaintItem(screen, group, low_item, valid);
  PaintItem(screen, group, high_item, valid);
  return valid;
}

bool CheckFrequencyItem(ScreenState& screen, double high, double low, int group, int item) {
  const std::string& value = ValueOf(screen, group, item);
  // Only the number is counted, not its unit: "1.5kHz" is judged as "1.5". The range check must
  // wait for this result, since it paints the same item.
  if (!CheckDecimalDigits(screen, group, item, ShortestNumberText(value))) return false;
  return CheckFrequencyValueRange(screen, high, low, group, item, value);
}

bool CheckFrequencyValueRange(ScreenState& screen, double high, double low, int group, int item,
                              const std::string& text) {
  if (text.empty()) return true;
  if (!HoldsNumber(text)) {
    PaintItem(screen, group, item, false);
    return false;
  }
  return CheckItemRange(screen, high, low, group, item, FrequencyValue(text));
}

bool CheckDecimalDigits(ScreenState& screen, int group, int item, const std::string& number_text) {
  // Each sign or point raises the permitted length by one. "-12.34" has six characters and two of
  // these, so 6 <= 2 + 4 passes; "12.345" has six and one, so 6 <= 1 + 4 fails.
  auto signs = static_cast<std::size_t>(
      std::count_if(number_text.begin(), number_text.end(), [](char c) { return c == '+' || c == '-' || c == '.'; }));
  // A leading point loses its allowance: ".1234" has five characters against 0 + 4 and fails. The
  // count is at least one here, so the unsigned value cannot wrap.
  if (number_text.starts_with('.')) --signs;
  const bool valid = Utf8Length(number_text) <= signs + kMostDigits;
  PaintItem(screen, group, item, valid);
  return valid;
}

bool CheckLongTextRange(ScreenState& screen, std::int32_t high, std::int32_t low, int group, int item,
                        const std::string& text) {
  if (text.empty()) return true;
  const std::optional<std::int32_t> number = WholeNumberOf(text);
  if (!number) {
    PaintItem(screen, group, item, false);
    return false;
  }
  return CheckItemRange(screen, high, low, group, item, *number);
}

void CheckSamplingTimeItem(ScreenState& screen, std::string_view group, std::string_view item) {
  // The image is addressed by numbers and the definition by texts, so "01" and "20" are converted
  // for this lookup only. The reference points into the image; do not read it after the box is
  // written, as that edit stores a new value.
  const std::string& value =
      ValueOf(screen, static_cast<int>(LeadingNumber(group)), static_cast<int>(LeadingNumber(item)));
  if (value.empty() || !ItemBoxHoldsNumber(screen, group, item)) return;
  const std::optional<std::int32_t> rounded = RoundDownTo5ms(screen.app().messages(), item, value);
  if (!rounded) return;
  const int text_box = FindItemTextIndex(screen.Definition.Data, group, item);
  // The box is written even when no last digit had to change, so "100.2" becomes "100" without a
  // message.
  if (auto* box = ItemControl<TextBox>(screen, "Text", text_box)) box->SetText(FormatNumber(*rounded));
}

std::optional<std::int32_t> RoundDownTo5ms(MessageBoxHost& host, std::string_view item, const std::string& text) {
  const std::optional<std::int32_t> number = WholeNumberOf(text);
  if (!number) return std::nullopt;
  const std::string shown = FormatNumber(*number);
  const char last = shown.back();
  // Multiples of 5 leave here, before the user is told anything.
  if (last == '0' || last == '5') return number;
  std::string rounded = shown;
  // Only the last digit is replaced, so no carry can arise: 1233 becomes 1230 and 1238 becomes
  // 1235.
  rounded.back() = last < '5' ? '0' : '5';
  MsgRoundedTo5ms(host, std::string(item), shown, rounded);
  return WholeNumberOf(rounded);
}

}  // namespace virdal::QyConfigV2Checks
