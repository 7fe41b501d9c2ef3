#include "linearizer/linearizer_reset.h"

#include <gtest/gtest.h>

#include <string>

#include "linearizer/linearizer_grid.h"
#include "support/linearizer_fixture.h"

namespace virdal {
namespace linearizer_reset_test {

using test_support::LinearizerFixture;
using test_support::ScreenName;

// The reset on each screen, from a grid that held a table scrolled down with a bad cell and the
// cell editor elsewhere: the grid's rows, the labels of its first and last data rows, the header,
// whether the value image's table and the size field are emptied.
TEST(LinearizerResetTest, EachScreenResetsItsGrid) {
  const struct {
    ScreenId screen;
    const char* def_file;
    int rows_before;
    int rows;
    const char* first_label;
    const char* last_label;
    const char* header;
    bool image_emptied;
    bool has_size;
  } cases[] = {
      {ScreenId::QyConfig, "QHY.def", 17, 17, "", "", "", false, false},
      {ScreenId::QyConfig, "QHY1.def", 101, 101, "", "", "", false, false},
      {ScreenId::QyConfig_V3, "Q3H.def", 17, 17, "", "", "", false, false},
      {ScreenId::UnivConfig, "", 101, 101, "01", "100", "  X(k)", false, false},
      {ScreenId::g2QyConfig, "K1H.def", 101, 101, "01", "100", "  X(k)        %", true, false},
      {ScreenId::g2UnivConfig, "KUH.def", 40, 102, "00", "100", "  X(k)        %", false, true},
      {ScreenId::g8QyConfig, "G8YM2.def", 40, 102, "01", "101", "  X(k)        %", true, true},
      {ScreenId::g2QyConfig_V2, "K2H.def", 40, 101, "01", "100", "  X(k)        %", false, true},
      {ScreenId::g2QyConfig_V3, "K3H.def", 101, 101, "00", "99", "  Input(k)    %", false, false},
      {ScreenId::g2QyConfig_V4, "K4H.def", 33, 17, "01", "16", "  X(k)        %", false, false},
      {ScreenId::g2QyConfig_V5, "K5H.def", 33, 101, "01", "100", "  X(k)        %", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen) + " " + c.def_file);
    LinearizerFixture f(c.screen);
    f.screen.DefFileName = c.def_file;
    Grid& grid = f.grid();
    grid.SetRows(c.rows_before);
    const int last = c.rows - 1;
    f.MarkCell(0, 1, "header");
    f.MarkCell(1, 0, "label");
    f.MarkCell(1, 1, "x1");
    f.MarkCell(last, 2, "last");
    grid.SetTopRow(9);
    f.screen.Image.SetValue(2, 0, "x1");
    f.screen.Image.SetValue(3, 99, "y100");
    f.screen.Image.SetValue(1, 60, "16-point");
    const ConfigImage before = f.screen.Image;
    for (const char* box : {"txtLnrNewValue", "txtLnrRow", "txtLnrCol"}) f.screen.Get<TextBox>(box).SetText("9");
    if (c.has_size) f.screen.Get<TextBox>("txtSize").SetText("12");

    ResetLinearizerGrid(f.screen);

    EXPECT_EQ(grid.Rows(), c.rows);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), c.first_label);
    EXPECT_EQ(grid.TextMatrix(last, 0), c.last_label);
    EXPECT_EQ(grid.TextMatrix(0, 1), c.header);
    for (const auto& [row, col] : {std::pair{1, 1}, std::pair{last, 2}}) {
      EXPECT_EQ(grid.TextMatrix(row, col), "") << row;
      EXPECT_TRUE(f.CellIsNormal(row, col)) << row;
    }
    EXPECT_EQ(f.screen.Image.Value(2, 0), c.image_emptied ? "" : before.Value(2, 0));
    EXPECT_EQ(f.screen.Image.Value(3, 99), c.image_emptied ? "" : before.Value(3, 99));
    EXPECT_EQ(f.screen.Image.Value(1, 60), "16-point");
    if (c.has_size) {
      EXPECT_EQ(f.Text("txtSize"), "");
    }
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(f.Text("txtLnrNewValue"), "");
    EXPECT_EQ(f.Text("txtLnrRow"), "1");
    EXPECT_EQ(f.Text("txtLnrCol"), "1");
  }
}

