/*
 * Checks how a validation run over a configuration screen judges its items and its linearizer
 * table. CheckFixture prepares a screen from an installed definition file and a list of item
 * values, and ValidateAllItems then leaves its verdict in the return value, the box colours and
 * the progress bar. In most tests a TableChecks object takes the place of the table check,
 * returning a set result and recording its calls and the progress at that moment; one test leaves
 * it out so that the real grid is judged. The last test asks IsLinearizerUsed directly, without a
 * validation run.
 */
#include "items/qyconfig_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_validation.h"
#include "linearizer/linearizer_use.h"
#include "support/check_fixture.h"
#include "support/table_checks_stand_in.h"

namespace virdal {
namespace qyconfig_checks_test {

using test_support::CheckFixture;
using test_support::ExpectColors;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::TableChecks;

// Every rule runs: the tag and a model setting fail together, both are inverted, and the bar
// stands at 10 afterwards.
TEST(ValidateAllItemsTest, OneRunPaintsEveryInvalidItem) {
  CheckFixture f;
  ConfigScreen& screen = f.PrepareInstalled("QH.def", {{10, "3:X1*X2"}, {2, "全角"}, {21, "1"}, {23, "30"}, {19, "0"},
                                                       {20, "1"}});
  TableChecks tables;
  EXPECT_FALSE(QyConfigChecks::ValidateAllItems(screen, tables.Checks()));
  // Items 2 and 23 fail, yet 19, 20 and 21 are still judged and painted normal, so a failure does
  // not end the run. Item 22 was given no value and keeps the unjudged colour.
  ExpectColors(screen, {{2, kInverted}, {21, kNormal}, {22, kUnjudged}, {23, kInverted}, {19, kNormal}, {20, kNormal}});
  EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 10);
  EXPECT_TRUE(tables.Calls.empty()) << "no linearizer in use";

