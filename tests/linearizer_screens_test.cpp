#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/linearizer_fixture.h"
#include "support/open_fixture.h"

namespace virdal {
namespace linearizer_screens_test {

using test_support::ConfigLines;
using test_support::OpenFixture;
using test_support::ScreenName;
using test_support::WriteCp932File;

const Grid& GridOf(const ConfigScreen& screen) { return screen.Get<Grid>("LnrFlexGrid"); }

// Choosing a 100-point first-series model whose linearizer tab is on shows the empty 100-point
// table: its headers and the labels "01" to "100".
TEST(LinearizerScreensTest, AHundredPointFirstSeriesModelShowsItsTable) {
  OpenFixture f;
  f.WriteDefinition("QHY1.def", {"$Data", "$SSTab", "True,True,True,True,True,True,True", "$End"});
  ConfigScreen& screen = f.StartOn("QHY1.def");
  const Grid& grid = GridOf(screen);
  EXPECT_EQ(grid.Rows(), 101);
  EXPECT_EQ(grid.TextMatrix(0, 0), "k");
  EXPECT_EQ(grid.TextMatrix(0, 1), "X(k)");
  EXPECT_EQ(grid.TextMatrix(0, 2), "Y(k)");
  EXPECT_EQ(grid.TextMatrix(1, 0), "01");
  EXPECT_EQ(grid.TextMatrix(100, 0), "100");
  EXPECT_EQ(grid.TextMatrix(100, 2), "");
}

// The fourth and fifth generations start with the grid their design gives.
TEST(LinearizerScreensTest, TheFourthAndFifthGenerationsGridsHave33RowsAtDesign) {
  for (const ScreenId id : {ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5}) {
    test_support::ShellFixture f;
    f.Start();
    EXPECT_EQ(GridOf(f.Screen(id)).Rows(), 33) << ScreenName(id);
  }
}

// OPEN shows the opened table in the grid, on each screen by its own rule.
TEST(LinearizerScreensTest, OpenShowsTheOpenedTable) {
  const struct {
    ScreenId screen;
    const char* def_file;
    std::vector<std::string> definition;  // empty: the fixture's own
    std::vector<std::string> records;
    std::vector<std::string> table_section;
    int row;
    int col;
    const char* shown;
    const char* label;  // nullptr: the screen's fill writes none
  } cases[] = {
      {ScreenId::QyConfig,
       "QHY1.def",
       {"$Data", "$SSTab", "True,True,True,True", "$End"},
       {"\"3\",\"0\",\"40.5%\""},
       {},
       51,
       1,
       "40.5",
       "51"},
      {ScreenId::QyConfig,
       "QHY.def",
       {"$Data", "$SSTab", "True,True,True,True", "$End"},
       {"\"1\",\"91\",\"9\""},
       {},
       16,
       2,
       "9",
       "16"},
      {ScreenId::UnivConfig, "Univ.def", {}, {"\"2\",\"1\",\"12.50%\""}, {}, 1, 2, "12.50", nullptr},
      {ScreenId::g2QyConfig_V2,
       "G2YPA2.def",
       {"$Data", "$SSTab", "True,True,True,True", "$End"},
       {"\"2\",\"0\",\"3\""},
       {"$TableSize", "\"5\",\"0\",\"12\""},
       1,
       1,
       "3",
       "01"},
      {ScreenId::g2QyConfig_V4, "K4H.def", {}, {"\"2\",\"31\",\"7%\""}, {}, 16, 2, "7%", "16"},
      {ScreenId::g2QyConfig_V5, "K5H.def", {}, {"\"3\",\"0\",\"8\""}, {}, 51, 1, "8", "51"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen) + " " + c.def_file);
    OpenFixture f;
    if (!c.definition.empty()) f.WriteDefinition(c.def_file, c.definition);
    const std::string model = c.screen == ScreenId::UnivConfig ? "QAE.def" : c.def_file;
    ConfigScreen& screen = f.StartOn(model);
    WriteCp932File(f.DataPath("table.cfg"), ConfigLines(c.def_file, c.records, "", {""}, c.table_section));
    f.ClickOpen(screen, f.DataPath("table.cfg"));
    EXPECT_TRUE(f.headless.messages.Log().empty());
    EXPECT_EQ(GridOf(screen).TextMatrix(c.row, c.col), c.shown);
    if (c.label) {
      EXPECT_EQ(GridOf(screen).TextMatrix(c.row, 0), c.label);
    }
    if (c.screen == ScreenId::g2QyConfig_V2) {
      EXPECT_EQ(screen.Get<TextBox>("txtSize").Text(), "12");
    }
    EXPECT_FALSE(screen.DataModified);
  }
}

// The screens whose reset empties the value image's table keep the table of a file that OPEN has
// just read while it selects the file's model.
TEST(LinearizerScreensTest, OpeningAnotherModelsFileKeepsItsTable) {
  for (const ScreenId id : {ScreenId::g2QyConfig, ScreenId::g8QyConfig}) {
    SCOPED_TRACE(ScreenName(id));
    OpenFixture f;
    ConfigScreen& screen = f.StartOn(OpenFixture::FirstModelOf(id));
    const std::string model = OpenFixture::SecondModelOf(id);
    WriteCp932File(f.DataPath("other.cfg"), ConfigLines(model, {"\"2\",\"0\",\"5\"", "\"3\",\"99\",\"95\""}, "", {""}));
    f.ClickOpen(screen, f.DataPath("other.cfg"));
    EXPECT_EQ(screen.DefFileName, model);
    EXPECT_EQ(screen.Image.Value(2, 0), "5");
    EXPECT_EQ(screen.Image.Value(3, 99), "95");
  }
}

// A model chosen on the compact first generation empties the table a previous model left in the
// value image.
TEST(LinearizerScreensTest, ChoosingAModelEmptiesTheCompactFirstGenerationsTable) {
  OpenFixture f;
  ConfigScreen& screen = f.StartOn("K1H.def");
  screen.Image.SetValue(2, 0, "5");
  f.ChooseModel(screen, "K1H2.def");
  EXPECT_EQ(screen.Image.Value(2, 0), "");
  EXPECT_EQ(GridOf(screen).TextMatrix(100, 0), "100");
}

}  // namespace linearizer_screens_test
}  // namespace virdal
