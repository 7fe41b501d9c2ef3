#include "items/temperature_conversion.h"

#include <gtest/gtest.h>

namespace virdal {
namespace {

TEST(TemperatureConversionTest, ConvertsValuesRoundedToOneDecimal) {
  const struct {
    const char* from;
    const char* to;
    double value;
    double expected;
  } kCases[] = {
      {"deg C", "deg F", 100, 212},
      {"deg C", "K", 100, 373.2},
      {"deg F", "deg C", 212, 100},  // 99.977... rounds to one decimal
      {"deg F", "deg C", 32, 0},
      {"deg F", "K", 0, 255.4},
      {"K", "deg C", 0, -273.2},
      {"K", "deg F", 273.2, 32},
      {"deg C", "deg C", 12.34, 12.34},  // the same unit: unchanged, not rounded
      {"deg C", "%", 25, 0},
      {"", "K", 25, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_DOUBLE_EQ(ConvertTemperature(c.from, c.to, c.value), c.expected);
  }
}

TEST(TemperatureConversionTest, ConvertsDifferencesWithoutOffsets) {
  const struct {
    const char* from;
    const char* to;
    double difference;
    double expected;
  } kCases[] = {
      {"deg C", "deg F", 10, 18},
      {"deg F", "K", 18, 10},
      {"deg C", "K", 5.55, 5.55},  // no scaling: unchanged, not rounded
      {"deg F", "deg F", 1.25, 1.25},
      {"K", "deg F", 1.23, 2.2},
      {"mV", "deg C", 10, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_DOUBLE_EQ(ConvertTemperatureSpan(c.from, c.to, c.difference), c.expected);
  }
}

TEST(TemperatureConversionTest, OnlyTheThreeExactUnitTextsAreTemperatureUnits) {
  EXPECT_EQ(TemperatureUnitOf("deg C"), TemperatureUnit::kCelsius);
  EXPECT_EQ(TemperatureUnitOf("deg F"), TemperatureUnit::kFahrenheit);
  EXPECT_EQ(TemperatureUnitOf("K"), TemperatureUnit::kKelvin);
  for (const char* text : {"deg c", "k", " K", "%", ""}) EXPECT_FALSE(TemperatureUnitOf(text)) << text;
}

}  // namespace
}  // namespace virdal
