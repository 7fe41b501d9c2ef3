/*
 * Checks two conversions between mHz, Hz and kHz with tables of inputs and expected results. The
 * first function takes the source unit from the value text itself, the second gets both units as
 * arguments. Results compare within a few units in the last place, so rounding in decimal factors
 * fails no case.
 */
#include "items/frequency_units.h"

#include <gtest/gtest.h>

namespace virdal {
namespace frequency_units_test {

TEST(FrequencyUnitsTest, ConvertFrequencyUnitReadsTheValuesOwnUnit) {
  // A bare 30 asked for in Hz stays 30, and text without a number gives 0.
  const struct {
    const char* value;
    const char* unit;
    double expected;
  } kCases[] = {
      {"1.5kHz", "Hz", 1500}, {"250 Hz", "kHz", 0.25}, {"20mHz", "Hz", 0.02},
      {"30", "Hz", 30},       {"50%", "%", 50},        {"2mHz", "kHz", 2 * 0.001 * 0.001},
      {"1.5kHz", "kHz", 1.5}, {"abc", "Hz", 0},        {"%", "ms", 0},
      {"", "Hz", 0},          {"250mHz", "Hz", 0.25},  {"12.5%", "%", 12.5},
  };
  for (const auto& c : kCases)
    EXPECT_DOUBLE_EQ(ConvertFrequencyUnit(c.value, c.unit), c.expected) << c.value << " in " << c.unit;
}

// An unknown unit on either side leaves the number unscaled, so case matters: 2 MHz to Hz stays 2,
// while 2 mHz gives 0.002.
TEST(FrequencyUnitsTest, FrequencyUnitFactorConvertsBetweenTheThreeUnitsOnly) {
  const struct {
    const char* from;
    const char* to;
    double expected;
  } kCases[] = {
      {"kHz", "mHz", 2000000}, {"Hz", "Hz", 2},      {"MHz", "Hz", 2},    {"Hz", "MHz", 2},         {"kHz", "Hz", 2000},
      {"Hz", "kHz", 0.002},    {"mHz", "Hz", 0.002}, {"Hz", "mHz", 2000}, {"mHz", "kHz", 0.000002},
  };
  for (const auto& c : kCases)
    EXPECT_DOUBLE_EQ(FrequencyUnitFactor("2", c.from, c.to), c.expected) << c.from << " to " << c.to;
  EXPECT_DOUBLE_EQ(FrequencyUnitFactor(" 2.5 kHz", "kHz", "Hz"), 2500) << "blanks and the unit behind the number";
}

}  // namespace frequency_units_test
}  // namespace virdal
