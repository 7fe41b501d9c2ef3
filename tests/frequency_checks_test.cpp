#include "items/frequency_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "items/item_screen.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/box_colors.h"
#include "support/check_fixture.h"
#include "support/frequency_lines.h"

namespace virdal {
namespace frequency_checks_test {

using test_support::BoxColors;
using test_support::ItemBox;
using test_support::kInverted;
using test_support::kNormal;

using Values = std::map<int, std::string>;

// The items the rules judge, with values that pass every rule.
const Values& ValidValues() {
  static const Values values = {
      {2, "TAG"},   {3, "50%"},   {8, "0 Hz"},   {9, "1kHz"},  {12, "10 Hz"}, {13, "100 Hz"}, {14, "0"},   {15, "1000"},
      {18, "100%"}, {19, "100%"}, {20, "100ms"}, {21, "50ms"}, {22, "50ms"},  {24, "50%"},    {25, "10%"}, {33, "1 Hz"},
  };
  return values;
}

// The notice of a time item cut down to 5 ms steps.
ShownBox RoundedNotice(int item, const std::string& from, const std::string& to) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  MsgRoundedTo5ms(boxes, std::to_string(item), from, to);
  return boxes.Log().front();
}

// The value boxes of the judged items: the tag in box 1, the others in boxes 3 on, with their units;
// the frequencies with unit lists.
std::vector<test_support::ItemLine> CheckedItems() {
  std::vector<test_support::ItemLine> lines = {{.item = "02", .text_box = "1"}};
  int box = 3;
  int unit_list = 0;
  for (const auto& [item, value] : ValidValues()) {
    if (item == 2) continue;
    test_support::ItemLine line{.item = test_support::TwoDigits(item), .text_box = std::to_string(box++)};
    if (value.ends_with("Hz")) {
      line.unit = "Hz";
      line.unit_list = std::to_string(unit_list++);
    } else if (value.ends_with('%')) {
      line.unit = "%";
    } else if (value.ends_with("ms")) {
      line.unit = "ms";
    }
    lines.push_back(line);
  }
  return lines;
}

// The item screen built from the values; the value image then holds them exactly as given (the
// build writes the shown values back in its own format). Every judged box starts unjudged.
struct CheckedScreen {
  test_support::ItemFixture fixture;
  ConfigScreen& screen =
      test_support::StartOnFrequencyModel(fixture, test_support::FrequencyDefinition(CheckedItems()));

  explicit CheckedScreen(const Values& changes) {
    Values values = ValidValues();
    for (const auto& [item, value] : changes) values[item] = value;
    for (const auto& [item, value] : values) screen.Image.SetValue(1, item, value);
    BuildItemControls(screen);
    for (const auto& [item, value] : values) screen.Image.SetValue(1, item, value);
    for (const auto& [item, value] : values) test_support::PaintUnjudged(screen, ItemBox(screen, item).Index());
  }

  const std::vector<ShownBox>& Messages() const { return fixture.headless.messages.Log(); }

