/*
 * Runs one table of cases through ConvertTemperature and ConvertTemperatureSpan, which share a
 * signature, so each row names its function by pointer; a value moves the zero point as well as
 * the scale, while a difference only scales, which is why 10 deg C gives 18 deg F as a difference
 * and not 50.
 */
#include "items/temperature_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/numbers.h"

namespace virdal {
namespace temperature_conversion_test {

// Values and differences: rounded to one decimal where converted, unchanged where not, 0 for a
// text that is no temperature unit.
TEST(TemperatureConversionTest, ConvertsValuesAndDifferences) {
  using Conversion = double (*)(std::string_view, std::string_view, double);
  const Conversion value = ConvertTemperature;
  const Conversion span = ConvertTemperatureSpan;
  const struct {
    Conversion convert;
    const char* from;
    const char* to;
    double x;
    double expected;
  } kCases[] = {
      {value, "deg C", "deg F", 100, 212},
      {value, "deg C", "K", 100, 373.2},
      {value, "deg F", "deg C", 212, 100},  // 99.977...
      {value, "deg F", "deg C", 32, 0},
      {value, "deg F", "K", 0, 255.4},
      {value, "K", "deg C", 0, -273.2},
      {value, "K", "deg F", 273.2, 32},
      {value, "K", "deg F", 0, -459.8},
      {value, "deg C", "deg C", 12.34, 12.34},
      {value, "deg C", "%", 25, 0},
      {value, "deg c", "K", 25, 0},
      {span, "deg C", "deg F", 10, 18},
      {span, "deg F", "K", 18, 10},
      {span, "deg C", "K", 5.55, 5.55},
      {span, "K", "deg F", 1.23, 2.2},
      {span, "mV", "deg C", 10, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.convert == span ? "difference " : "value ") + c.from + " to " + c.to);
    EXPECT_DOUBLE_EQ(c.convert(c.from, c.to, c.x), c.expected);
  }
  // EXPECT_DOUBLE_EQ takes -0.0 as equal to 0, so the row for 32 deg F above cannot tell them
  // apart; only the written text shows a leftover sign.
  EXPECT_EQ(FormatNumber(ConvertTemperature("deg F", "deg C", 32)), "0") << "freezing point written without a sign";
}

}  // namespace temperature_conversion_test
}  // namespace virdal
