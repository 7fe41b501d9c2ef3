#include "common/text/plain_number.h"

#include <gtest/gtest.h>

#include <string>

namespace virdal {
namespace plain_number_test {

// The checks read a number with its blanks skipped, the device up to the first blank: a blank the
// number would span is refused, one at the ends or before a unit is not.
TEST(PlainNumberTest, ABlankInsideTheNumberIsRefusedAndOneBeforeAUnitIsNot) {
  const struct {
    std::string text;
    bool shown_as_read;
  } kCases[] = {
      {"500", true},     {" 5 ", true},    {"", true},        {"5 Hz", true},    {"100 mV", true},
      {"0.5 %", true},   {"1e3", true},    {"5 E", true},     {"abc def", true}, {"5 00", false},
      {"2 0", false},    {"1 000", false}, {"- 5", false},    {"+ 5", false},    {"5 .5", false},
      {"5. 5", false},   {"5 E3", false},  {"1e 3", false},   {" 5 0 Hz", false}, {"5\t0", false},
      {"5。5", false},   {"5\r\n", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(ShowsNumberAsRead(c.text), c.shown_as_read) << '[' << c.text << ']';
}

}  // namespace plain_number_test
}  // namespace virdal
