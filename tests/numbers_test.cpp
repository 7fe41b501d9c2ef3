/*
 * Pins down how numbers are read from text and written back as text. The tests walk tables of
 * inputs and expected results, and a failure names the input while the loop goes on to the next
 * row. They run under each of the number locales, so the results must not depend on the locale.
 * Two rounding rules stand side by side and must not be mixed: reading an integer rounds halves to
 * the even neighbour, while the formats with a fixed number of decimals round them away from zero.
 */
#include "common/text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "support/locale_guard.h"

namespace virdal {
namespace numbers_test {

// What a number too large for a double is read as, with its sign, in place of infinity.
constexpr double kLargest = std::numeric_limits<double>::max();
// Has no text form: the formatting functions answer it with an empty string.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using NumbersTest = test_support::UnderEachNumberLocale;

// Blanks and tabs are skipped even inside the number, so " 1 2" reads as 12. Reading ends at the
// first character that does not fit: "1,5" gives 1, and the unfinished exponent of "1e+" is
// dropped. The exponents near 9223372036854775807 lie at the limit of a signed 64-bit integer,
// where adjusting for the digits around the point could overflow.
TEST_P(NumbersTest, LeadingNumberReadsTheNumberAtTheFront) {
  const struct {
    std::string text;
    double value;
  } kCases[] = {
      {"", 0},          {"abc", 0},       {"ｱ12", 0},        {"12.5mA", 12.5}, {" 1 2", 12},
      {"\t-\t3", -3},   {"1e3x", 1000},   {"1e", 1},         {"1e+", 1},       {"1E-2", 0.01},
      {".5", 0.5},      {"-.5", -0.5},    {"5.", 5},         {"+-1", 0},       {"--1", 0},
      {"1,5", 1},       {"1.2.3", 1.2},   {"05", 5},         {"1D2", 1},       {"&H10", 0},
      {"1e999", kLargest}, {"-1e999", -kLargest}, {"1e-999", 0}, {"1e99999999999999999999", kLargest},
      {"10E9223372036854775807", kLargest}, {"0.01E-9223372036854775807", 0}, {"0.1E-9223372036854775808", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '[' << c.text << ']';
  // Too large without any exponent: the digits alone go far beyond the range of a double.
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), kLargest) << "400 digits";
  EXPECT_EQ(LeadingNumber("-0." + std::string(400, '0') + "1"), 0) << "400 zeros after the point";
}

// A sign or a point without a digit is no number, while " -0.0 " is a real zero. A caller that
// must tell these apart cannot use LeadingNumber, which gives 0 for both.
TEST_P(NumbersTest, FindLeadingNumberTellsNoNumberFromZero) {
  const struct {
    std::string text;
    std::optional<double> value;
  } kCases[] = {
      {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
      {"0", 0},           {" -0.0 ", 0},        {"12.5%", 12.5},        {"- 5", -5},        {"1e3x", 1000},
  };
  for (const auto& c : kCases) EXPECT_EQ(FindLeadingNumber(c.text), c.value) << '[' << c.text << ']';
}

// Ties go to the even side: 2.5 gives 2 and 3.5 gives 4. Text without a number gives 0, but "1e30"
// gives no value because it does not fit a long long. "9007199254740993" is 2^53 + 1, which a
// double cannot hold, so it comes back as 9007199254740992.
TEST_P(NumbersTest, IntegersRoundHalvesToTheEvenNeighbour) {
  const struct {
    std::string text;
    std::optional<long long> value;
  } kCases[] = {
      {"05", 5},        {"1.5", 2},      {"2.5", 2},       {"3.5", 4},         {"-2.5", -2},
      {"-1.5", -2},     {"0.5", 0},      {"2.4999", 2},    {"2.5000001", 3},   {"x", 0},
      {" 1 . 5", 2},    {"1e30", std::nullopt}, {"9007199254740993", 9007199254740992},
  };
  for (const auto& c : kCases) EXPECT_EQ(LeadingInteger(c.text), c.value) << '[' << c.text << ']';
  // Passed in directly, because the text reader gives the largest double for huge input and never
  // reaches these values.
  EXPECT_EQ(RoundToInteger(std::nan("")), std::nullopt);
  EXPECT_EQ(RoundToInteger(-kInfinity), std::nullopt);
}

TEST_P(NumbersTest, FormatNumberGivesTheShortestTextWithoutMinusZero) {
  const struct {
    double value;
    std::string text;
  } kCases[] = {
      {0, "0"},
      {-0.0, "0"},
      {100 - 25.6, "74.4"},
      {20.5 - 25.6, "-5.1"},
      {0.25 + 0.01, "0.26"},
      {0.1 - 0.1, "0"},
      {1.50 + 0.1, "1.6"},
      {0.1 + 0.2, "0.3"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456, "1.23456789012346E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-1.5e-10, "-1.5E-10"},
      {1e100, "1E+100"},
      {kInfinity, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// 2.5 becomes "3" here, where LeadingInteger gives 2. The sign goes only when the result is zero:
// -0.4 gives "0", but -0.5 gives "-1".
TEST_P(NumbersTest, FormatWholeNumberRoundsHalvesAwayFromZero) {
  const struct {
    double value;
    std::string text;
  } kCases[] = {
      {77.9, "78"}, {2.5, "3"},   {-2.5, "-3"}, {-0.4, "0"}, {-0.0, "0"},
      {-0.5, "-1"}, {2501.6, "2502"}, {1e20, "100000000000000000000"}, {kInfinity, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatWholeNumber(c.value), c.text) << c.value;
}

// Rounded as the value reads to 15 significant digits: 2.675 and 1.005, which the nearest doubles
// hold just below the half, still round up.
TEST_P(NumbersTest, FormatTwoDecimalsRoundsHalvesAwayFromZero) {
  // Rounding can carry into a new digit, as 9.995 does to "10.00", and large values such as 1e20
  // are written out in full.
  const struct {
    double value;
    std::string text;
  } kCases[] = {
      {100, "100.00"},    {-0.5, "-0.50"},  {2.675, "2.68"},     {-2.675, "-2.68"},  {1.005, "1.01"},
      {0.125, "0.13"},    {0, "0.00"},      {-0.0, "0.00"},      {-0.004, "0.00"},   {0.005, "0.01"},
      {0.0004, "0.00"},   {9.995, "10.00"}, {99.999, "100.00"}, {1234567.891, "1234567.89"},
      {1e20, "100000000000000000000.00"}, {200.0 * 50 / 100, "100.00"}, {kInfinity, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatTwoDecimals(c.value), c.text) << c.value;
}

// The sign is decided after rounding: with three decimals -0.0004 gives "0.000" and -0.0005 gives
// "-0.001". With zero decimals no point is written, so -12.5 gives "-13".
TEST_P(NumbersTest, FixedDecimalsRoundTheFifteenDigitValueHalvesAwayFromZero) {
  const struct {
    double value;
    int decimals;
    std::string text;
  } kCases[] = {
      {1.5, 3, "1.500"},        {2, 3, "2.000"},           {0, 3, "0.000"},
      {-0.0, 3, "0.000"},       {-0.0004, 3, "0.000"},     {-0.0005, 3, "-0.001"},
      {0.0005, 3, "0.001"},     {1.0005, 3, "1.001"},      {2.675, 2, "2.68"},
      {-2.675, 2, "-2.68"},     {0.125, 2, "0.13"},        {9.9996, 3, "10.000"},
      {999.9995, 3, "1000.000"}, {12345.6789, 3, "12345.679"}, {0.1 + 0.2, 3, "0.300"},
      {1e20, 3, "100000000000000000000.000"}, {1.23456789012345678e-3, 3, "0.001"},
      {-12.5, 0, "-13"},        {kInfinity, 3, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatFixedDecimals(c.value, c.decimals), c.text) << c.value;
}

// The display patterns side by side: halves away from zero on the value read to 15 significant
// digits, negatives that round to zero written without their sign, no exponent in the shortest text.
TEST_P(NumbersTest, DisplayPatternsRoundTiesAwayFromZeroAndNeverWriteMinusZero) {
  const struct {
    double value;
    std::string one, two, three, four, shortest;
  } kCases[] = {
      {0.05, "0.1", "0.05", "0.050", "0.0500", "0.05"},
      {-0.05, "-0.1", "-0.05", "-0.050", "-0.0500", "-0.05"},
      {2.675, "2.7", "2.68", "2.675", "2.6750", "2.675"},
      {-2.675, "-2.7", "-2.68", "-2.675", "-2.6750", "-2.675"},
      {1.00005, "1.0", "1.00", "1.000", "1.0001", "1.00005"},
      {-0.04, "0.0", "-0.04", "-0.040", "-0.0400", "-0.04"},
      {-0.00004, "0.0", "0.00", "0.000", "0.0000", "-0.00004"},
      {-0.0, "0.0", "0.00", "0.000", "0.0000", "0"},
      {12.345, "12.3", "12.35", "12.345", "12.3450", "12.345"},
      {0.00001, "0.0", "0.00", "0.000", "0.0000", "0.00001"},
      {1e20, "100000000000000000000.0", "100000000000000000000.00", "100000000000000000000.000",
       "100000000000000000000.0000", "100000000000000000000"},
      {0.1 + 0.2, "0.3", "0.30", "0.300", "0.3000", "0.3"},
      {123456789.123456789, "123456789.1", "123456789.12", "123456789.123", "123456789.1235", "123456789.123457"},
      {kInfinity, "", "", "", "", ""},
  };
  // Each format rounds the value itself, not the result of another: 1.00005 stays "1.000" with
  // three decimals and becomes "1.0001" with four. The shortest text keeps a small negative,
  // "-0.00004", that the others show as zero, and it stops at 15 digits, so 123456789.123456789
  // ends in .123457.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatOneDecimal(c.value), c.one);
    EXPECT_EQ(FormatTwoDecimals(c.value), c.two);
    EXPECT_EQ(FormatFixedDecimals(c.value, 3), c.three);
    EXPECT_EQ(FormatFourDecimals(c.value), c.four);
    EXPECT_EQ(FormatShortestDecimal(c.value), c.shortest);
  }
}

// Gives the TEST_P bodies above their locales; without it they would have no parameter to run
// with.
INSTANTIATE_TEST_SUITE_P(Locales, NumbersTest, ::testing::ValuesIn(test_support::kNumberTestLocales),
                         test_support::LocaleTestName);

}  // namespace numbers_test
}  // namespace virdal
