// The CHECK rules of the third-generation screen on the installed definition files of its models:
// the fine adjustment pair, each model's own items with their bounds and further tests, and the
// whole run with the tag and the linearizer table.

#include "items/third_generation_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/tab_flags.h"
#include "items/item_validation.h"
#include "linearizer/linearizer_grid.h"
#include "support/check_fixture.h"
#include "support/installed_program.h"
#include "support/table_checks_stand_in.h"

namespace virdal {
namespace third_generation_checks_test {

using test_support::BoxColors;
using test_support::CheckFixture;
using test_support::ExpectColors;
using test_support::InstalledProgram;
using test_support::ItemBox;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::TableChecks;

constexpr ScreenId kScreen = ScreenId::QyConfig_V3;
constexpr int kLinearizerTab = 4;

// The program on the installed model list, the model chosen with the values stored and every value
// box marked unjudged.
ConfigScreen& Prepare(InstalledProgram& program, const std::string& model, const CheckFixture::Values& values) {
  ConfigScreen& screen = program.Choose(model);
  EXPECT_EQ(screen.id(), kScreen);
  return CheckFixture::Prepared(screen, values);
}

// One run of a rule: the model, the stored values (a list item's display name among them), whether
// the rule passes, and the value boxes it inverts; every other value box with a value is normal,
// except those the rule leaves unjudged.
struct RuleCase {
  const char* what;
  std::string model;
  CheckFixture::Values values;
  bool valid;
  std::set<int> inverted;
  std::set<int> unjudged = {};
};

void ExpectPainted(const ConfigScreen& screen, const RuleCase& c) {
  std::map<int, BoxColors> expected;
  for (const auto& [item, value] : c.values) {
    if (ItemTextIndexByNumber(screen, 1, item) < 0) continue;
    if (c.inverted.contains(item))
      expected[item] = kInverted;
    else
      expected[item] = value.empty() || c.unjudged.contains(item) ? kUnjudged : kNormal;
  }
  ExpectColors(screen, expected);
}

void RunCases(bool (*rule)(ScreenState&), std::initializer_list<RuleCase> cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ": " + c.what);
    InstalledProgram program;
    ConfigScreen& screen = Prepare(program, c.model, c.values);
    EXPECT_EQ(rule(screen), c.valid);
    ExpectPainted(screen, c);
  }
}

void RunModelItemCases(std::initializer_list<RuleCase> cases) {
  RunCases(ThirdGenerationChecks::ValidateModelOwnItems, cases);
}

// Items 19 and 20 within -320 to 320 in either order; a model without them passes.
TEST(ThirdGenerationPairTest, FineZeroAndSpanWithinTheLimitsInEitherOrder) {
  RunCases(ThirdGenerationChecks::ValidateModelItemPair,
           {
               {"on the limits", "QKD2.def", {{19, "-320"}, {20, "320"}}, true, {}},
               {"the span below the zero", "QKD2.def", {{19, "5"}, {20, "-5"}}, true, {}},
               {"the zero beyond", "QKD2.def", {{19, "-320.01"}, {20, "0"}}, false, {19}},
               {"the span beyond", "QEDL2.def", {{19, "0"}, {20, "320.01"}}, false, {20}},
               {"an empty span fails unpainted", "QKD2.def", {{19, "5"}, {20, ""}}, false, {}, {19}},
               {"an empty zero fails unpainted", "QEKD2.def", {{19, ""}, {20, "5"}}, false, {}, {20}},
               {"a model without the pair", "QDE2.def", {{14, "5"}}, true, {}, {14}},
           });
}

TEST(ThirdGenerationPairTest, ALockedBoxPassesUnpainted) {
  InstalledProgram program;
  ConfigScreen& screen = Prepare(program, "QKD2.def", {{19, "999"}, {20, ""}});
  ItemBox(screen, 19).SetLocked(true);
  EXPECT_TRUE(ThirdGenerationChecks::ValidateModelItemPair(screen));
  ExpectColors(screen, {{19, kUnjudged}, {20, kUnjudged}});
}

