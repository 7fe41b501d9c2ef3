#include "common/protocol/reply_filters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "support/link_fixture.h"

namespace virdal {
namespace reply_filters_test {

using test_support::LinkFixture;

const std::string kTen(10, ' ');

struct FilterCase {
  const char* name;
  std::optional<std::string> device_reply;  // nullopt: the device stays silent
  std::string expected;
};

// Runs one exchange of "I10" through the filter against a device that answers as the case says.
template <class Filter>
void RunFilterCases(const std::vector<FilterCase>& cases, Filter filter) {
  for (const auto& test : cases) {
    LinkFixture f;
    if (test.device_reply) f.answers["I10"] = *test.device_reply;
    EXPECT_EQ(filter(f.link, "I10\r"), test.expected) << test.name;
    EXPECT_EQ(f.device.Transcript(), std::vector<std::string>{"I10"}) << test.name;
  }
}

TEST(TransactItemReplyTest, TrimsBlanksButKeepsTheEmptyTagReply) {
  RunFilterCases(
      {
          {"blanks at both ends go", "  COK ", "COK"},
          {"tabs stay", "\tCOK\t", "\tCOK\t"},
          {"blanks inside stay", "D  12.5 ", "D  12.5"},
          {"the empty tag reply is kept whole", "DTG:" + kTen, "DTG:" + kTen},
          {"a tag field of nine blanks is trimmed", "DTG:" + std::string(9, ' '), "DTG:"},
          {"a tag field of eleven blanks is trimmed", "DTG:" + std::string(11, ' '), "DTG:"},
          {"a blank before the tag reply makes it another reply", " DTG:" + kTen, "DTG:"},
          {"only blanks", "   ", ""},
          {"a lone CR", "", ""},
          {"silence", std::nullopt, ""},
      },
      TransactItemReply);
}

TEST(TransactTrimmedTest, DropsTheFirstCharacterAndTrims) {
  RunFilterCases(
      {
          {"the prompt after its first character and blanks", "D      enter item", "enter item"},
          {"any first character", "xEnter item", "Enter item"},
          {"a value", "D12.5 ", "12.5"},
          {"tabs stay", "D\t5", "\t5"},
          {"a lone character is the empty answer", "D", kTen},
          {"a character and blanks are the empty answer", "D   ", kTen},
          {"an empty tag", "DTAG not entered!", kTen},
          {"an empty tag with blanks", "D TAG not entered!  ", kTen},
          {"other text is a value", "DTAG not entered", "TAG not entered"},
          {"a Japanese first character goes whole", Utf8ToCp932("ア") + "OK", "OK"},
          {"a Japanese value", "D" + Utf8ToCp932("温度"), "温度"},
          {"a lone CR", "", ""},
          {"silence", std::nullopt, ""},
      },
      TransactTrimmed);
}

}  // namespace reply_filters_test
}  // namespace virdal
