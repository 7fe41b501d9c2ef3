#include "items/qyconfig_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linearizer/linearizer_use.h"
#include "support/check_fixture.h"

namespace virdal {
namespace {

using test_support::CheckFixture;
using test_support::ExpectColors;
using test_support::ItemLine;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::ValueBoxLine;

// Stands in for the linearizer table checks: records which one ran, with the progress bar as it
// stood, and reports `Result`.
struct TableChecks {
  std::vector<std::string> Calls;
  std::vector<double> ProgressSeen;
  bool Result = true;

  LinearizerTableChecks Checks() { return {Recorder("CheckLinearizerTable16"), Recorder("CheckLinearizerTable")}; }

 private:
  LinearizerTableCheck Recorder(const char* name) {
    return [this, name](ScreenState& screen) {
      Calls.push_back(name);
      ProgressSeen.push_back(screen.form().Get<ProgressBar>("ProgressBar").Value());
      return Result;
    };
  }
};

std::vector<std::string> TabFlags(const std::string& linearizer_flag) {
  return {"$SSTab", "True,True,True," + linearizer_flag + ",True,True,True"};
}

const ItemLine kTagLine = ValueBoxLine(2);
const ItemLine kTableOptionLine = {.item = "10", .key = "$I10", .frame = "4"};
const ItemLine kLinearizationLine = {.item = "11", .key = "$I11", .frame = "2"};

std::vector<std::string> OptionSections(const std::string& linearizer_flag) {
  std::vector<std::string> lines = {"$I10", "0,OFF", "1,ON", "$I11", "$I11Title", "L,,,,,,,,,", "$I11Body",
                                    ",0", ",1", ",", ",", ","};
  for (const std::string& line : TabFlags(linearizer_flag)) lines.push_back(line);
  return lines;
}

// Every rule runs: the tag and a model setting fail together, both are inverted, and the bar
// stands at 10 afterwards.
TEST(ValidateAllItemsTest, OneRunPaintsEveryInvalidItem) {
  CheckFixture f;
  std::vector<ItemLine> lines = test_support::ValueBoxLines({21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
  lines.push_back(kTagLine);
  ConfigScreen& screen = f.Prepare("QH.def", lines, TabFlags("False"), {{2, "全角"}, {21, "1"}, {23, "30"}});
  TableChecks tables;
  EXPECT_FALSE(QyConfigChecks::ValidateAllItems(screen, tables.Checks()));
  ExpectColors(screen, {{2, kInverted}, {21, kNormal}, {22, kUnjudged}, {23, kInverted}});
  EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 10);
  EXPECT_TRUE(tables.Calls.empty()) << "no linearizer in use";

  screen.Image.SetValue(1, 2, "TAG");
  screen.Image.SetValue(1, 23, "29");
  EXPECT_TRUE(QyConfigChecks::ValidateAllItems(screen, tables.Checks()));
  ExpectColors(screen, {{2, kNormal}, {23, kNormal}});
}

// The table of a linearizer in use, or of a model whose linearizer tab flag is "True", is checked:
// 100 points on the three 100-point models, 16 elsewhere; its outcome is the run's.
TEST(ValidateAllItemsTest, TheLinearizerTableInUseIsChecked) {
  const struct {
    const char* what;
    std::string model;
    std::string flag;
    std::vector<std::pair<int, std::string>> values;
    std::vector<std::string> calls;
  } kCases[] = {
      {"no linearizer", "QK.def", "False", {{10, "OFF"}}, {}},
      {"the tab flag", "QK.def", "True", {}, {"CheckLinearizerTable16"}},
      {"16 points on", "QDE.def", "False", {{10, "ON"}}, {"CheckLinearizerTable16"}},
      {"100 points on", "QHWZ2.def", "False", {{11, "1"}}, {"CheckLinearizerTable"}},
      {"100 points by the flag", "QHY1.def", "True", {{11, "0"}}, {"CheckLinearizerTable"}},
      {"QHY always", "QHY.def", "False", {}, {"CheckLinearizerTable16"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const bool table_valid : {true, false}) {
      CheckFixture f;
      ConfigScreen& screen =
          f.Prepare(c.model, {kTableOptionLine, kLinearizationLine}, OptionSections(c.flag), c.values);
      TableChecks tables;
      tables.Result = table_valid;
      EXPECT_EQ(QyConfigChecks::ValidateAllItems(screen, tables.Checks()), table_valid || c.calls.empty());
      EXPECT_EQ(tables.Calls, c.calls);
      for (double progress : tables.ProgressSeen) EXPECT_EQ(progress, 5) << "the table is checked among the rules";
    }
  }
}

// Until the grid checks exist, a table in use never passes: the check is recorded and fails.
TEST(ValidateAllItemsTest, AnUncheckedTableFails) {
  CheckFixture f;
  ConfigScreen& screen = f.Prepare("QHY.def", {kTagLine}, TabFlags("True"), {{2, "TAG"}});
  EXPECT_FALSE(QyConfigChecks::ValidateAllItems(screen));
  EXPECT_EQ(screen.ServiceCalls.back(), "CheckLinearizerTable16");
  ExpectColors(screen, {{2, kNormal}});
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
    ConfigScreen& screen = f.Prepare(c.model, {}, {}, {});
    for (const char* group : {"Opt_Lnr", "Opt_Table"})
      screen.Get<OptionButton>(group, std::string(group) == c.chosen_group ? 1 : 0).SetValue(true);
    screen.Image.SetValue(1, 10, c.input_type);
    EXPECT_EQ(IsLinearizerUsed(screen), c.used);
  }
}

}  // namespace
}  // namespace virdal
