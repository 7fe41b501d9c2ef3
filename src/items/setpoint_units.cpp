/*
 * Moves an alarm's setpoint and hysteresis between percent of the input span and the engineering
 * unit when its unit button changes. The click stores the chosen code first and compares the
 * stored text with the earlier one; on a difference it finds both rows, converts them and then
 * refreshes them. The kAlarms table ties button groups to item keys, and the lookups through it
 * return nullptr for anything it does not list, which the callers treat as nothing to do or as the
 * default unit.
 */
#include "items/setpoint_units.h"

#include "common/text/numbers.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/item_screen.h"
#include "items/item_sections.h"
#include "items/option_events.h"
#include "items/universal_input_units.h"

namespace virdal {

namespace {

constexpr std::string_view kGroup = "01";
constexpr int kScaleLowItem = 14;
constexpr int kScaleHighItem = 15;
constexpr int kPercentButton = 0;
constexpr int kEngineeringButton = 1;

// The button group's name and the two item keys are matched as text, so they have to be spelled
// exactly as in the definition.
struct SetpointAlarm {
  int alarm;
  std::string_view buttons;
  std::string_view setpoint;
  std::string_view hysteresis;
};
constexpr SetpointAlarm kAlarms[] = {
    {1, "optSetpointUnit_1", "26", "27"},
    {2, "optSetpointUnit_2", "29", "30"},
};

const SetpointAlarm* AlarmWith(std::string_view buttons) {
  for (const SetpointAlarm& alarm : kAlarms)
    if (alarm.buttons == buttons) return &alarm;
  return nullptr;
}

const SetpointAlarm* AlarmNumbered(int number) {
  for (const SetpointAlarm& alarm : kAlarms)
    if (alarm.alarm == number) return &alarm;
  return nullptr;
}

// Either item leads to its alarm, so "26" and "27" both give alarm 1; ConvertSetpointUnit compares
// with `setpoint` again to tell the two apart.
const SetpointAlarm* AlarmOfItem(std::string_view item) {
  for (const SetpointAlarm& alarm : kAlarms)
    if (alarm.setpoint == item || alarm.hysteresis == item) return &alarm;
  return nullptr;
}

const OptionButton* AlarmButton(const ScreenState& screen, const SetpointAlarm& alarm, int index) {
  return ItemControl<OptionButton>(screen, alarm.buttons, index);
}

// The value in the other code: a setpoint moves with the low end, a hysteresis width does not.
double Converted(double value, double low, double span, bool setpoint, int to_code) {
  const double offset = setpoint ? low : 0;
  // With low 50 and span 200, a setpoint of 25 percent becomes 200 * 25 / 100 + 50 = 100, and back
  // (100 - 50) / 200 * 100 = 25. A hysteresis of 25 percent becomes 50.
  return to_code == 1 ? span * value / 100 + offset : (value - offset) / span * 100;
}

}  // namespace

std::string GetSetpointUnit(const ScreenState& screen, int alarm_number) {
  const SetpointAlarm* alarm = AlarmNumbered(alarm_number);
  const OptionButton* percent = alarm ? AlarmButton(screen, *alarm, kPercentButton) : nullptr;
  return percent && percent->Value() ? "%" : GetInputUnit(screen);
}

bool AlarmValueInEngineeringUnit(const ScreenState& screen, std::string_view item) {
  const SetpointAlarm* alarm = AlarmOfItem(item);
  const OptionButton* engineering = alarm ? AlarmButton(screen, *alarm, kEngineeringButton) : nullptr;
  return engineering && engineering->Value();
}

void ConvertSetpointUnit(ScreenState& screen, int number, int from_code, int to_code) {
  if (number < 0 || from_code == to_code) return;
  const ItemRow row(screen, number);
  const std::string& item = row.Field(DefinitionColumn::kItem);
  const SetpointAlarm* alarm = AlarmOfItem(item);
  auto* box = ItemControl<TextBox>(screen, "Text", row.ControlIndex(DefinitionColumn::kTextIndex));
  if (!box || !alarm || !row.FieldIs(DefinitionColumn::kGroup, kGroup)) return;
  const double low = LeadingNumber(screen.Image.Value(kItemGroup, kScaleLowItem));
  const double span = LeadingNumber(screen.Image.Value(kItemGroup, kScaleHighItem)) - low;
  // The way to percent divides by the span, so zero has to stop here; a negative span, from a high
  // end below the low end, still converts.
  if (span == 0) return;
  const double value = LeadingNumber(row.Value());
  box->SetText(FormatTwoDecimals(Converted(value, low, span, item == alarm->setpoint, to_code)));
}

bool SetpointUnitClickEnabled(const ScreenState& screen) { return !screen.ItemBuildRunning; }

void optSetpointUnit_Click(ScreenState& screen, const OptionGroupProfile& group, int index) {
  // Returns before storing as well, so a click raised during a build leaves the value image as it
  // is.
  if (!SetpointUnitClickEnabled(screen)) return;
  // Copied before StoreOptionValue writes the item, since the comparison below needs the old text.
  const std::string stored_before = screen.Image.Value(kItemGroup, group.item);
  StoreOptionValue(screen, group, index);
  // A click on the unit already stored changes nothing: converting would scale the values twice.
  const SetpointAlarm* alarm = AlarmWith(group.buttons);
  if (!alarm || screen.Image.Value(kItemGroup, group.item) == stored_before) return;
  for (std::string_view item : {alarm->setpoint, alarm->hysteresis}) {
    const int row = FindItemRow(screen.Definition.Data, kGroup, item);
    // 1 - index is the code of the other button: a click on button 1 converts from 0 to 1. This
    // relies on the group having just the buttons 0 and 1.
    ConvertSetpointUnit(screen, row, 1 - index, index);
    RefreshItemControls(screen, row);
  }
}

void ApplySetpointUnitLabels(ScreenState& screen, std::string_view item, const std::string& unit) {
  const SetpointAlarm* alarm = AlarmOfItem(item);
  const OptionButton* engineering = alarm ? AlarmButton(screen, *alarm, kEngineeringButton) : nullptr;
  if (engineering && engineering->Enabled())
    ApplyTemperatureUnit(screen, FindItemRow(screen.Definition.Data, kGroup, item), unit);
}

}  // namespace virdal