// Bounds that are multiples of the chosen output's limit L (item 11), or of item 13's input range.
TEST(ThirdGenerationModelItemsTest, ScalesWithinMultiplesOfTheChosenLimits) {
  RunModelItemCases({
      {"14 at 3.2 x L", "QDE2.def", {{11, "0-10Hz"}, {14, "32"}}, true, {}},
      {"14 beyond 3.2 x L", "QDE2.def", {{11, "0-10Hz"}, {14, "32.1"}}, false, {14}},
      {"15 equal to 14", "QDE2.def", {{11, "0-10Hz"}, {14, "20"}, {15, "20"}}, false, {15}},
      {"15 above an empty 14", "QDE2.def", {{11, "0-10Hz"}, {14, ""}, {15, "5"}}, true, {}},
      {"15 below zero", "QDE2.def", {{11, "0-10Hz"}, {14, "-1"}, {15, "-0.5"}}, false, {14, 15}},
      {"14 at -3.2 x L", "QKD2.def", {{11, "0-10Hz"}, {14, "-32"}, {15, "32"}}, true, {}},
      {"14 beyond -3.2 x L", "QKD2.def", {{11, "0-10Hz"}, {14, "-32.1"}, {15, "0"}}, false, {14}},
      {"13 below zero", "QKD2.def", {{11, "0-10Hz"}, {13, "-1"}}, false, {13}},
      {"13 at 3.2 x L", "QKD2.def", {{11, "0-1Hz"}, {13, "3.2"}}, true, {}},
      {"12 at 2 x L", "QEDL2.def", {{11, "4-20mA"}, {12, "40"}, {13, "40.01"}}, false, {13}},
      {"12 below zero", "QEDL2.def", {{11, "0-16mA"}, {12, "-0.01"}, {13, "32"}}, false, {12}},
      {"12 and 13 at -2 x L and 2 x L", "QEKD2.def", {{11, "-1-+1V"}, {12, "-2"}, {13, "2"}}, true, {}},
      {"13 beyond 2 x L", "QEKD2.def", {{11, "-1-+1V"}, {12, "-2.01"}, {13, "2.01"}}, false, {12, 13}},
      {"15 at 0.003 x L", "QHK2.def", {{11, "0-1kHz"}, {15, "3"}}, true, {}},
      {"15 below 0.003 x L", "QHK2.def", {{11, "0-1kHz"}, {15, "2.99"}}, false, {15}},
      {"15 at L", "QHK2.def", {{11, "0-1kHz"}, {15, "1000"}}, true, {}},
      {"15 above L", "QHK2.def", {{11, "0-1kHz"}, {15, "1000.01"}}, false, {15}},
      {"12 at 3.2 x L", "QHK2.def", {{11, "0-1kHz"}, {12, "3200"}}, true, {}},
      {"14 at 3.2 x the input range", "QHK2.def", {{11, "0-1kHz"}, {13, "0-30Hz"}, {14, "96"}}, true, {}},
      {"14 beyond 3.2 x the input range", "QHK2.def", {{11, "0-1kHz"}, {13, "0-30Hz"}, {14, "96.1"}}, false, {14}},
  });
}

// Item 18, rounded half to even, within the range of the output's code: "0" to "4" 1 to 255, "5"
// 1 to 25, "6" 1 to 2, "7" 1 only.
TEST(ThirdGenerationModelItemsTest, PulseWidthWithinTheRangeOfTheOutputCode) {
  RunModelItemCases({
      {"code 7, 1", "QDE2.def", {{11, "0-20kHz"}, {18, "1"}}, true, {}},
      {"code 7, 2", "QDE2.def", {{11, "0-20kHz"}, {18, "2"}}, false, {18}},
      {"code 6, 2", "QDE2.def", {{11, "0-10kHz"}, {18, "2"}}, true, {}},
      {"code 6, 3", "QDE2.def", {{11, "0-10kHz"}, {18, "3"}}, false, {18}},
      {"code 5, 25.5 rounds to 26", "QDE2.def", {{11, "0-5kHz"}, {18, "25.5"}}, false, {18}},
      {"code 5, 24.5 rounds to 24", "QKD2.def", {{11, "0-5kHz"}, {18, "24.5"}}, true, {}},
      {"code 0, 0.5 rounds to 0", "QDE2.def", {{11, "0-1Hz"}, {18, "0.5"}}, false, {18}},
      {"code 4, 255", "QHK2.def", {{11, "0-2kHz"}, {18, "255"}}, true, {}},
      {"code 4, beyond 16 bits", "QHK2.def", {{11, "0-2kHz"}, {18, "70000"}}, false, {18}},
      {"code 7 on QHK2", "QHK2.def", {{11, "0-20kHz"}, {18, "2"}}, false, {18}},
  });
}

