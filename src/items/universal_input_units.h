#pragma once

#include <string>
#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// The units of the universal input's items: its input may be a thermocouple ("Tc-" types), an RTD
// ("RB" types), a millivolt or current signal ("mV-" types) or a potentiometer ("POT" types), and
// its unit labels follow the stored input type, output type, temperature unit and setpoint units.

// The unit of the stored input type (group 1, item 10): an "mV-" type's unit column, "%" for a
// "POT" type, otherwise the caption of the chosen temperature-unit button ("" when none is
// chosen); "" for a type that "$I10" does not name.
std::string GetInputUnit(const ScreenState& screen);

// The unit column of the stored output type's "$I11" row (group 1, item 11); "" for a type that
// "$I11" does not name.
std::string GetOutputUnit(const ScreenState& screen);

// The unit a row's unit column names: "$in" the input unit, "$ou" the output unit, "$inA1" and
// "$inA2" the setpoint unit of alarm 1 and 2 (setpoint_units.h); any other text itself.
std::string UniversalUnitText(const ScreenState& screen, const std::string& unit_column);

// Converts one item to temperature unit `unit`, on a thermocouple or RTD input only: its label
// takes the unit, and a value the label showed in a temperature unit is converted from it (the
// scale ends, setpoints and monitor values as temperatures, the hysteresis widths as differences)
// and written as a plain decimal of at most one place. The monitor values are greyed again, as
// their boxes are read-only. A row without a value box or outside group 01, -1 included, is skipped.
void ApplyTemperatureUnit(ScreenState& screen, int row, const std::string& unit);

// After the temperature unit was chosen: the scale ends, the monitor values and the alarm values
// kept in engineering units are converted (not while the item screen shows stored values, which
// are in their stored unit already), then every temperature item's unit label is set again.
void ApplyInputTemperatureUnit(ScreenState& screen, const std::string& unit);

}  // namespace virdal
