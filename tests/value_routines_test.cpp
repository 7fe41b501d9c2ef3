/*
 * Checks the text and number helpers of value_routines.h against tables of input and expected
 * result, one loop per table. The helpers that read or cut out numbers are parameterized over
 * kNumberTestLocales, because a result must not depend on which decimal sign the C locale uses.
 * Helpers for commas, tokens, ranges and questions run once as plain tests. The yes/no question is
 * put to a recording box, so no window or user is needed.
 */
#include "common/text/value_routines.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "support/locale_guard.h"

namespace virdal {
namespace value_routines_test {

struct TextCase {
  std::string text;
  std::string expected;
};

using ValueRoutinesTest = test_support::UnderEachNumberLocale;

// Blanks around the number are allowed, blanks or commas inside it are not, and an exponent needs
// digits. Size counts too: "1e999" overflows a double and is refused, while "1e-999" merely
// shrinks to zero and passes. The last two rows put the exponent at the edge of 64 bits, where
// adding the mantissa's own shift to it would overflow: 10E9223372036854775807 must still count as
// too large and 0.01E-9223372036854775807 as tiny.
TEST_P(ValueRoutinesTest, NumericTestAcceptsExactlyTheDecimalForms) {
  const struct {
    std::string text;
    bool numeric;
  } kCases[] = {
      {"5", true},     {" -5 ", true},  {"+5", true},      {"1.5", true},   {".5", true},
      {"5.", true},    {"1e5", true},   {"1E-05", true},   {"1e-999", true},
      {"", false},     {"  ", false},   {"+", false},      {".", false},    {"-.", false},
      {"1.2.3", false}, {"1e", false},  {"e5", false},     {"1,5", false},  {"1 000", false},
      {"1e999", false}, {"--5", false}, {"5-", false},     {"１", false},
      {"10E9223372036854775807", false}, {"0.01E-9223372036854775807", true},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << '[' << c.text << ']';
}

// What follows the number may be a unit, but a further digit or a sign there makes the text
// invalid, as in "5%5" or "5 -". A unit alone is no number, and a unit does not excuse an overflow
// ("1e999%").
TEST_P(ValueRoutinesTest, ANumberMayCarryAUnitButNoSecondValue) {
  const struct {
    std::string text;
    bool numeric;
  } kCases[] = {
      {"5", true},         {" 12.5% ", true},  {"4 mA", true},     {"-15℃", true},    {"1e5%", true},
      {"", false},         {"%", false},       {"5;40", false},    {"50,5", false},  {"1.2.3", false},
      {"5%5", false},      {"5 -", false},     {"5:1", false},     {"5\t1", false}, {"1e999%", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsNumericWithUnit(c.text), c.numeric) << '[' << c.text << ']';
}

TEST_P(ValueRoutinesTest, UnitAndPrefixAreCutOffWholeCharacters) {
  // The leading number stays and its blanks go. An E without digits belongs to what is cut, so
  // "1E" gives "1", while "1.5E+3V" keeps its exponent. Digits after the first foreign character
  // are lost: "1a2" gives "1".
  const TextCase kRemoveRight[] = {
      {"4.000mA", "4.000"}, {"100 %", "100"}, {" -5 V", "-5"}, {"mA", ""},       {"", ""},
      {"  12.5  ", "12.5"}, {"1E", "1"},      {"1a2", "1"},    {"1.5E+3V", "1.5E+3"},
      {"25.5℃", "25.5"},   {"12ｍＡ", "12"},  {"-3\tdeg", "-3"},
  };
  for (const TextCase& c : kRemoveRight) EXPECT_EQ(GetOnlyVal_RmvRight(c.text), c.expected) << c.text;

  const TextCase kRemoveLeft[] = {
      {"D12.5", "12.5"}, {"word 10", "10"}, {"abc", ""},   {"", ""},
      {"温度 -3.5", "-3.5"}, {"ﾚﾝｼﾞ\t7 ", "7"}, {"E5", "5"},
  };
  for (const TextCase& c : kRemoveLeft) EXPECT_EQ(StripNonNumericLeft(c.text), c.expected) << c.text;

  // Text that does not start with a number comes back whole, blanks included, where
  // GetOnlyVal_RmvRight gives an empty string. The blank before a unit stays ("3 V" gives "3 "),
  // but blanks around a bare number go.
  const TextCase kNumericHead[] = {
      {"12.5mV", "12.5"}, {" 7 ", "7"}, {" abc ", " abc "}, {"   ", ""},      {"", ""},
      {"-5mA", "-5"},     {"-x", "-x"}, {".5V", ".5"},      {"1e3x", "1e3"}, {"7℃", "7"},
      {"3 V", "3 "},      {"-5%", "-5"},
  };
  for (const TextCase& c : kNumericHead) EXPECT_EQ(StripNonNumericTail(c.text), c.expected) << '[' << c.text << ']';
}

TEST_P(ValueRoutinesTest, NumericCharsAreKeptOnlyWhenTogetherNumeric) {
  // Characters are filtered first and the rest is tested afterwards. "1e5" loses its E and becomes
  // "15", and "1,234" becomes "1234"; "1-2" survives the filter unchanged but is no number, so the
  // result is empty.
  const TextCase kKeep[] = {
      {"-12.5 deg", "-12.5"}, {"1.2.3", ""}, {"1-2", ""}, {"-", ""},
      {"1e5", "15"},          {"1,234", "1234"}, {"12.5℃", "12.5"}, {"", ""},
  };
  for (const TextCase& c : kKeep) EXPECT_EQ(KeepNumericChars(c.text), c.expected) << c.text;

  // Zero also stands for text without a usable number, so a caller cannot tell "abc" from a real
  // 0. A comma is dropped rather than read as a decimal sign: "1,5" is 15.
  const std::pair<std::string, double> kValues[] = {
      {"abc", 0}, {"+5", 5}, {"-12.5 deg", -12.5}, {"1,5", 15}, {"1.2.3", 0}, {"0.25", 0.25},
  };
  for (const auto& [text, value] : kValues) EXPECT_EQ(NumericValueOf(text), value) << text;
}

TEST_P(ValueRoutinesTest, NumbersRoundUpToTheNextFiveHundredth) {
  // Rounding goes towards positive infinity, so "-1.26" gives "-1.25" and "-0.01" gives "0". Exact
  // multiples such as "2.45" and "0.35" must stay put although a double cannot hold them exactly.
  // Results are compared as text, so trailing zeros matter: "2.398" gives "2.40" but "2.47" gives
  // "2.5".
  const TextCase kCases[] = {
      {"2.43", "2.45"},   {"2.47", "2.5"},  {"2.45", "2.45"}, {"2.401", "2.45"},    {"2.398", "2.40"},
      {"2.451", "2.5"},   {"9.96", "10"},   {"2.5", "2.5"},   {"2.50", "2.50"},     {"0.01", "0.05"},
      {"0.06", "0.1"},    {"0", "0"},       {"0.35", "0.35"}, {"4.9999999", "5.00"}, {"2.455", "2.5"},
      {"1e-05", "0.05"},  {"-0.01", "0"},   {"-1.26", "-1.25"}, {"-2.45", "-2.45"}, {"12.3V", ""},
      {"V", ""},          {"", ""},
  };
  for (const TextCase& c : kCases) EXPECT_EQ(RoundUpToFiveHundredths(c.text), c.expected) << '[' << c.text << ']';
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueRoutinesTest, ::testing::ValuesIn(test_support::kNumberTestLocales),
                         test_support::LocaleTestName);

TEST(ValueRoutinesPlainTest, CommaToPointChangesOnlyTheFirstComma) {
  const TextCase kCases[] = {{"1,5", "1.5"}, {"1,2,3", "1.2,3"}, {"", ""}, {"12", "12"}, {"表,示", "表.示"}};
  for (const TextCase& c : kCases) EXPECT_EQ(CommaToPoint(c.text), c.expected) << c.text;
}

// Only a space splits, not a tab. With nothing after the blank the first token keeps it ("a "
// stays "a "), and a leading blank makes the first token empty, so " 12" has its text in the
// second.
TEST(ValueRoutinesPlainTest, TokensSplitAtTheFirstBlank) {
  const struct {
    std::string text;
    std::string first;
    std::string second;
  } kCases[] = {
      {"", "", ""},        {"a", "a", ""},           {"a ", "a ", ""},         {"a b", "a", "b"},
      {" a  b c", "", "a  b c"}, {"1 0", "1", "0"},  {"125.6  225.6 ", "125.6", "225.6"},
      {"1.500 3.200", "1.500", "3.200"}, {" 12", "", "12"}, {"1  2", "1", "2"},   {"1\t2", "1\t2", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FirstToken(c.text), c.first) << "\"" << c.text << "\"";
    EXPECT_EQ(SecondToken(c.text), c.second) << "\"" << c.text << "\"";
  }
}

TEST(ValueRoutinesPlainTest, AnEmptyValueHasNoUnit) {
  EXPECT_EQ(ValueIfNotEmpty("1.5", "$in"), "$in");
  EXPECT_EQ(ValueIfNotEmpty(" ", "mA"), "mA");
  EXPECT_EQ(ValueIfNotEmpty("", "mA"), "");
}

// Bounds given in the wrong order are not swapped: with upper 0 and lower 100 even 0, 50 and 100
// are outside. Equal bounds leave a range of one value.
TEST(ValueRoutinesPlainTest, RangeIncludesBothBoundsAndTakesTheUpperFirst) {
  const struct {
    double upper, lower, value;
    bool in_range;
  } kCases[] = {
      {100, 0, 0, true},       {100, 0, 100, true},  {100, 0, 100.0001, false},
      {100, 0, -0.0001, false}, {0, 100, 0, false},   {0, 100, 50, false},
      {0, 100, 100, false},    {-5, -5, -5, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(IsInRange(c.upper, c.lower, c.value), c.in_range) << c.upper << ' ' << c.lower << ' ' << c.value;
  }
}

// Answers each box with a fixed button and records what it was asked.
class FixedAnswerBox : public MessageBoxHost {
 public:
  explicit FixedAnswerBox(int answer) : answer_(answer) {}
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    // The style is stored as text so that one comparison of shown covers prompt, style and title,
    // and the number of boxes as well.
    shown.push_back({prompt, std::to_string(style), title});
    return answer_;
  }
  std::vector<std::vector<std::string>> shown;

 private:
  int answer_;
};

TEST(ValueRoutinesPlainTest, AskYesNoIsTrueForOkAndYesOnly) {
  const struct {
    int style, answer;
    bool result;
  } kCases[] = {
      {MsgStyle::kYesNo, MsgAnswer::kYes, true},
      {MsgStyle::kYesNo, MsgAnswer::kNo, false},
      {MsgStyle::kOkCancel, MsgAnswer::kOk, true},
      {MsgStyle::kOkCancel, MsgAnswer::kCancel, false},
      {MsgStyle::kYesNoCancelQuestion, MsgAnswer::kCancel, false},
  };
  for (const auto& c : kCases) {
    FixedAnswerBox box(c.answer);
    EXPECT_EQ(AskYesNo(box, "ﾀﾞｳﾝﾛｰﾄﾞを開始します。", c.style, "ﾀﾞｳﾝﾛｰﾄﾞ"), c.result) << c.style << '/' << c.answer;
    const std::vector<std::vector<std::string>> expected_boxes{
        {"ﾀﾞｳﾝﾛｰﾄﾞを開始します。", std::to_string(c.style), "ﾀﾞｳﾝﾛｰﾄﾞ"}};
    EXPECT_EQ(box.shown, expected_boxes);
  }
}

}  // namespace value_routines_test
}  // namespace virdal
