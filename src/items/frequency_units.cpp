#include "items/frequency_units.h"

#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

// The length of "kHz" and "mHz", the longest suffixes.
constexpr std::size_t kPrefixedUnitLength = 3;

bool IsPrefixedUnit(std::string_view unit) { return unit == kKilohertz || unit == kMillihertz; }
bool IsFrequencyUnit(std::string_view unit) { return unit == kHertz || IsPrefixedUnit(unit); }

// A conversion between two frequency units: the number is multiplied by each factor in turn, as
// the conversion table gives them (x * 0.001 can differ from x / 1000 in the last digit).
struct UnitConversion {
  std::string_view from;
  std::string_view to;
  double first;
  double second;
};
constexpr UnitConversion kConversions[] = {
    {kHertz, kKilohertz, 0.001, 1},        {kHertz, kMillihertz, 1000, 1},  {kKilohertz, kHertz, 1000, 1},
    {kKilohertz, kMillihertz, 1000, 1000}, {kMillihertz, kHertz, 0.001, 1}, {kMillihertz, kKilohertz, 0.001, 0.001},
};

}  // namespace

std::string GetValueFrequencyUnit(std::string_view value, std::string_view unit) {
  if (value.empty()) return "";
  const std::string suffix = Utf8Right(value, kPrefixedUnitLength);
  if (unit == kHertz && IsPrefixedUnit(suffix)) return suffix;
  return std::string(unit);
}

double ConvertFrequencyUnit(std::string_view value, std::string_view unit) {
  if (!IsFrequencyUnit(unit)) {
    const std::size_t length = Utf8Length(value);
    const std::size_t unit_length = Utf8Length(unit);
    return length < unit_length ? 0 : LeadingNumber(Utf8Left(value, length - unit_length));
  }
  std::string suffix = Utf8Right(value, kPrefixedUnitLength);
  if (!IsPrefixedUnit(suffix)) suffix = Utf8Right(value, kHertz.size());
  return FrequencyUnitFactor(value, suffix, unit);
}

double FrequencyUnitFactor(std::string_view value, std::string_view from, std::string_view to) {
  const double number = LeadingNumber(value);
  for (const UnitConversion& conversion : kConversions)
    if (conversion.from == from && conversion.to == to) return number * conversion.first * conversion.second;
  return number;
}

}  // namespace virdal