// QEDL2 and QEKD2 take only numbers as whole texts; the other models read a text's leading number,
// 0 when it has none.
TEST(ThirdGenerationModelItemsTest, NumbersAsWholeTextsOnTheTwoScaleModels) {
  RunModelItemCases({
      {"12abc", "QEDL2.def", {{22, "12abc"}}, false, {22}},
      {"105", "QEDL2.def", {{22, "105"}}, true, {}},
      {"105.1", "QEDL2.def", {{22, "105.1"}}, false, {22}},
      {"blanks around a number", "QEDL2.def", {{11, "4-20mA"}, {12, " 40 "}, {23, "1e1"}}, true, {}},
      {"a unit after the number", "QEKD2.def", {{11, "-1-+1V"}, {13, "1V"}, {19, "-5"}, {20, "95"}}, false, {13}},
      {"no number reads as 0", "QDK2.def", {{4, "abc"}, {6, "abc"}}, false, {4, 6}},
      {"a unit after the number elsewhere", "QDE2.def", {{13, "12%"}}, true, {}},
  });
}

// Fixed ranges, and the further tests between items: 15 above 14, 08 above 09 + 10.
TEST(ThirdGenerationModelItemsTest, FixedRangesAndTheTestsBetweenItems) {
  RunModelItemCases({
      {"08 not above 09 + 10", "QWX2.def", {{8, "10"}, {9, "4"}, {10, "6"}}, false, {8}},
      {"08 above 09 + 10", "QWX2.def", {{8, "10"}, {9, "4"}, {10, "5"}}, true, {}},
      {"08 beyond 30", "QWX2.def", {{8, "31"}}, false, {8}},
      {"08 above empty 09 and 10", "QWX2.def", {{8, "1"}, {9, ""}, {10, ""}}, true, {}},
      {"09 and 10 beyond 10, 26 below 0.1", "QWX2.def", {{9, "10.01"}, {10, "-1"}, {26, "0.09"}}, false, {9, 10, 26}},
      {"06 at 0.5, 07 at 0.01", "QDK2.def", {{6, "0.5"}, {7, "0.01"}}, true, {}},
      {"06 at 0.49", "QDK2.def", {{6, "0.49"}}, false, {6}},
      {"04 and 05 from 1 to 1000000", "QDK2.def", {{4, "1"}, {5, "1000000.01"}}, false, {5}},
      {"08 at 100", "QDZ3.def", {{8, "100"}, {5, "1000000"}}, true, {}},
      {"08 beyond 100", "QDZ3.def", {{8, "100.01"}, {7, "0.49"}}, false, {7, 8}},
      {"15 not above 14", "QKJ2.def", {{14, "-5"}, {15, "-5"}}, false, {15}},
      {"the counters' limits", "QKJ2.def", {{14, "-99999999"}, {15, "99999999"}}, true, {}},
      {"14 below zero, 23 not judged", "QDJ2.def", {{14, "-1"}, {15, "5"}, {23, "999"}}, false, {14}, {23}},
      {"alarm items", "QDE2.def", {{22, "-15.01"}, {23, "20"}, {24, "1.99"}}, false, {22, 24}},
  });
}

