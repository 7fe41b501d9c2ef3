/*
 * Checks the settings that only certain models have, mostly from tables of item spans with a low
 * and a high bound. The alarm items are found by walking the definition table, and each is matched
 * to a range by item and model. Three other models share one loop over their own tables, which
 * first looks for a locked item. The last model takes its limits from the option row of the chosen
 * output instead. Failures are gathered rather than returned at once, so one pass marks every bad
 * item it judges.
 */
#include "items/qyconfig_checks.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "common/text/numbers.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_validation.h"

namespace virdal::QyConfigChecks {

namespace {

// Items first to last, each valid within low to high (bounds included).
struct ItemRanges {
  int first;
  int last;
  double low;
  double high;
};

// The alarm items: a range applies to the models named (every model when none is).
struct AlarmItemRange {
  ItemRanges items;
  // An empty list means that the range holds for every model, not for none.
  std::span<const std::string_view> models = {};
};

constexpr int kFirstAlarmItem = 24;
constexpr int kLastAlarmItem = 30;
constexpr std::string_view kAlarmCountModels[] = {"QHW1.def", "QHW2.def"};
constexpr std::string_view kAlarmCountFromTwoModels[] = {"QHW6.def"};
constexpr std::string_view kHundredAlarmCountModels[] = {"QHWZ1.def", "QHWZ2.def"};
constexpr std::string_view kAlarmDelayModels[] = {"QHW2.def", "QHW3.def", "QHW4.def"};
constexpr std::string_view kFinerAlarmDelayModels[] = {"QHWZ2.def"};
// The first entry that fits both item and model decides, so entries for one item should name
// different models. Item 25 gets 2 to 8 on QHW6.def and 1 to 100 on QHWZ1.def; on QHW3.def no
// entry fits and it passes.
constexpr AlarmItemRange kAlarmRanges[] = {
    {{24, 24, 0.1, 100}},
    {{25, 25, 1, 8}, kAlarmCountModels},
    {{25, 25, 2, 8}, kAlarmCountFromTwoModels},
    {{25, 25, 1, 100}, kHundredAlarmCountModels},
    {{26, 26, 0, 100}, kAlarmDelayModels},
    {{26, 26, 0.1, 100}, kFinerAlarmDelayModels},
    {{27, 28, 0, 200}},
    {{29, 30, 0, 7}},
};

constexpr ItemRanges kQrRanges[] = {
    {22, 22, 0, 200}, {24, 24, 0, 200}, {26, 27, -25, 125}, {28, 28, 0, 10}, {29, 30, -25, 125},
};
constexpr ItemRanges kQhRanges[] = {
    {21, 23, -29.999, 29.999},
    {24, 26, -299.99, 299.99},
    {27, 30, -25, 125},
};
constexpr ItemRanges kQhcRanges[] = {
    {21, 24, -29.999, 29.999},
    {25, 28, -299.99, 299.99},
    {29, 34, -25, 125},
};

// QDE: item 18 by the output's code, within low to high after rounding to a whole number.
struct OutputCodeRange {
  std::string_view code;
  double low;
  double high;
};
// The bounds apply to the rounded count: with code "6", a stored 2.5 rounds to 2 and passes, while
// 0.5 rounds to 0 and fails.
constexpr OutputCodeRange kQdeCountRanges[] = {
    {"0", 1, 255}, {"1", 1, 255}, {"2", 1, 255}, {"3", 1, 255}, {"4", 1, 255}, {"5", 1, 25}, {"6", 1, 2},
};
constexpr std::string_view kQdeOutputSection = "$I11QDE";
constexpr int kOutputCodeField = 0;
constexpr int kOutputNameField = 1;
constexpr int kOutputLimitField = 3;
constexpr int kQdeRatioItem = 13;
constexpr int kQdeScaleItem = 15;
constexpr int kQdeCountItem = 18;
constexpr double kQdeScaleToLimit = 1.5;

bool AppliesToModel(const ScreenState& screen, const AlarmItemRange& range) {
  return range.models.empty() || ModelIsOneOf(screen, range.models);
}

bool AnyItemLocked(const ScreenState& screen, std::span<const ItemRanges> ranges) {
  for (const ItemRanges& range : ranges)
    for (int item = range.first; item <= range.last; ++item)
      if (IsItemLocked(screen, kItemGroup, item)) return true;
  return false;
}

bool ValidateItemRanges(ScreenState& screen, std::span<const ItemRanges> ranges) {
  // The locks of all spans are looked at before the first check, so a locked item late in the
  // table leaves the earlier ones unpainted too.
  if (AnyItemLocked(screen, ranges)) return true;
  bool valid = true;
  // The check stands to the left of &&, so it still runs and paints after an earlier item has
  // failed. With the operands swapped, the first failure would stop all later checks.
  for (const ItemRanges& range : ranges)
    for (int item = range.first; item <= range.last; ++item)
      valid = CheckItemRangeUnlessEmpty(screen, range.high, range.low, item) && valid;
  return valid;
}

// The empty test is made here because the rounded number is passed on directly, without
// CheckItemRangeUnlessEmpty. An output code that is in no row of the table passes.
bool CheckQdeCount(ScreenState& screen, std::string_view code) {
  if (screen.Image.Value(kItemGroup, kQdeCountItem).empty()) return true;
  for (const OutputCodeRange& range : kQdeCountRanges)
    if (range.code == code)
      return CheckItemRange(screen, range.high, range.low, kQdeCountItem,
                            RoundHalfEven(ItemNumber(screen, kQdeCountItem)));
  return true;
}

}  // namespace

// Each call scans from the top row and takes the first larger number, not the smallest one.
// ValidateAlarmItems therefore reaches every alarm item only when their rows stand in ascending
// order: from rows 24, 27, 25, the call after 24 gives 27.
int NextSendItemAfter(const ScreenState& screen, int item) {
  for (int number = 0; number < DefinitionRows(screen); ++number) {
    const ItemRow row(screen, number);
    const ItemAddress address = row.Address();
    if (!row.Field(DefinitionColumn::kSendSlot).empty() && address.group == kItemGroup && address.item > item)
      return address.item;
  }
  return -1;
}

bool CheckAlarmItem(ScreenState& screen, int item) {
  for (const AlarmItemRange& range : kAlarmRanges)
    if (item >= range.items.first && item <= range.items.last && AppliesToModel(screen, range))
      return CheckItemRange(screen, range.items.high, range.items.low, item, ItemNumber(screen, item));
  return true;
}

bool ValidateAlarmItems(ScreenState& screen) {
  bool valid = true;
  // Starting from 23 lets item 24 itself be found. The item number grows with every step, and the
  // -1 for "none left" falls below the first alarm item, so the loop ends.
  for (int item = NextSendItemAfter(screen, kFirstAlarmItem - 1); item >= kFirstAlarmItem && item <= kLastAlarmItem;
       item = NextSendItemAfter(screen, item))
    if (!IsItemLocked(screen, kItemGroup, item)) valid = CheckAlarmItem(screen, item) && valid;
  return valid;
}

bool ValidateQRItems(ScreenState& screen) { return ValidateItemRanges(screen, kQrRanges); }
bool ValidateQHItems(ScreenState& screen) { return ValidateItemRanges(screen, kQhRanges); }
bool ValidateQHCItems(ScreenState& screen) { return ValidateItemRanges(screen, kQhcRanges); }

bool ValidateQDEItems(ScreenState& screen) {
  for (const int item : {kQdeRatioItem, kQdeScaleItem, kQdeCountItem})
    if (IsItemLocked(screen, kItemGroup, item)) return true;
  const TextTable& outputs = screen.Definition.Option(kQdeOutputSection);
  const int output = FindOptionRow(outputs, screen.Image.Value(kItemGroup, kOutputItem), kOutputNameField);
  const bool known_output = output >= 0;
  // A limit cell of 10 allows a scale value up to 15. For an unknown output the result goes
  // unused, as both rules that depend on the output test known_output first.
  const double scale_limit = kQdeScaleToLimit * LeadingNumber(outputs.Cell(output, kOutputLimitField));
  return RunEveryRule(
      [&] { return !known_output || CheckQdeCount(screen, outputs.Cell(output, kOutputCodeField)); },
      [&] {
        // Minus infinity as the low bound leaves only the upper limit to judge.
        return !known_output || CheckItemRangeUnlessEmpty(screen, scale_limit,
                                                          -std::numeric_limits<double>::infinity(), kQdeScaleItem);
      },
      [&] { return CheckItemRangeUnlessEmpty(screen, 100, 0, kQdeRatioItem); });
}

}  // namespace virdal::QyConfigChecks