  // Every judged item normal, those given inverted.
  void ExpectInverted(const std::set<int>& inverted) const {
    std::map<int, BoxColors> expected;
    for (const auto& [item, value] : ValidValues()) expected[item] = inverted.contains(item) ? kInverted : kNormal;
    test_support::ExpectColors(screen, expected);
  }
};

TEST(FrequencyChecksTest, EachRuleInvertsWhatItJudgesInvalid) {
  const struct {
    const char* what;
    Values changes;
    std::set<int> inverted;
  } kCases[] = {
      {"every value valid", {}, {}},
      {"08 at 1.5kHz: 1.5 has two digits, 1500 Hz lies in range", {{8, "1.5kHz"}, {9, "2kHz"}}, {}},
      {"08 at 1999.99Hz: six digits", {{8, "1999.99Hz"}, {9, "2kHz"}}, {8}},
      {"09 at 2.001kHz: beyond 2000 Hz", {{9, "2.001kHz"}}, {9}},
      {"09 below 08: both, and no range test", {{8, "1kHz"}, {9, "900Hz"}}, {8, 9}},
      {"08 equal to 09 in another unit", {{8, "1kHz"}, {9, "1000 Hz"}}, {8, 9}},
      {"13 at 0.1 Hz above 12 at -100000 Hz", {{12, "-100000 Hz"}, {13, "0.1 Hz"}}, {12}},
      {"03 at 115.5%", {{3, "115.5%"}}, {3}},
      {"03 at -15%", {{3, "-15%"}}, {}},
      {"33 at 12345 Hz: five digits", {{33, "12345 Hz"}}, {33}},
      {"33 at 20mHz: below 0.1 Hz", {{33, "20mHz"}}, {33}},
      {"18 at 84.9% and 25 at 20%", {{18, "84.9%"}, {25, "20%"}}, {18}},
      {"15 at 1048575, 14 at -1048575", {{14, "-1048575"}, {15, "1048575"}}, {}},
      {"15 at 1048576", {{15, "1048576"}}, {15}},
      {"15 beyond 32 bits", {{15, "99999999999"}}, {15}},
      {"20 at 99", {{20, "99ms"}}, {20}},
      {"22 at 100000.5 rounds to even", {{22, "100000.5"}}, {}},
      {"22 at 100001.5", {{22, "100001.5"}}, {22}},
      {"24 without a number", {{24, "ABC"}}, {24}},
      {"a counter without a number fails its pair", {{14, "X"}}, {14, 15}},
      {"a tag of eleven letters", {{2, "ABCDEFGHIJK"}}, {2}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckedScreen checked(c.changes);
    EXPECT_EQ(QyConfigV2Checks::ValidateAllItems(checked.screen), c.inverted.empty());
    checked.ExpectInverted(c.inverted);
    EXPECT_TRUE(checked.Messages().empty());
  }
}

TEST(FrequencyChecksTest, AnEmptyValuePassesUnjudgedAndALockedItemIsSkipped) {
  CheckedScreen checked({{8, ""}, {24, ""}, {33, "12345 Hz"}});
  ItemBox(checked.screen, 33).SetLocked(true);
  EXPECT_TRUE(QyConfigV2Checks::ValidateAllItems(checked.screen));
  test_support::ExpectColors(checked.screen, {{24, test_support::kUnjudged}, {33, test_support::kUnjudged}});
}

// The time items are cut down to 5 ms steps once the counter and time ranges passed; a changed
// value is told, and the box shows the new number, which the box stores with its unit.
TEST(FrequencyChecksTest, TimesAreRoundedDownTo5msWithANotice) {
  const struct {
    int item;
    const char* value;
    const char* shown;
    const char* stored;
    const char* notice_from;
    const char* notice_to;
  } kCases[] = {
      {20, "127ms", "125", "125ms", "127", "125"},
      {21, "58", "55", "55ms", "58", "55"},
      {22, "52.5", "50", "50ms", "52", "50"},
      {21, "50.5", "50", "50ms", nullptr, nullptr},
      {20, "300000", "300000", "300000", nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    CheckedScreen checked({{c.item, c.value}});
    EXPECT_TRUE(QyConfigV2Checks::ValidateAllItems(checked.screen));
    std::vector<ShownBox> expected;
    if (c.notice_from) expected.push_back(RoundedNotice(c.item, c.notice_from, c.notice_to));
    EXPECT_EQ(checked.Messages(), expected);
    EXPECT_EQ(ItemBox(checked.screen, c.item).Text(), c.shown);
    EXPECT_EQ(checked.screen.Image.Value(1, c.item), c.stored);
    EXPECT_EQ(checked.screen.Get<ProgressBar>("ProgressBar").Value(), 10);
  }
}

TEST(FrequencyChecksTest, TheNoticeOfItem20At127) {
  CheckedScreen checked({{20, "127"}});
  QyConfigV2Checks::ValidateAllItems(checked.screen);
  EXPECT_EQ(checked.Messages(),
            (std::vector<ShownBox>{
                {"Item20 の値は、5msec単位に切り捨てました｡\n\r127msec -----> 125msec", 48, "設定値ﾁｪｯｸ"}}));
  EXPECT_EQ(ItemBox(checked.screen, 20).Text(), "125");
}

// Nothing is rounded while a counter or time range fails: the value is reported instead.
TEST(FrequencyChecksTest, AFailedCounterRuleLeavesTheTimesAsTheyAre) {
  CheckedScreen checked({{20, "99"}, {21, "127"}});
  EXPECT_FALSE(QyConfigV2Checks::ValidateAllItems(checked.screen));
  EXPECT_TRUE(checked.Messages().empty());
  EXPECT_EQ(checked.screen.Image.Value(1, 20), "99");
  EXPECT_EQ(checked.screen.Image.Value(1, 21), "127");
}

// A value the user typed without a number stays in the box and in the value image, and CHECK
// inverts it.
TEST(FrequencyChecksTest, TypedTextWithoutANumberIsKeptAndInverted) {
  CheckedScreen checked({});
  TextBox& box = ItemBox(checked.screen, 8);
  test_support::OpenFixture::Show(box);
  ASSERT_TRUE(box.UserType("abc"));
  EXPECT_FALSE(QyConfigV2Checks::ValidateAllItems(checked.screen));
  EXPECT_EQ(box.Text(), "ABC");
  EXPECT_EQ(checked.screen.Image.Value(1, 8), "ABC");
  checked.ExpectInverted({8, 9});
}

}  // namespace frequency_checks_test
}  // namespace virdal
