/*
 * Checks the value of one row at a time and marks its text box with the result. The item's text
 * picks a rule from a table; the rule reads stored numbers from the screen's image and, for typed
 * scales, limits from the definition. The low row of such a scale also answers for the span, and
 * reports a short one through flags, so that the boxes of both ends are marked. A row that is not
 * sendable, or whose box is absent or locked, passes without being judged.
 */
#include "items/universal_input_checks.h"

#include <string>
#include <string_view>

#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/item_sections.h"
#include "items/item_validation.h"
#include "items/setpoint_units.h"
#include "items/temperature_conversion.h"

namespace virdal::UniversalInputChecks {

namespace {

constexpr std::string_view kOutputTypeSection = "$I11";
constexpr int kOutputLowItem = 12;
constexpr int kOutputHighItem = 13;
constexpr int kInputLowItem = 14;
constexpr int kInputHighItem = 15;
constexpr int kFineZeroItem = 19;
// The share of the input span an alarm may reach beyond either end.
constexpr double kAlarmMargin = 0.15;
// The same margin on a 0 to 100 scale, for alarms that are not set in the engineering unit.
constexpr double kPercentLow = -15;
constexpr double kPercentHigh = 115;

// Fields of an input or output type's row: the scale's limits and least span.
constexpr int kLowLimitField = 2;
constexpr int kHighLimitField = 3;
constexpr int kLeastSpanField = 4;

// The scales whose span a row found too small; both cleared by the row that set them.
struct SpanFlags {
  bool input = false;
  bool output = false;
};

// What each rule is handed. It holds references and is built for a single rule call, so it must
// not be kept; `spans` lets a rule report more than its pass or fail.
struct RowCheck {
  ScreenState& screen;
  int item;
  SpanFlags& spans;