// On the screens whose table tab also holds the sensor tables, the reset brings the linearizer
// forward with its size field only.
TEST(LinearizerResetTest, TheSharedTableAreaSwitchesToTheLinearizer) {
  for (const ScreenId screen : {ScreenId::g2UnivConfig, ScreenId::g8QyConfig}) {
    SCOPED_TRACE(ScreenName(screen));
    LinearizerFixture f(screen);
    f.screen.ActiveTable = ActiveTableKind::kUserTc;
    f.grid().SetVisible(false);
    for (const char* box : {"txtBase", "txtStep"}) f.screen.Get<TextBox>(box).SetText("5");
    f.screen.Get<TextBox>("txtSize").SetVisible(false);
    ResetLinearizerGrid(f.screen);
    EXPECT_EQ(f.screen.ActiveTable, ActiveTableKind::kLinearizer);
    EXPECT_TRUE(f.grid().Visible());
    for (const char* name : {"txtSize", "lblSize"}) EXPECT_TRUE(f.screen.Get<Control>(name).Visible()) << name;
    for (const char* name :
         {"TCFlexGrid", "RTDFlexGrid", "txtBase", "txtStep", "lblBase", "lblStep", "lblBaseUnit", "lblStepUnit"})
      EXPECT_FALSE(f.screen.Get<Control>(name).Visible()) << name;
    if (screen == ScreenId::g2UnivConfig) {
      for (const char* name : {"lblRange", "cmbRange"}) EXPECT_FALSE(f.screen.Get<Control>(name).Visible()) << name;
    }
    EXPECT_EQ(f.Text("txtBase"), "");
    EXPECT_EQ(f.Text("txtStep"), "");
  }
}

// The reset that keeps the table just read (the universal compact screen after OPEN): cell texts
// and size stay, colours and labels are renewed.
TEST(LinearizerResetTest, KeepingTheCellsOnlyRepaintsAndRelabels) {
  LinearizerFixture f(ScreenId::g2UnivConfig);
  f.grid().SetRows(102);
  f.MarkCell(1, 1, "0.5");
  f.MarkCell(101, 2, "99.5");
  f.screen.Get<TextBox>("txtSize").SetText("101");
  f.screen.Get<TextBox>("txtBase").SetText("5");
  ResetLinearizerGrid(f.screen, false);
  EXPECT_EQ(f.grid().TextMatrix(1, 1), "0.5");
  EXPECT_EQ(f.grid().TextMatrix(101, 2), "99.5");
  EXPECT_TRUE(f.CellIsNormal(1, 1));
  EXPECT_TRUE(f.CellIsNormal(101, 2));
  EXPECT_EQ(f.grid().TextMatrix(1, 0), "00");
  EXPECT_EQ(f.grid().TextMatrix(101, 0), "100");
  EXPECT_EQ(f.Text("txtSize"), "101");
  EXPECT_EQ(f.Text("txtBase"), "");
}

// The third compact generation labels its rows from "00" when reset, and by point number when
// its table is shown; the show's labels stand until the next reset.
TEST(LinearizerResetTest, TheThirdCompactGenerationsLabelsDependOnWhatWroteThem) {
  LinearizerFixture f(ScreenId::g2QyConfig_V3);
  ResetLinearizerGrid(f.screen);
  EXPECT_EQ(f.grid().TextMatrix(1, 0), "00");
  EXPECT_EQ(f.grid().TextMatrix(100, 0), "99");
  ShowLinearizerGrid(f.screen, 100);
  EXPECT_EQ(f.grid().TextMatrix(1, 0), "01");
  EXPECT_EQ(f.grid().TextMatrix(100, 0), "100");
}

}  // namespace linearizer_reset_test
}  // namespace virdal
