/*
 * Reads a type's limits from a row of a text table and converts limits to the temperature unit
 * chosen on the screen. The two steps are separate so that a caller converts only limits that are
 * temperatures. Nothing is kept between calls, so a changed unit button takes effect at the next
 * check.
 */
#include "items/type_limits.h"

#include "common/text/numbers.h"
#include "files/definition_lookups.h"
#include "items/item_rows.h"
#include "items/temperature_conversion.h"

namespace virdal {

namespace {

constexpr int kTypeNameColumn = 1;
constexpr int kTemperatureUnitButtons = 3;

// The caption of the first chosen temperature-unit button; "" when none is chosen.
std::string ShownTemperatureUnit(const ScreenState& screen) {
  for (int index = 0; index < kTemperatureUnitButtons; ++index) {
    const auto* button = ItemControl<OptionButton>(screen, "optTempUnit", index);
    if (button && button->Value()) return button->Caption();
  }
  return {};
}

}  // namespace

std::optional<TypeLimits> LimitsOfType(const TextTable& section, std::string_view type_name, int first_column) {
  const int row = FindOptionRow(section, type_name, kTypeNameColumn);
  if (row < 0) return std::nullopt;
  return TypeLimits{LeadingNumber(section.Cell(row, first_column)), LeadingNumber(section.Cell(row, first_column + 1)),
                    LeadingNumber(section.Cell(row, first_column + 2))};
}

TypeLimits InShownTemperatureUnit(const ScreenState& screen, TypeLimits limits) {
  const std::optional<TemperatureUnit> unit = TemperatureUnitOf(ShownTemperatureUnit(screen));
  if (!unit) return limits;
  // A span is a difference, so it takes the factor without the offset of 32: 50 becomes 90. A
  // kelvin is as large as a degree Celsius, so for K the span stays.
  if (*unit == TemperatureUnit::kFahrenheit) limits.least_span = limits.least_span * 9 / 5;
  limits.low = ExactTemperature(TemperatureUnit::kCelsius, *unit, limits.low);
  limits.high = ExactTemperature(TemperatureUnit::kCelsius, *unit, limits.high);
  return limits;
}

}  // namespace virdal
