#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "items/item_validation.h"
#include "support/box_colors.h"
#include "support/check_screen_fixture.h"

namespace virdal {
namespace compact_item_validation_test {

using test_support::BoxRow;
using test_support::CheckScreenFixture;
using test_support::ColorsOf;
using test_support::DefinitionRow;
using test_support::kInverted;
using test_support::kNormal;

// The tag on a compact screen: at most ten characters, each a printable single byte of the
// device's code page; a locked tag box passes and keeps its colours.
TEST(CompactItemValidationTest, TheTagRuleJudgesCharactersOnACompactScreen) {
  const struct {
    std::string tag;
    bool locked;
    bool valid;
  } kCases[] = {
      {"ABCDEFGHIJ", false, true}, {"ABCDEFGHIJK", false, false}, {"TAG全", false, false},
      {"ｱｲｳｴｵ", false, true},      {"TAG€", false, false},        {"A\tB", false, false},
      {"A\x7f", false, false},     {"ABCDEFGHIJK\t", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("[" + c.tag + "]");
    CheckScreenFixture f(ScreenId::g2QyConfig_V4);
    f.WriteDefinition({DefinitionRow("00", "00", {}), BoxRow("02", 1)});
    ConfigScreen& screen = f.Show();
    screen.Image.SetValue(1, 2, c.tag);
    auto& box = screen.Get<TextBox>("Text", 1);
    box.SetLocked(c.locked);
    box.SetBackColor(ItemColors::kReadOnlyBack);
    EXPECT_EQ(ValidateTagItem(screen), c.valid);
    if (c.locked)
      EXPECT_EQ(box.BackColor(), ItemColors::kReadOnlyBack);
    else
      EXPECT_EQ(ColorsOf(screen, 1), c.valid ? kNormal : kInverted);
  }
}

// The first row of a key decides, even when it names no box; row 0 is an item only for the lookup
// that counts it; a key is matched whole.
TEST(CompactItemValidationTest, LookupsTakeTheFirstRowOfAWholeKey) {
  CheckScreenFixture f(ScreenId::g8QyConfig);
  f.WriteDefinition({BoxRow("02", 1), DefinitionRow("01", "05", {}), BoxRow("05", 4), BoxRow("12_0", 6),
                     BoxRow("12_100", 7)});
  ConfigScreen& screen = f.Show();
  const TextTable& rows = screen.Definition.Data;
  const struct {
    const char* item;
    int found;
    int got;
  } kCases[] = {{"05", -1, -1}, {"02", 1, -1}, {"12", -1, -1}, {"12_0", 6, 6}, {"12_100", 7, 7}};
  for (const auto& c : kCases) {
    EXPECT_EQ(FindItemTextIndex(rows, "01", c.item), c.found) << c.item;
    EXPECT_EQ(GetItemTextIndex(rows, "01", c.item), c.got) << c.item;
  }
}

// A stored text within its bounds, or empty, paints its box normal; a number outside, inverted.
TEST(CompactItemValidationTest, TheTextRangeRuleJudgesTheLeadingNumber) {
  const struct {
    std::string text;
    bool valid;
  } kCases[] = {{"", true}, {"-5", true}, {"5", true}, {"4.5%", true}, {"5.01", false}, {"-5.1V", false},
                {"abc", true}, {"-", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("[" + c.text + "]");
    CheckScreenFixture f(ScreenId::g2QyConfig_V4);
    f.WriteDefinition({DefinitionRow("00", "00", {}), BoxRow("19", 12)});
    ConfigScreen& screen = f.Show();
    screen.Get<TextBox>("Text", 12).SetBackColor(ItemColors::kInvalidBack);
    EXPECT_EQ(CheckItemTextRange(screen, 5, -5, 1, 19, c.text), c.valid);
    EXPECT_EQ(ColorsOf(screen, 12), c.valid ? kNormal : kInverted);
  }
}

// The notice of a voltage rounded up, then the rounded text in the item's box; an item without a
// box only gets its notice.
TEST(CompactItemValidationTest, AVoltageRoundedUpIsToldAndWrittenIntoItsBox) {
  CheckScreenFixture f(ScreenId::g2QyConfig_V3);
  f.WriteDefinition({DefinitionRow("00", "00", {}), BoxRow("38", 5)});
  ConfigScreen& screen = f.Show();
  screen.Get<TextBox>("Text", 5).SetText("2.43");
  f.headless.messages.ClearLog();

  ApplyVoltageRounding(screen, "01", "38", "2.43", " 2.45 ");
  ApplyVoltageRounding(screen, "01", "39", "2.46", "2.5");

  const std::vector<ShownBox> kShown = {
      {"Item38 の値は、0.05V単位に切り上げました｡\n\r2.43V ----->  2.45 V", 48, "設定値ﾁｪｯｸ"},
      {"Item39 の値は、0.05V単位に切り上げました｡\n\r2.46V -----> 2.5V", 48, "設定値ﾁｪｯｸ"},
  };
  EXPECT_EQ(f.Messages(), kShown);
  EXPECT_EQ(screen.Get<TextBox>("Text", 5).Text(), "2.45");
}

// A valid box that is disabled: greyed where the screen marks it so, white otherwise; an invalid
// one is inverted either way.
TEST(CompactItemValidationTest, AValidDisabledBoxIsGreyedOnlyWhereTheScreenAsks) {
  const struct {
    ValidBoxMark mark;
    bool enabled;
    int flag;
    test_support::BoxColors colors;
  } kCases[] = {
      {ValidBoxMark::kGreyWhenDisabled, false, 0, {ItemColors::kReadOnlyBack, ItemColors::kNormalFore}},
      {ValidBoxMark::kGreyWhenDisabled, true, 0, kNormal},
      {ValidBoxMark::kGreyWhenDisabled, false, 1, kInverted},
      {ValidBoxMark::kNormal, false, 0, kNormal},
  };
  for (const auto& c : kCases) {
    CheckScreenFixture f(ScreenId::g2QyConfig_V5);
    ConfigScreen& screen = f.Show();
    auto& box = screen.Get<TextBox>("Text", 12);
    box.SetEnabled(c.enabled);
    MarkTextInvalid(screen, 12, c.flag, c.mark);
    EXPECT_EQ(ColorsOf(screen, 12), c.colors) << "enabled " << c.enabled << ", flag " << c.flag;
  }
}

}  // namespace compact_item_validation_test
}  // namespace virdal