// A choice that is in no row of its table leaves the items whose bounds need it unjudged.
TEST(ThirdGenerationModelItemsTest, AnUnknownChoiceLeavesTheItemsThatNeedItUnjudged) {
  RunModelItemCases({
      {"unknown output",
       "QDE2.def",
       {{11, "0-3Hz"}, {18, "999"}, {14, "999"}, {15, "999"}, {13, "116"}},
       false,
       {13},
       {18, 14, 15}},
      {"unknown input range",
       "QHK2.def",
       {{11, "0-1kHz"}, {13, "0-31Hz"}, {14, "999999"}, {15, "1001"}},
       false,
       {15},
       {14}},
      {"no output, the rest valid", "QEKD2.def", {{11, ""}, {12, "99"}, {22, "100"}}, true, {}, {12}},
      {"unknown output, the pulse width unjudged", "QHK2.def", {{11, "0-3Hz"}, {18, "0"}}, true, {}, {18}},
  });
}

// The model rules judge a locked box like any other.
TEST(ThirdGenerationModelItemsTest, ALockedItemWithAValueIsJudged) {
  InstalledProgram program;
  ConfigScreen& screen = Prepare(program, "QDE2.def", {{11, "0-10Hz"}, {14, "40"}});
  ItemBox(screen, 14).SetLocked(true);
  EXPECT_FALSE(ThirdGenerationChecks::ValidateModelOwnItems(screen));
  ExpectColors(screen, {{14, kInverted}});
}

// One run paints every invalid item with the bar at 5 while the rules run and at 10 afterwards, and
// checks the table of a model whose linearization is on.
TEST(ThirdGenerationValidateModelItemsTest, EveryStepRunsAndEveryInvalidItemIsPainted) {
  InstalledProgram program;
  ConfigScreen& screen =
      Prepare(program, "QKD2.def", {{10, "ON"}, {2, "全角"}, {11, "0-10Hz"}, {14, "33"}, {19, "400"}, {20, "0"}});
  TableChecks tables;
  tables.Result = false;
  EXPECT_FALSE(ThirdGenerationChecks::ValidateModelItems(screen, tables.Checks()));
  ExpectColors(screen, {{2, kInverted}, {14, kInverted}, {19, kInverted}, {20, kNormal}});
  EXPECT_EQ(tables.Calls, std::vector<std::string>{"CheckLinearizerTable"});
  EXPECT_EQ(tables.ProgressSeen, std::vector<double>{5});
  EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 10);

  for (const auto& [item, value] : CheckFixture::Values{{2, "TAG"}, {14, "32"}, {19, "-320"}})
    screen.Image.SetValue(1, item, value);
  tables.Result = true;
  EXPECT_TRUE(ThirdGenerationChecks::ValidateModelItems(screen, tables.Checks()));
  ExpectColors(screen, {{2, kNormal}, {14, kNormal}, {19, kNormal}});
}

// The table is checked only when the model has the linearizer tab (flag 4 "True") and the
// linearization is on; its failure fails the run.
TEST(ThirdGenerationValidateModelItemsTest, TheTableIsCheckedWhenTheTabFlagAndTheOptionAreOn) {
  const struct {
    const char* option;
    bool flag;
    bool checked;
  } kCases[] = {{"ON", true, true}, {"OFF", true, false}, {"ON", false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.option) + (c.flag ? ", flag True" : ", flag False"));
    InstalledProgram program;
    ConfigScreen& screen = Prepare(program, "QDE2.def", {{10, c.option}, {2, "TAG"}});
    SetTabFlag(screen, kLinearizerTab, c.flag);
    TableChecks tables;
    tables.Result = false;
    EXPECT_EQ(ThirdGenerationChecks::ValidateModelItems(screen, tables.Checks()), !c.checked);
    EXPECT_EQ(tables.Calls.size(), c.checked ? 1u : 0u);
  }
}

// The program's own table check judges the 16 points of a model whose linearization is on: a Y
// beyond 115 % fails the run and inverts its cell.
TEST(ThirdGenerationValidateModelItemsTest, TheProgramsTableCheckJudgesTheSixteenPoints) {
  const struct {
    const char* y3;
    bool valid;
  } kCases[] = {{"115", true}, {"115.01", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.y3);
    InstalledProgram program;
    ConfigScreen& screen =
        Prepare(program, "QWX2.def",
                {{11, "ON"}, {2, "TAG"}, {60, "0"}, {61, "0"}, {62, "50"}, {63, "50"}, {64, "100"}, {65, c.y3}});
    EXPECT_EQ(ThirdGenerationChecks::ValidateModelItems(screen), c.valid);
    EXPECT_EQ(CellIsInverted(screen.Get<Grid>("LnrFlexGrid"), {3, 2}), !c.valid);
  }
}