  const std::string& Value() const { return screen.Image.Value(kItemGroup, item); }
  double Number(int other_item) const { return ItemNumber(screen, other_item); }
};

struct TypeLimits {
  double low;
  double high;
  double least_span;
};

TypeLimits LimitsOfRow(const TextTable& types, int row) {
  return {LeadingNumber(types.Cell(row, kLowLimitField)), LeadingNumber(types.Cell(row, kHighLimitField)),
          LeadingNumber(types.Cell(row, kLeastSpanField))};
}

// The low end lies within the low limit and the scale spans at least the least span (else the span
// flag is set); the high end lies within the high limit.
bool ScaleWithinLimits(int item, int low_item, double low, double high, const TypeLimits& limits, bool& span_flag) {
  if (item != low_item) return high <= limits.high;
  // The low limit is tested before the span, so a low end under its limit fails without setting
  // the flag, and just its own box is marked.
  if (limits.low > low) return false;
  if (high - low >= limits.least_span) return true;
  span_flag = true;
  return false;
}

// The upper bound is passed first, in the order IsInRange takes. An empty value fails before a
// number is read from it.
bool CheckFixedRange(const RowCheck& check, double high, double low) {
  return !check.Value().empty() && IsInRange(high, low, LeadingNumber(check.Value()));
}

// Limits in deg C, shown in the chosen temperature unit: button 1 deg F, button 2 K; unrounded.
TypeLimits InShownTemperatureUnit(const ScreenState& screen, TypeLimits limits) {
  const auto chosen = [&](int index) {
    const auto* button = ItemControl<OptionButton>(screen, "optTempUnit", index);
    return button && button->Value();
  };
  using U = TemperatureUnit;
  // Button 1 wins over button 2, and a missing button counts as not chosen. With neither chosen,
  // Celsius is both source and target.
  const U unit = chosen(1) ? U::kFahrenheit : chosen(2) ? U::kKelvin : U::kCelsius;
  // The least span is a difference and takes the factor alone: 20 becomes 36. For kelvin it stays
  // as it is.
  if (unit == U::kFahrenheit) limits.least_span = limits.least_span * 9 / 5;
  limits.low = ExactTemperature(U::kCelsius, unit, limits.low);
  limits.high = ExactTemperature(U::kCelsius, unit, limits.high);
  return limits;
}

bool CheckTypedInputRange(const RowCheck& check, bool temperature) {
  const int row = FindInputTypeRow(check.screen, check.screen.Image.Value(kItemGroup, kInputTypeItem));
  // An input type without a row fails both ends, since there are no limits to hold them to.
  if (row < 0) return false;
  TypeLimits limits = LimitsOfRow(InputTypes(check.screen), row);
  if (temperature) limits = InShownTemperatureUnit(check.screen, limits);
  return ScaleWithinLimits(check.item, kInputLowItem, check.Number(kInputLowItem), check.Number(kInputHighItem),
                           limits, check.spans.input);
}

// Both ends are tested whichever row asks, so one bad end fails the low and the high row alike. 0
// to 100 passes; 50 to 50 does not, as the ends must differ. No span flag is set here.
bool CheckPotInputRange(const RowCheck& check) {
  const double low = check.Number(kInputLowItem);
  const double high = check.Number(kInputHighItem);
  return IsInRange(100, 0, high) && IsInRange(100, 0, low) && low < high;
}

// By the input type's class, its name's first two letters. Millivolt types other than the two
// free ones have a fixed scale.
bool ValidateInputRange(const RowCheck& check) {
  if (check.Value().empty()) return false;
  const std::string& type = check.screen.Image.Value(kItemGroup, kInputTypeItem);
  // A type shorter than two letters simply gives a shorter text, so an empty type matches no class
  // and fails at the end.
  const std::string_view kind = std::string_view(type).substr(0, 2);
  if (kind == "Tc" || kind == "RB") return CheckTypedInputRange(check, true);
  // The colon is part of the two free type names; for the other millivolt types any value that is
  // not empty passes.
  if (kind == "mV") return type == "mV-Z:" || type == "mV-0:" ? CheckTypedInputRange(check, false) : true;
  if (kind == "PO") return CheckPotInputRange(check);
  return false;
}

// An output type "$I11" does not name fails.
bool CheckScaleAgainstType(const RowCheck& check) {
  if (check.Value().empty()) return false;
  const TextTable& types = check.screen.Definition.Option(kOutputTypeSection);
  // The stored name is trimmed and then looked up in column 1 of the type rows.
  const int row = FindOptionRow(types, TrimBlanks(check.screen.Image.Value(kItemGroup, kOutputItem)), 1);
  if (row < 0) return false;
  return ScaleWithinLimits(check.item, kOutputLowItem, check.Number(kOutputLowItem), check.Number(kOutputHighItem),
                           LimitsOfRow(types, row), check.spans.output);
}

bool CheckFineAdjustItem(const RowCheck& check) {
  // Item 19 may move 15 either way around 0, item 20 the same around 100.
  return check.item == kFineZeroItem ? CheckFixedRange(check, 15, -15) : CheckFixedRange(check, 115, 85);
}

// Signed: high minus low, read afresh from the stored ends, so the alarm bounds follow the input
// scale as it stands at the time of the check.
double InputSpan(const RowCheck& check) { return check.Number(kInputHighItem) - check.Number(kInputLowItem); }

bool InEngineeringUnit(const RowCheck& check) {
  return AlarmValueInEngineeringUnit(check.screen, std::to_string(check.item));
}

bool CheckAlarmSetpoint(const RowCheck& check) {
  if (!InEngineeringUnit(check)) return CheckFixedRange(check, kPercentHigh, kPercentLow);
  const double span = InputSpan(check);
  // For an input scale of 0 to 200 the margin is 30, so the bounds are -30 and 230.
  return CheckFixedRange(check, check.Number(kInputHighItem) + kAlarmMargin * span,
                         check.Number(kInputLowItem) - kAlarmMargin * span);
}

bool CheckAlarmHysteresis(const RowCheck& check) {
  if (!InEngineeringUnit(check)) return CheckFixedRange(check, kPercentHigh, 0);
  const double span = InputSpan(check);
  // A hysteresis is a width and not a position, so its range starts at 0 and depends on the span
  // alone: an input of 100 to 300 allows up to 230.
  return CheckFixedRange(check, span * kAlarmMargin + span, 0);
}

bool CheckPowerOnTimer(const RowCheck& check) { return CheckFixedRange(check, 60, 0); }
// The lower bound is 2 here, so 0 and 1 fail although the power-on timer accepts them.
bool CheckOnDelayTime(const RowCheck& check) { return CheckFixedRange(check, 60, 2); }

// Wraps a check that takes the screen alone, to fit the signature the rule table needs.
bool CheckTag(const RowCheck& check) { return ValidateTagItem(check.screen); }

using ItemRule = bool (*)(const RowCheck&);
struct ItemRuleEntry {
  std::string_view item;
  ItemRule rule;
};
// Keys are compared as texts, so the leading zero of "02" counts. A scale's two ends share one
// rule, which tells them apart by the item number.
constexpr ItemRuleEntry kItemRules[] = {
    {"02", CheckTag},
    {"12", CheckScaleAgainstType},  {"13", CheckScaleAgainstType},
    {"14", ValidateInputRange},     {"15", ValidateInputRange},
    {"19", CheckFineAdjustItem},    {"20", CheckFineAdjustItem},
    {"26", CheckAlarmSetpoint},     {"29", CheckAlarmSetpoint},
    {"27", CheckAlarmHysteresis},   {"30", CheckAlarmHysteresis},
    {"80", CheckPowerOnTimer},      {"81", CheckPowerOnTimer},
    {"82", CheckOnDelayTime},       {"83", CheckOnDelayTime},
};

bool JudgeItem(ScreenState& screen, std::string_view item, SpanFlags& spans) {
  // The matched text also supplies the item number the rule works with: "02" becomes 2.
  for (const ItemRuleEntry& entry : kItemRules)
    if (entry.item == item) return entry.rule(RowCheck{screen, static_cast<int>(LeadingNumber(item)), spans});
  // An item without a rule is valid whatever it holds.
  return true;
}

}  // namespace

bool ValidateItemValue(ScreenState& screen, int number) {
  const ItemRow row(screen, number);
  const int box_index = row.ControlIndex(DefinitionColumn::kTextIndex);
  // These early returns leave the box's mark untouched; they do not clear one set before.
  if (box_index < 0 || !IsRowSendable(screen, number)) return true;
  const auto* box = ItemControl<TextBox>(screen, "Text", box_index);
  if (!box || box->Locked()) return true;
  // Fresh flags for each call, so a short span found in one row cannot mark the boxes of the next.
  SpanFlags spans;
  const bool valid = JudgeItem(screen, row.Field(DefinitionColumn::kItem), spans);
  if (spans.input || spans.output) {
    MarkTextInvalid(screen, box_index, 1);
    // The flags are set just for a low end, so `box_index` is the low end's box here, and the box
    // numbered after it is taken as the high end's.
    MarkTextInvalid(screen, box_index + 1, 1);
  }
  // With a span flag set, `valid` is already false, so this repeats the low box's mark and does
  // not undo it.
  MarkTextInvalid(screen, box_index, valid ? 0 : 1);
  return valid;
}

}  // namespace virdal::UniversalInputChecks
