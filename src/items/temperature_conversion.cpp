/*
 * Converts temperatures and temperature differences between units named by their exact texts. Both
 * text-based functions look the units up first and give 0 when either is unknown. Equal units
 * return the input unrounded; other results are rounded to tenths, except for a difference between
 * deg C and K.
 */
#include "items/temperature_conversion.h"

#include "common/text/numbers.h"

namespace virdal {

namespace {

using U = TemperatureUnit;

constexpr double kKelvinOffset = 273.2;
// This is 32 * 5 / 9 to one decimal, and the offset to kelvin below is 273.2 - 17.8, so the
// offsets agree. 212 deg F gives 117.78 - 17.8 = 99.98, which rounds to 100.
constexpr double kFahrenheitToCelsiusOffset = 17.8;
constexpr double kFahrenheitToKelvinOffset = 255.4;
constexpr double kFahrenheitZero = 32;

double RoundToTenths(double value) { return RoundHalfEven(value * 10) / 10; }

}  // namespace

std::optional<TemperatureUnit> TemperatureUnitOf(std::string_view text) {
  if (text == "deg C") return U::kCelsius;
  if (text == "deg F") return U::kFahrenheit;
  if (text == "K") return U::kKelvin;
  return std::nullopt;
}

// Multiplied before divided, in double precision, so that every screen computes the same value.
double ExactTemperature(U from, U to, double x) {
  if (from == to) return x;
  switch (from) {
    case U::kCelsius: return to == U::kFahrenheit ? x * 9 / 5 + kFahrenheitZero : x + kKelvinOffset;
    case U::kFahrenheit:
      return to == U::kCelsius ? x * 5 / 9 - kFahrenheitToCelsiusOffset : x * 5 / 9 + kFahrenheitToKelvinOffset;
    case U::kKelvin: return to == U::kCelsius ? x - kKelvinOffset : (x - kKelvinOffset) * 9 / 5 + kFahrenheitZero;
  }
  return x;
}

double ConvertTemperature(std::string_view from, std::string_view to, double value) {
  const auto from_unit = TemperatureUnitOf(from);
  const auto to_unit = TemperatureUnitOf(to);
  if (!from_unit || !to_unit) return 0;
  if (*from_unit == *to_unit) return value;
  return RoundToTenths(ExactTemperature(*from_unit, *to_unit, value));
}

double ConvertTemperatureSpan(std::string_view from, std::string_view to, double difference) {
  const auto from_unit = TemperatureUnitOf(from);
  const auto to_unit = TemperatureUnitOf(to);
  if (!from_unit || !to_unit) return 0;
  const bool from_fahrenheit = *from_unit == U::kFahrenheit;
  // A degree is equally large in deg C and K, so a difference between those two needs no scaling,
  // while 10 K becomes 10 * 9 / 5 = 18 in deg F.
  if (from_fahrenheit == (*to_unit == U::kFahrenheit)) return difference;
  return RoundToTenths(from_fahrenheit ? difference * 5 / 9 : difference * 9 / 5);
}

}  // namespace virdal
