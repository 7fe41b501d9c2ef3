#pragma once

#include <string>
#include <string_view>

#include "files/screen_state.h"
#include "items/item_profile.h"

namespace virdal {

// The setpoint units of the universal input's two alarms. An alarm's setpoint and hysteresis (items
// 26 and 27 for alarm 1, 29 and 30 for alarm 2) are kept either in percent of the input span
// (code 0, button 0 of the alarm's setpoint-unit group) or in the input's engineering unit (code 1,
// button 1); both alarms use the input scale (items 14 and 15).

// "%" when button 0 of the alarm's group is chosen; otherwise the input unit (universal_input_units.h).
std::string GetSetpointUnit(const ScreenState& screen, int alarm);

// The alarm of the setpoint or hysteresis item ("26", "27", "29", "30") keeps it in the input's
// engineering unit: button 1 of its group is chosen. False for any other item.
bool AlarmValueInEngineeringUnit(const ScreenState& screen, std::string_view item);

// Converts the value of a setpoint or hysteresis row from one code to the other: setpoints
// (absolute values) by span and low end, hysteresis widths by span only. The value box shows the
// result with two decimals, and its change stores it. Nothing for another row, a row without a
// value box, equal codes, or a zero span; a value that is no number counts as 0.
void ConvertSetpointUnit(ScreenState& screen, int row, int from_code, int to_code);

// The setpoint-unit clicks convert while this holds: always, except when the item screen chooses
// the stored unit in showing stored values (a build or a row's refresh), which converts nothing.
bool SetpointUnitClickEnabled(const ScreenState& screen);

// Button `index` of an alarm's setpoint-unit group was chosen: stores its value text; when that
// changes the stored unit, converts the alarm's setpoint and hysteresis from the other code and
// shows both rows again with their unit.
void optSetpointUnit_Click(ScreenState& screen, const OptionGroupProfile& group, int index);

// After a temperature-unit change: a setpoint or hysteresis item converts with the scale when the
// engineering button of its alarm's group is enabled. A value kept in percent has the label "%",
// which no conversion changes.
void ApplySetpointUnitLabels(ScreenState& screen, std::string_view item, const std::string& unit);

}  // namespace virdal