// A model the rules do not name gets the tag, the pair and the table check only.
TEST(ThirdGenerationValidateModelItemsTest, AModelWithoutARuleGetsTheTagThePairAndTheTable) {
  using test_support::ItemLine;
  using test_support::ValueBoxLine;
  const std::vector<ItemLine> kLines = {
      {.item = "02", .text_box = "1"},
      {.item = "10", .key = "$I10", .frame = "4", .last_button = "1", .default_option = "0", .read_only = "N"},
      ValueBoxLine(14),
      ValueBoxLine(19),
      ValueBoxLine(20)};
  const std::vector<std::string> kSections = {"$I10", "0,OFF,,,,,Y,,", "1,ON,,,,,Y,,", "$SSTab",
                                              "True,True,True,True,True,True,True"};
  CheckFixture f;
  ConfigScreen& screen =
      f.Prepare("Q3X.def", kLines, kSections, {{10, "ON"}, {2, "全角"}, {14, "1e9"}, {19, "400"}, {20, "0"}}, kScreen);
  TableChecks tables;
  EXPECT_FALSE(ThirdGenerationChecks::ValidateModelItems(screen, tables.Checks()));
  ExpectColors(screen, {{2, kInverted}, {14, kUnjudged}, {19, kInverted}, {20, kNormal}});
  EXPECT_EQ(tables.Calls, std::vector<std::string>{"CheckLinearizerTable"});
}

// Every installed model with 1e9 in each value box of a setting: exactly the boxes its rules judge
// are inverted, and the others keep their colours.
TEST(ThirdGenerationValidateModelItemsTest, OnEveryInstalledModelTheRulesInvertTheBoxesTheyJudge) {
  const struct {
    std::string model;
    CheckFixture::Values choices;
    std::set<int> inverted;
  } kCases[] = {
      {"QDE2.def", {{11, "0-1kHz"}}, {22, 23, 24, 18, 14, 15, 13}},
      {"QKD2.def", {{11, "0-1kHz"}}, {22, 23, 24, 18, 14, 15, 13, 19, 20}},
      {"QEDL2.def", {{11, "0-5V"}}, {22, 23, 24, 12, 13, 19, 20}},
      {"QEKD2.def", {{11, "-5-+5mA"}}, {22, 23, 24, 12, 13, 19, 20}},
      {"QKJ2.def", {}, {22, 23, 24, 14, 15}},
      {"QDJ2.def", {}, {22, 24, 14, 15}},
      {"QWX2.def", {}, {22, 23, 24, 26, 12, 13, 9, 10, 8}},
      {"QHK2.def", {{11, "0-1kHz"}, {13, "0-1kHz"}}, {18, 12, 15, 14}},
      {"QDK2.def", {}, {4, 5, 6, 7}},
      {"QDZ3.def", {}, {5, 6, 7, 8}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    InstalledProgram program;
    ConfigScreen& screen = Prepare(program, c.model, c.choices);
    screen.Image.SetValue(1, 2, "TAG");
    std::map<int, BoxColors> expected;
    for (int item = 3; item < 100; ++item)
      if (ItemTextIndexByNumber(screen, 1, item) >= 0) {
        screen.Image.SetValue(1, item, "1e9");
        expected[item] = c.inverted.contains(item) ? kInverted : kUnjudged;
      }
    for (int item : c.inverted) EXPECT_TRUE(expected.contains(item)) << "item " << item << " has a value box";
    TableChecks tables;
    EXPECT_FALSE(ThirdGenerationChecks::ValidateModelItems(screen, tables.Checks()));
    ExpectColors(screen, expected);
  }
}

}  // namespace third_generation_checks_test
}  // namespace virdal
