#pragma once

#include <string>
#include <string_view>

namespace virdal {

// Values of frequency and pulse devices keep their unit in the text: 1.5kHz, 20mHz, or 50 Hz with a
// blank. These routines read such texts; they serve the item screens, the send list and the
// read-back comparison of every screen whose values carry a frequency unit.

inline constexpr std::string_view kHertz = "Hz";
inline constexpr std::string_view kKilohertz = "kHz";
inline constexpr std::string_view kMillihertz = "mHz";

// The unit to show for a stored value of a row whose unit is `unit`: on a row in "Hz", a value
// ending in "kHz" or "mHz" shows that unit; every other unit stays. "" for an empty value.
std::string GetValueFrequencyUnit(std::string_view value, std::string_view unit);

// The stored value as a number in `unit`. For a frequency unit the value's own unit suffix is
// converted (a value without one counts as already in `unit`); for any other unit the value is
// read without its last characters, as many as the unit has (0 for a value shorter than that).
double ConvertFrequencyUnit(std::string_view value, std::string_view unit);

// The number the text begins with, taken in unit `from`, expressed in unit `to`; unchanged when
// either unit is no frequency unit.
double FrequencyUnitFactor(std::string_view value, std::string_view from, std::string_view to);

}  // namespace virdal
