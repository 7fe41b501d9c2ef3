/*
 * Runs the QyConfigChecks rules for the alarm, QR, QH, QHC and QDE items and compares both of
 * their results: the flag they return and the colors they leave on the boxes. A run fills a fresh
 * CheckFixture with a model file and item values, may lock a box, calls the rule and reads the
 * colors last, since the rule does the painting. Many table rows pair a value on a bound with one
 * just outside it. Locks work differently by rule: a locked alarm item is skipped alone, while in
 * the other rules one locked box exempts all the items.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "items/qyconfig_checks.h"
#include "support/check_fixture.h"

namespace virdal {
namespace qyconfig_model_checks_test {

using test_support::BoxColors;
using test_support::CheckFixture;
using test_support::ExpectColors;
using test_support::ItemBox;
using test_support::ItemLine;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::ValueBoxLine;

constexpr BoxColors N = kNormal;
constexpr BoxColors I = kInverted;
constexpr BoxColors U = kUnjudged;

// The alarm items 24 to 30, each sent.
std::vector<ItemLine> SentAlarmLines() {
  std::vector<ItemLine> lines;
  // The second argument runs from 14 for item 24 to 20 for item 30, so no two lines share one.
  for (int item = 24; item <= 30; ++item) lines.push_back(ValueBoxLine(item, std::to_string(item - 10)));
  return lines;
}

// The entries come out in ascending item order, one for each item, because they are copied from a
// map.
CheckFixture::Values Values(const std::map<int, std::string>& values) { return {values.begin(), values.end()}; }

// The values with a filter chosen, which frees the alarm items of the QHW models.
CheckFixture::Values WithFilterOn(const std::map<int, std::string>& values) {
  // Item 23 goes in ahead of the caller's values. A map with its own item 23 would put two entries
  // for it in the list, so callers pass only items from 24 up.
  CheckFixture::Values with_filter = {{23, "1:DIGITAL FILTER"}};
  with_filter.insert(with_filter.end(), values.begin(), values.end());
  return with_filter;
}

// One row of a rule's table. The colors may name fewer items than the values hold: a row about
// item 25 can state a color for 25 alone, while the flag speaks for the whole rule.
struct RuleCase {
  const char* what;
  std::string model;
  std::map<int, std::string> values;
  bool valid;
  std::map<int, BoxColors> colors;
};

// Items 24 to 30 of the QHW models, with the ranges of 25 and 26 by model.
TEST(AlarmItemsTest, EachSentItemWithinItsRangeOnTheModel) {
  // Passes on QHW1 as it stands, so when a QHW1 row changes one item and expects false, that item
  // alone is the cause.
  const std::map<int, std::string> kValid = {{24, "0.1"}, {25, "8"}, {26, "100"}, {27, "0"},
                                             {28, "200"}, {29, "0"}, {30, "7"}};
  // Lays the changes over a copy, so rows cannot affect each other. Changing 25 to "9" keeps 24
  // and 26 to 30 as they are.
  auto with = [&](std::map<int, std::string> changes) {
    std::map<int, std::string> values = kValid;
    for (const auto& [item, value] : changes) values[item] = value;
    return values;
  };
  // Which of items 25 and 26 is judged depends on the model: QHW1 accepts 8 and rejects 9 for item
  // 25 but ignores 26, while QHW3 ignores 25 and judges 26. The text "abc" counts as 0, which is
  // below the least value of item 24, where 0.1 passes and 0.09 fails.
  const RuleCase kCases[] = {
      {"QHW1 all valid", "QHW1.def", kValid, true, {{24, N}, {25, N}, {26, U}, {27, N}, {28, N}, {29, N}, {30, N}}},
      {"QHW1 item 25 at 9", "QHW1.def", with({{25, "9"}}), false, {{25, I}}},
      {"QHW3 item 25 at 9 is not judged", "QHW3.def", with({{25, "9"}}), true, {{25, U}, {26, N}}},
      {"QHW6 item 25 from 2", "QHW6.def", with({{25, "1"}}), false, {{25, I}}},
      {"QHWZ1 item 25 to 100", "QHWZ1.def", with({{25, "100"}, {26, "-1"}}), true, {{25, N}, {26, U}}},
      {"QHWZ2 item 26 at 0.1", "QHWZ2.def", with({{26, "0.1"}}), true, {{26, N}}},
      {"QHWZ2 item 26 at 0.09", "QHWZ2.def", with({{26, "0.09"}}), false, {{26, I}}},
      {"QHW4 item 26 from 0", "QHW4.def", with({{26, "0"}, {25, "0"}}), true, {{25, U}, {26, N}}},
      {"the other items on their far bounds", "QHW.def", with({{24, "100"}, {27, "200"}, {28, "0"}, {29, "7"}, {30, "0"}}),
       true, {{24, N}, {27, N}, {28, N}, {29, N}, {30, N}}},
      {"a hundredth outside", "QHW.def", with({{24, "0.09"}, {27, "200.01"}, {28, "-0.01"}, {29, "7.01"}, {30, "-1"}}),
       false, {{24, I}, {27, I}, {28, I}, {29, I}, {30, I}}},
      {"no number reads as 0", "QHW.def", with({{24, "abc"}}), false, {{24, I}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each row keeps colors painted in one row out of the next.
    CheckFixture f;
    ConfigScreen& screen = f.PrepareInstalled(c.model, WithFilterOn(c.values));
    EXPECT_EQ(QyConfigChecks::ValidateAlarmItems(screen), c.valid);
    ExpectColors(screen, c.colors);
  }
}

// The walk visits the sent items in the order of the definition table.
TEST(AlarmItemsTest, OnlyTheSentItemsAreJudgedInTableOrder) {
  const std::map<int, std::string> kInvalid = {{24, "0"}, {25, "0"}, {26, "-1"}, {27, "-1"},
                                               {28, "-1"}, {29, "8"}, {30, "8"}};
  std::vector<ItemLine> lines = SentAlarmLines();
  // Only 24, 27 and 29 stay sent. All seven values are invalid, so an unpainted box means the item
  // was not judged.
  for (ItemLine& line : lines)
    if (line.item != "24" && line.item != "27" && line.item != "29") line.send_slot.clear();
  CheckFixture f;
  ConfigScreen& screen = f.Prepare("QHW2.def", lines, {}, Values(kInvalid));
  EXPECT_FALSE(QyConfigChecks::ValidateAlarmItems(screen));
  ExpectColors(screen, {{24, I}, {25, U}, {26, U}, {27, I}, {28, U}, {29, I}, {30, U}});

  CheckFixture g;
  ConfigScreen& reordered = g.Prepare("QHW2.def",
                                      {ItemLine{.group = "00", .item = "40", .send_slot = "1"}, ValueBoxLine(24, "2"),
                                       ValueBoxLine(29, "3"), ValueBoxLine(27, "4"), ValueBoxLine(31, "5")},
                                      {}, Values(kInvalid));
  // A step is expected to give the first table line with a higher item number, passing over the
  // leading line of group "00" with item 40. From 24 that is 29, from 29 it is 31 because 27 is
  // lower, and after 31 nothing is left, which gives -1.
  EXPECT_EQ(QyConfigChecks::NextSendItemAfter(reordered, 23), 24);
  EXPECT_EQ(QyConfigChecks::NextSendItemAfter(reordered, 24), 29);
  EXPECT_EQ(QyConfigChecks::NextSendItemAfter(reordered, 29), 31);
  EXPECT_EQ(QyConfigChecks::NextSendItemAfter(reordered, 31), -1);
  EXPECT_FALSE(QyConfigChecks::ValidateAlarmItems(reordered));
  // Item 27 holds the invalid -1 yet stays unpainted, since the walk goes from 29 straight to 31.
  ExpectColors(reordered, {{24, I}, {29, I}, {27, U}});
}

TEST(AlarmItemsTest, ALockedItemIsSkipped) {
  CheckFixture f;
  ConfigScreen& screen = f.PrepareInstalled("QHW1.def", WithFilterOn({{24, "0"}, {27, "-1"}}));
  // Both values are invalid. The lock takes out item 24 alone, so the result is still false
  // because of item 27.
  ItemBox(screen, 24).SetLocked(true);
  EXPECT_FALSE(QyConfigChecks::ValidateAlarmItems(screen));
  ExpectColors(screen, {{24, U}, {27, I}});
}

// The values with an input type for which QH and QHC use every item.
CheckFixture::Values WithEveryItemUsed(const std::string& model, const std::map<int, std::string>& values) {
  // The type is item 10 and goes in first. QHC needs a different string from the others; QR gets
  // the same one as QH.
  CheckFixture::Values with_type = {{10, model == "QHC.def" ? "2:X1*X2" : "3:X1*X2"}};
  with_type.insert(with_type.end(), values.begin(), values.end());
  return with_type;
}

// Chooses the rule by the loaded definition file. QR is the fallback, which is how QR2.def reaches
// it, so a further model added to the tables would be judged as QR unless it gets its own line
// here.
bool RunModelRule(ConfigScreen& screen) {
  if (screen.DefFileName == "QH.def") return QyConfigChecks::ValidateQHItems(screen);
  if (screen.DefFileName == "QHC.def") return QyConfigChecks::ValidateQHCItems(screen);
  return QyConfigChecks::ValidateQRItems(screen);
}

// The settings of QR, QH and QHC within their ranges; empty values are not judged.
TEST(ModelSettingsTest, EachItemWithinItsRange) {
  // The bounds themselves are allowed: 29.999 passes for QH item 23, while QHC item 21 already
  // fails at 29.9991. Items a row gives no value, such as 22 and 25 in the first QH row, are
  // expected unpainted.
  const RuleCase kCases[] = {
      {"QR on the bounds", "QR.def",
       {{22, "200"}, {24, "0"}, {26, "-25"}, {27, "125"}, {28, "10"}, {29, "-25"}, {30, "125"}}, true,
       {{22, N}, {24, N}, {26, N}, {27, N}, {28, N}, {29, N}, {30, N}}},
      {"QR outside", "QR2.def",
       {{22, "-0.01"}, {24, "200.01"}, {26, "125.01"}, {27, "-25.01"}, {28, "10.01"}, {29, "126"}, {30, ""}}, false,
       {{22, I}, {24, I}, {26, I}, {27, I}, {28, I}, {29, I}, {30, U}}},
      {"QH on the bounds", "QH.def",
       {{21, "-29.999"}, {23, "29.999"}, {24, "299.99"}, {26, "-299.99"}, {27, "125"}, {30, "-25"}}, true,
       {{21, N}, {22, U}, {23, N}, {24, N}, {25, U}, {26, N}, {27, N}, {30, N}}},
      {"QH outside", "QH.def", {{22, "30"}, {25, "-300"}, {29, "125.01"}}, false, {{22, I}, {25, I}, {29, I}}},
      {"QHC on the bounds", "QHC.def", {{24, "-29.999"}, {25, "299.99"}, {28, "-299.99"}, {29, "125"}, {34, "-25"}},
       true, {{24, N}, {25, N}, {28, N}, {29, N}, {34, N}}},
      {"QHC outside", "QHC.def", {{21, "29.9991"}, {28, "300"}, {33, "-25.01"}}, false, {{21, I}, {28, I}, {33, I}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    ConfigScreen& screen = f.PrepareInstalled(c.model, WithEveryItemUsed(c.model, c.values));
    EXPECT_EQ(RunModelRule(screen), c.valid);
    ExpectColors(screen, c.colors);
  }
}

TEST(ModelSettingsTest, OneLockedItemLeavesTheWholeRuleUnjudged) {
  const struct {
    std::string model;
    std::vector<int> items;
    int locked;
  } kCases[] = {
      {"QR.def", {22, 24, 26, 27, 28, 29, 30}, 28},
      {"QH.def", {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, 21},
      {"QHC.def", {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}, 34},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    CheckFixture f;
    std::map<int, std::string> invalid;
    std::map<int, BoxColors> unjudged;
    // The value 999 is above every upper bound in the range test, so a judged item would show up
    // as a painted box.
    for (int item : c.items) invalid[item] = "999", unjudged[item] = U;
    ConfigScreen& screen = f.PrepareInstalled(c.model, WithEveryItemUsed(c.model, invalid));
    // The lock sits on an inner, the first or the last item in turn. With 34 locked, items 21 to
    // 33 must be unpainted as well, so a rule that painted as it went until it met the lock would
    // fail here.
    ItemBox(screen, c.locked).SetLocked(true);
    EXPECT_TRUE(RunModelRule(screen));
    ExpectColors(screen, unjudged);
  }
}

// QDE: item 18 by the output's code after rounding halves to even, item 15 up to 1.5 times the
// output's limit, item 13 a percentage.
TEST(QdeItemsTest, TheItemsWithinTheRangesOfTheOutput) {
  // The halves tell the rounding modes apart. Under code 5, 0.5 must become 0 and fail, where
  // rounding up would give 1; under code 6, 2.5 must become 2 and pass, where rounding up would
  // give the rejected 3. For item 15, 0-1kHz allows 1.5 x 1000 = 1500, and -1000 passes because
  // there is no lower bound.
  const struct {
    const char* what;
    std::string output;
    std::map<int, std::string> values;
    bool valid;
    std::map<int, BoxColors> colors;
  } kCases[] = {
      {"code 5, 25.5 rounds to 26", "0-5kHz", {{18, "25.5"}}, false, {{18, I}}},
      {"code 5, 24.5 rounds to 24", "0-5kHz", {{18, "24.5"}}, true, {{18, N}}},
      {"code 5, 0.5 rounds to 0", "0-5kHz", {{18, "0.5"}}, false, {{18, I}}},
      {"code 6, 3", "0-10kHz", {{18, "3"}}, false, {{18, I}}},
      {"code 6, 2.5 rounds to 2", "0-10kHz", {{18, "2.5"}}, true, {{18, N}}},
      {"code 0, 255", "0-1Hz", {{18, "255"}}, true, {{18, N}}},
      {"code 4, 255.5 rounds to 256", "0-2kHz", {{18, "255.5"}}, false, {{18, I}}},
      {"beyond 16 bits", "0-2kHz", {{18, "70000"}}, false, {{18, I}}},
      {"15 at 1.5 times the limit", "0-1kHz", {{15, "1500"}, {13, "100"}}, true, {{15, N}, {13, N}}},
      {"15 above, no lower bound", "0-1kHz", {{15, "1500.01"}, {13, "-0.01"}}, false, {{15, I}, {13, I}}},
      {"15 far below", "0-1kHz", {{15, "-1000"}, {13, "0"}}, true, {{15, N}, {13, N}}},
      {"an output not in the list leaves 18 and 15", "0-3kHz", {{18, "999"}, {15, "99999"}, {13, "101"}}, false,
       {{18, U}, {15, U}, {13, I}}},
      {"empty values are not judged", "0-5kHz", {{18, ""}, {15, ""}, {13, ""}}, true, {{18, U}, {15, U}, {13, U}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    std::map<int, std::string> values = c.values;
    // The rule finds the code for item 18 and the limit for item 15 through the output in item 11,
    // so each row needs one.
    values[11] = c.output;
    ConfigScreen& screen = f.PrepareInstalled("QDE.def", Values(values));
    EXPECT_EQ(QyConfigChecks::ValidateQDEItems(screen), c.valid);
    ExpectColors(screen, c.colors);
  }
}

// An output whose code has no range for item 18 leaves it unjudged; the others are judged.
TEST(QdeItemsTest, AnOutputOfAnotherCodeLeavesItem18) {
  CheckFixture f;
  // The list row gives OUT7 the code 7 and the limit 10. Item 15 may therefore reach 1.5 x 10 =
  // 15, and 15.01 fails, while 999 in item 18 goes unjudged.
  ConfigScreen& screen = f.Prepare(
      "QDE.def",
      {ItemLine{.item = "11", .combo = "3", .key = "$I11QDE"}, ValueBoxLine(13), ValueBoxLine(15), ValueBoxLine(18)},
      {"$I11QDE", "7,OUT7,V,10"}, {{11, "OUT7"}, {13, "50"}, {15, "15.01"}, {18, "999"}});
  EXPECT_FALSE(QyConfigChecks::ValidateQDEItems(screen));
  ExpectColors(screen, {{13, N}, {15, I}, {18, U}});
}

TEST(QdeItemsTest, ALockedItemPassesTheRule) {
  CheckFixture f;
  ConfigScreen& screen = f.PrepareInstalled("QDE.def", {{11, "0-5kHz"}, {13, "101"}, {15, "99999"}, {18, "99"}});
  // Items 13 and 15 are out of range too, at 101 and 99999, yet the lock on 18 exempts them as
  // well.
  ItemBox(screen, 18).SetLocked(true);
  EXPECT_TRUE(QyConfigChecks::ValidateQDEItems(screen));
  ExpectColors(screen, {{13, U}, {15, U}, {18, U}});
}

}  // namespace qyconfig_model_checks_test
}  // namespace virdal
