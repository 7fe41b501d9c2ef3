#pragma once

#include <optional>
#include <string_view>

namespace virdal {

// The three units a temperature input is set up in, by the texts the screens show and the
// definition files store ("deg C", "deg F", "K", exact and case-sensitive). Every other text ("%",
// "mV", "") is not a temperature unit.
enum class TemperatureUnit { kCelsius, kFahrenheit, kKelvin };

std::optional<TemperatureUnit> TemperatureUnitOf(std::string_view text);

// The same temperature in unit `to`, unrounded.
double ExactTemperature(TemperatureUnit from, TemperatureUnit to, double value);

// The same temperature in unit `to`, rounded to one decimal (halves to even); the value itself when
// both units are the same; 0 when either text is no temperature unit. Kelvin is offset by 273.2.
double ConvertTemperature(std::string_view from, std::string_view to, double value);

// The same temperature difference in unit `to` (no offsets): scaled by 9/5 or 5/9 and rounded to
// one decimal where Fahrenheit is on one side only, otherwise unchanged; 0 when either text is no
// temperature unit.
double ConvertTemperatureSpan(std::string_view from, std::string_view to, double difference);

}  // namespace virdal
