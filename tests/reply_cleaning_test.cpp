/*
 * Checks how a raw device reply is cut down to the text of a value. RowWith puts a case's prefix
 * and value form into row 0 of a new definition, and that row goes with the reply to
 * StripReplyPrefix or ParseItemReply. The unit cutter takes plain text, so its test needs no
 * definition.
 */
#include "transfer/reply_cleaning.h"

#include <gtest/gtest.h>

#include <string>

#include "files/definition_profile.h"

namespace virdal {
namespace reply_cleaning_test {

struct CleaningCase {
  const char* name;
  std::string prefix;
  std::string value_form;
  std::string reply;
  std::string expected;
};

// One definition row of the screen holding the prefix and the value form in the screen's layout.
DefinitionData RowWith(ScreenId screen, const CleaningCase& test) {
  DefinitionData definition(DefinitionProfileOf(screen));
  const DefinitionLayout layout = definition.Profile.layout;
  definition.Data.SetCell(0, ColumnIndex(layout, DefinitionColumn::kReplyPrefix), test.prefix);
  definition.Data.SetCell(0, ColumnIndex(layout, DefinitionColumn::kValueForm), test.value_form);
  return definition;
}

// Only the length of the prefix counts: "IZ:" takes three characters off "AB:12.5" too, and blanks
// are trimmed after the cut. ERROR and NEEDLESS pass whole.
TEST(ReplyCleaningTest, StripReplyPrefixCutsThePrefixByItsLength) {
  const CleaningCase cases[] = {
      {"matching prefix", "IZ:", "", "IZ:12.5", "12.5"},
      {"prefix not matching is cut all the same", "IZ:", "", "AB:12.5", "12.5"},
      {"reply as long as its prefix", "IZ:", "", "IZ:", ""},
      {"prefix longer than the reply", "FINZER", "", "FIN", ""},
      {"refused item", "IZ:", "", "ERROR", "ERROR"},
      {"item the model does not use", "IZ:", "", "NEEDLESS", "NEEDLESS"},
      {"no prefix", "", "", " 7 ", "7"},
      {"characters, not bytes", "AB:", "", "温度:25 ", "25"},
      {"blanks after the prefix", "TG:", "", "TG:  ﾀｸﾞ 1 ", "ﾀｸﾞ 1"},
  };
  for (const ScreenId screen : {ScreenId::QyConfig, ScreenId::g2QyConfig_V3})
    for (const CleaningCase& test : cases)
      EXPECT_EQ(StripReplyPrefix(RowWith(screen, test), 0, test.reply), test.expected)
          << test.name << " on " << IdentityOf(screen).name;
}

// Unlike StripReplyPrefix, the cut spares no refusal: "TG:" turns ERROR into "OR". A VAL row then
// keeps only digits, sign and point, while a row with an empty form keeps its blanks.
TEST(ReplyCleaningTest, ParseItemReplyCutsEveryReplyAndKeepsTheNumberOfValueRows) {
  const CleaningCase cases[] = {
      {"number with unit letters", "", "VAL", "12.5mA", "12.5"},
      {"prefix, then the number", "IZ:", "VAL", "IZ:-1.5V", "-1.5"},
      {"exponent letters are dropped with the unit", "", "VAL", "1e5", "15"},
      {"two numbers run together", "", "VAL", "-5 to 5", "-55"},
      {"no digits", "", "VAL", "mA", ""},
      {"no exception for a refusal", "TG:", "", "ERROR", "OR"},
      {"text row left untrimmed", "", "", " 3 ", " 3 "},
      {"reply no longer than its prefix", "FINSPN", "VAL", "FINSPN", ""},
  };
  for (const CleaningCase& test : cases)
    EXPECT_EQ(ParseItemReply(RowWith(ScreenId::g8QyConfig, test), 0, test.reply), test.expected) << test.name;
}

// The last four characters are counted before trimming: " 7F(H) " loses "(H) " and then its
// leading blank, which gives "7F". Trimming first would leave only "7". Text shorter than four
// characters comes out empty.
TEST(ReplyCleaningTest, TheFourCharacterUnitComesOffTheEnd) {
  EXPECT_EQ(WithoutFourCharacterUnit("01 HEX"), "01");
  EXPECT_EQ(WithoutFourCharacterUnit(" 7F(H) "), "7F");
  EXPECT_EQ(WithoutFourCharacterUnit("0Ｈｅｘ "), "0");
  EXPECT_EQ(WithoutFourCharacterUnit("HEX "), "");
  EXPECT_EQ(WithoutFourCharacterUnit("HEX"), "");
}

}  // namespace reply_cleaning_test
}  // namespace virdal
