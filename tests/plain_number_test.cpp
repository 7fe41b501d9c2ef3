#include "common/text/plain_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace virdal {
namespace plain_number_test {

// A box or cell holds a number in the form its row takes, with one of the row's units after it
// where it takes one; every other text reads as no number, so that CHECK refuses what the device
// would read as another quantity.
TEST(PlainNumberTest, ATypedNumberIsReadOnlyInItsRowsForm) {
  const std::vector<std::string> hertz = {"Hz", "kHz", "mHz"};
  const std::vector<std::string> none;
  const struct {
    std::string text;
    const std::vector<std::string>& units;
    std::optional<TypedNumber> read;
  } kCases[] = {
      {"500", none, TypedNumber{"500", ""}},
      {" -5.5 ", none, TypedNumber{"-5.5", ""}},
      {"+.5", none, TypedNumber{"+.5", ""}},
      {"5.", none, TypedNumber{"5.", ""}},
      {"250 Hz", hertz, TypedNumber{"250", "Hz"}},
      {"1.5kHz", hertz, TypedNumber{"1.5", "kHz"}},
      {" 0.5 mHz ", hertz, TypedNumber{"0.5", "mHz"}},
      // A unit the row does not take, or any unit where it takes none.
      {"1000MHZ", hertz, std::nullopt},
      {"5kHz", none, std::nullopt},
      {"5 V", hertz, std::nullopt},
      {"5 E", none, std::nullopt},
      // An exponent, a second field, a word after a blank, a digit group, a blank inside the number.
      {"2e1", none, std::nullopt},
      {"1E3", hertz, std::nullopt},
      {"0 -3", none, std::nullopt},
      {"500 %", none, std::nullopt},
      {"5 Hz x", hertz, std::nullopt},
      {"1,000", none, std::nullopt},
      {"5 00", none, std::nullopt},
      {"- 5", none, std::nullopt},
      // No number, a tab, a line end, characters beyond ASCII.
      {"", none, std::nullopt},
      {"  ", none, std::nullopt},
      {"abc", none, std::nullopt},
      {".", none, std::nullopt},
      {"5\t", none, std::nullopt},
      {"5\r\n", none, std::nullopt},
      {"5。5", none, std::nullopt},
      {"５", none, std::nullopt},
      {"5　Hz", hertz, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE('[' + c.text + ']');
    const std::optional<TypedNumber> read = ReadTypedNumber(c.text, c.units);
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (!read) continue;
    EXPECT_EQ(read->number, c.read->number);
    EXPECT_EQ(read->unit, c.read->unit);
    EXPECT_EQ(IsPlainNumber(c.text), read->unit.empty());
  }
}

}  // namespace plain_number_test
}  // namespace virdal
