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
  // The reply belongs to another command: the next command waits for a quiet line.
  bool out_of_step = false;
  std::string command = "I10";
};

// Runs one exchange (of "I10" unless the case names another command) through the filter against a
// device that answers as the case says.
template <class Filter>
void RunFilterCases(const std::vector<FilterCase>& cases, Filter filter) {
  for (const auto& test : cases) {
    LinkFixture f;
    if (test.device_reply) f.answers[test.command] = *test.device_reply;
    EXPECT_EQ(filter(f.link, test.command + "\r"), test.expected) << test.name;
    EXPECT_EQ(f.link.OutOfStep(), test.out_of_step) << test.name;
    EXPECT_EQ(f.device.Transcript(), std::vector<std::string>{test.command}) << test.name;
  }
}

TEST(TransactItemReplyTest, TrimsBlanksButKeepsTheEmptyTagReply) {
  RunFilterCases(
      {
          {"blanks at both ends go", "  COK ", "COK", false, "G01"},
          {"the group select's reply to an item select is another command's", "COK", "", true},
          {"the group select's reply to a data command is another command's", "COK", "", true, "D5"},
          {"a value to a group select is another command's reply, and fails it as it came", "D5", "D5", true, "G01"},
          {"a refusal of the group select fails it as it came", "CNG", "CNG", true, "G01"},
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
          {"the prompt after its first character and blanks", "D      enter item", "enter item", false, "G01"},
          {"any first character", "xEnter item", "Enter item", false, "G01"},
          {"the prompt to an item select is another command's reply", "D      Enter item", "", true},
          {"the prompt to a data command is another command's reply", "D      enter item", "", true, "D"},
          {"an item name to a group select is another command's reply", "DInput Type", "Input Type", true, "G01"},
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

// The prompt dialect's item select and a data command, the item select's answer followed on the line
// as the case says. A read fails with the line out of step when what it got came in the place of
// another answer (a retry may follow); a relative step ("DZ50", which the device applies each time
// it hears it, TransactTrimmedOnce) takes the whole line that follows instead.
TEST(TransactTrimmedTest, AnAnswerInThePlaceOfAnotherFailsAReadAndGivesWayInAStep) {
  struct Filtered {
    std::string answer;
    bool out_of_step;
  };
  const struct {
    const char* name;
    std::optional<devsim::Misbehaviour> after_item_select;
    std::optional<std::string> data_reply;  // nullopt: the data command is not answered
    Filtered read;
    Filtered step;
  } kCases[] = {
      {"a clean line", std::nullopt, "D20.00", {"20.00", false}, {"20.00", false}},
      {"the item select's answer sent twice", devsim::SentTwice(1), "D20.00", {"", true}, {"20.00", false}},
      {"a stray \"COK\" after the item select's answer", devsim::LineAfter("COK\r", 1), "D20.00", {"", true},
       {"20.00", false}},
      {"a stray prompt line after the item select's answer", devsim::LineAfter("D      enter item\r", 1), "D20.00",
       {"", true}, {"20.00", false}},
      {"a stray prompt line and no answer", devsim::LineAfter("D      enter item\r", 1), std::nullopt, {"", true},
       {"", true}},
      {"no answer", std::nullopt, std::nullopt, {"", false}, {"", false}},
      {"an answer that is the item's name, alone on the line", std::nullopt, "DInput Type", {"Input Type", false},
       {"Input Type", false}},
      {"an answer \"OK\" as \"COK\", alone on the line", std::nullopt, "COK", {"OK", false}, {"OK", false}},
  };
  for (const auto& test : kCases)
    for (const bool step : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (step ? ", a step" : ", a read"));
      const std::string command = step ? "DZ50" : "D";
      LinkFixture f;
      f.answers = {{"I10", "DInput Type"}};
      if (test.data_reply) f.answers[command] = *test.data_reply;
      if (test.after_item_select) f.device.InjectFault("I10", 1, *test.after_item_select);
      ASSERT_EQ(TransactTrimmed(f.link, "I10\r"), "Input Type");
      const std::string answer =
          step ? TransactTrimmedOnce(f.link, command + "\r") : TransactTrimmed(f.link, command + "\r");
      const Filtered& expected = step ? test.step : test.read;
      EXPECT_EQ(answer, expected.answer);
      EXPECT_EQ(f.link.OutOfStep(), expected.out_of_step);
      EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"I10", command}));
    }
}

// A written text that reads as the prompt is the echo of the write in both dialects; the same
// reply to a read that more lines follow is a stray prompt line.
TEST(ReplyFiltersTest, AWrittenTextThatReadsAsThePromptIsItsEcho) {
  LinkFixture f;
  f.answers = {{"Denter item", "Denter item"}, {"DEnter item", "DEnter item"}};
  EXPECT_EQ(TransactTrimmed(f.link, "Denter item\r"), "enter item");
  EXPECT_EQ(TransactItemReply(f.link, "DEnter item\r"), "DEnter item");
  EXPECT_FALSE(f.link.OutOfStep());

  LinkFixture stray;
  stray.answers = {{"G01", "COK"}, {"I10", "D5"}};
  stray.device.InjectFault("G01", 1, devsim::LineAfter("D      enter item\r", 1));
  ASSERT_EQ(TransactItemReply(stray.link, "G01\r"), "COK");
  EXPECT_EQ(TransactItemReply(stray.link, "I10\r"), "");
  EXPECT_TRUE(stray.link.OutOfStep());
}

}  // namespace reply_filters_test
}  // namespace virdal