  // The same screen is used again, so the boxes inverted by the first run must return to normal.
  // For item 23 the value 30 fails and 29 passes.
  screen.Image.SetValue(1, 2, "TAG");
  screen.Image.SetValue(1, 23, "29");
  EXPECT_TRUE(QyConfigChecks::ValidateAllItems(screen, tables.Checks()));
  ExpectColors(screen, {{2, kNormal}, {23, kNormal}});
}

// Every installed first-generation model with 99999 in each value box from item 13 on: exactly the
// boxes its rules judge are inverted.
TEST(ValidateAllItemsTest, OnEveryInstalledModelTheRulesInvertTheBoxesTheyJudge) {
  // Items 19 and 20 appear in every expected list below; kVoltage adds items 14 and 15 for the
  // models that share that list.
  const std::vector<int> kFineAdjust = {19, 20};
  const std::vector<int> kVoltage = {14, 15, 19, 20};
  const struct {
    std::string model;
    std::vector<int> inverted;
  } kCases[] = {
      {"QK.def", kFineAdjust},
      {"QW.def", kFineAdjust},
      {"QLB.def", kFineAdjust},
      {"QN.def", kVoltage},
      {"QHY.def", kVoltage},
      {"QHY1.def", kFineAdjust},
      {"QHW.def", {14, 15, 19, 20, 24, 27, 28, 29, 30}},
      {"QHW1.def", {14, 15, 19, 20, 24, 25, 27, 28, 29, 30}},
      {"QHW2.def", {14, 15, 19, 20, 24, 25, 26, 27, 28, 29, 30}},
      {"QHW3.def", {14, 15, 19, 20, 24, 26, 27, 28, 29, 30}},
      {"QHW4.def", {14, 15, 19, 20, 24, 26, 27, 28, 29, 30}},
      {"QHW6.def", {14, 15, 19, 20, 24, 25, 27, 28, 29, 30}},
      {"QHWZ1.def", {14, 15, 19, 20, 24, 25, 27, 28, 29, 30}},
      {"QHWZ2.def", {14, 15, 19, 20, 24, 25, 26, 27, 28, 29, 30}},
      {"QH.def", {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
      {"QHC.def", {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}},
      {"QR.def", {19, 20, 22, 24, 26, 27, 28, 29, 30}},
      {"QR2.def", {19, 20, 22, 24, 26, 27, 28, 29, 30}},
      {"QR2E.def", {19, 20, 22, 24, 26, 27, 28, 29, 30}},
      {"QDE.def", {13, 19, 20}},
      {"QG.def", kFineAdjust},
      {"10QKU.def", kFineAdjust},
      {"QZ.def", kFineAdjust},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    CheckFixture f;
    // Choosing a filter keeps the filter items from being locked. Where item 23 has a text box, as
    // on QH.def, the loop below overwrites this text with 99999, and 23 is then among the inverted
    // items.
    ConfigScreen& screen = f.PrepareInstalled(c.model, {{23, "1:DIGITAL FILTER"}});
    for (int item = 13; item < 100; ++item)
      if (ItemTextIndexByNumber(screen, 1, item) >= 0) screen.Image.SetValue(1, item, "99999");
    TableChecks tables;
    EXPECT_FALSE(QyConfigChecks::ValidateAllItems(screen, tables.Checks()));
    std::vector<int> inverted;
    // The scan begins at 0 rather than 13, so an unexpected inverted box among the earlier items,
    // such as the tag, fails the case too. It runs upwards, so the expected lists must be in
    // ascending order.
    for (int item = 0; item < 100; ++item) {
      const int box = ItemTextIndexByNumber(screen, 1, item);
      if (box >= 0 && test_support::ColorsOf(screen, box) == kInverted) inverted.push_back(item);
    }
    EXPECT_EQ(inverted, c.inverted);
  }
}

// The table of a linearizer in use, or of a model whose linearizer tab flag is "True", is checked:
// 100 points on the three 100-point models, 16 elsewhere; its outcome is the run's. The installed
// models, with the other rules passing.
TEST(ValidateAllItemsTest, TheLinearizerTableInUseIsChecked) {
  // An empty calls list means the table must not be checked. The QG.def and QHY1.def rows have
  // their option OFF and still expect a call, because the tab flag alone is enough.
  const struct {
    const char* what;
    std::string model;
    CheckFixture::Values values;
    std::vector<std::string> calls;
  } kCases[] = {
      {"no linearizer", "QK.def", {}, {}},
      {"16 points off", "QDE.def", {{10, "OFF"}}, {}},
      {"16 points on", "QDE.def", {{10, "ON"}}, {"CheckLinearizerTable16"}},
      {"QLB's linearizer type", "QLB.def", {{10, "FX: Linearizer"}}, {"CheckLinearizerTable16"}},
      {"the tab flag", "QG.def", {{10, "OFF"}}, {"CheckLinearizerTable16"}},
      {"100 points on", "QHWZ2.def", {{11, "ON"}, {23, "0:NO FILTER"}}, {"CheckLinearizerTable"}},
      {"100 points by the flag", "QHY1.def", {{11, "OFF"}}, {"CheckLinearizerTable"}},
      {"QHY always", "QHY.def", {}, {"CheckLinearizerTable16"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const bool table_valid : {true, false}) {
      CheckFixture f;
      // These values satisfy the other rules, so the table's result alone decides the run. The
      // case's own items are added behind them.
      CheckFixture::Values values = {{14, "0"}, {15, "0"}, {19, "0"}, {20, "1"}};
      values.insert(values.end(), c.values.begin(), c.values.end());
      ConfigScreen& screen = f.PrepareInstalled(c.model, values);
      TableChecks tables;
      tables.Result = table_valid;
      // A refused table may fail only a run that checks it: with table_valid false, "no
      // linearizer" still expects true, while "QHY always" expects false.
      EXPECT_EQ(QyConfigChecks::ValidateAllItems(screen, tables.Checks()), table_valid || c.calls.empty());
      EXPECT_EQ(tables.Calls, c.calls);
      // The bar reads 5 during the table check, whereas a finished run leaves it at 10.
      for (double progress : tables.ProgressSeen) EXPECT_EQ(progress, 5) << "the table is checked among the rules";
    }
  }
}

// The table in use is judged by the program's own check of the grid: a value out of its limits
// fails the run and is inverted, the same table within them passes.
TEST(ValidateAllItemsTest, TheTableInUseIsJudgedInTheGrid) {
  // The two values lie on either side of the upper limit: 299.99 is accepted and 300 is refused.
  for (const char* x1 : {"299.99", "300"}) {
    SCOPED_TRACE(x1);
    CheckFixture f;
    ConfigScreen& screen = f.PrepareInstalled("QHY.def", {{2, "TAG"}, {14, "0"}, {15, "0"}, {19, "0"}, {20, "1"}});
    auto& grid = screen.Get<Grid>("LnrFlexGrid");
    grid.SetTextMatrix(1, 1, x1);
    const bool valid = std::string(x1) == "299.99";
    // With no second argument the program's own table check runs on the grid filled above.
    EXPECT_EQ(QyConfigChecks::ValidateAllItems(screen), valid);
    // The desktop colour marks a refused cell. Comparing with !valid also requires that an
    // accepted cell does not have it.
    EXPECT_EQ(grid.CellBackColor(1, 1) == SysColor::kDesktop, !valid);
    EXPECT_EQ(grid.TextMatrix(1, 1), x1);
    // All item boxes stay normal in both runs, so the failure with 300 can come only from the
    // grid.
    ExpectColors(screen, {{2, kNormal}, {14, kNormal}, {15, kNormal}, {19, kNormal}, {20, kNormal}});
  }
}

TEST(LinearizerUseTest, TheOptionsAndTheModelsSayWhetherTheLinearizerIsUsed) {
  const struct {
    const char* what;
    std::string model;
    const char* chosen_group;
    std::string input_type;
    bool used;
  } kCases[] = {
      {"100 points on", "QK.def", "Opt_Lnr", "", true},
      {"16 points on", "QK.def", "Opt_Table", "", true},
      {"both off", "QK.def", "", "", false},
      {"QHY", "QHY.def", "", "", true},
      {"QLB, linearizer type", "QLB.def", "", "FX: Linearizer", true},
      {"QLB, the other spelling", "QLB.def", "", "Fx:linearizer", true},
      {"QLB, another type", "QLB.def", "", "TC K", false},
      {"QLB, another case", "QLB.def", "", "fx: linearizer", false},
      {"a linearizer type on another model", "QK.def", "", "FX: Linearizer", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    ConfigScreen& screen = f.PrepareInstalled(c.model, {});
    // Button 1 of a group turns its linearizer on and button 0 turns it off. Both groups are set
    // each time, so an empty chosen_group leaves both off and the result rests on the model and
    // its input type.
    for (const char* group : {"Opt_Lnr", "Opt_Table"})
      screen.Get<OptionButton>(group, std::string(group) == c.chosen_group ? 1 : 0).SetValue(true);
    // The type counts only on QLB.def and only in its exact letter case: "Fx:linearizer" is
    // accepted there, "fx: linearizer" is not, and "FX: Linearizer" on QK.def has no effect.
    screen.Image.SetValue(1, 10, c.input_type);
    EXPECT_EQ(IsLinearizerUsed(screen), c.used);
  }
}

}  // namespace qyconfig_checks_test
}  // namespace virdal
