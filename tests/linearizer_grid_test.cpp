#include "linearizer/linearizer_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_reset.h"
#include "support/linearizer_fixture.h"

namespace virdal {
namespace linearizer_grid_test {

using test_support::LinearizerFixture;
using test_support::ScreenName;

// Filling one item: its value lands in its cell, which is left current; an X also labels its row
// on the screens that label from their fill, a Y does not.
TEST(LinearizerGridTest, EachItemFillsItsCellAndAnXLabelsItsRow) {
  const struct {
    ScreenId screen;
    const char* def_file;
    ItemAddress item;
    int row;
    int col;
    const char* label;
  } cases[] = {
      {ScreenId::QyConfig, "QHY.def", {1, 60}, 1, 1, "01"},
      {ScreenId::QyConfig, "QHY.def", {1, 61}, 1, 2, ""},
      {ScreenId::QyConfig, "QHY.def", {1, 91}, 16, 2, ""},
      {ScreenId::QyConfig, "QHY1.def", {2, 0}, 1, 1, "01"},
      {ScreenId::QyConfig, "QHY1.def", {2, 5}, 3, 2, ""},
      {ScreenId::QyConfig, "QHY1.def", {2, 99}, 50, 2, ""},
      {ScreenId::QyConfig, "QHY1.def", {3, 0}, 51, 1, "51"},
      {ScreenId::QyConfig, "QHY1.def", {3, 99}, 100, 2, ""},
      {ScreenId::QyConfig, "QHY1.def", {3, 98}, 100, 1, "100"},
      {ScreenId::g2QyConfig_V5, "K5H.def", ItemAtRunningIndex(LinearizerLayout::kTable, 100), 51, 1, "51"},
      {ScreenId::g2QyConfig_V4, "K4H.def", {2, 31}, 16, 2, ""},
      {ScreenId::UnivConfig, "", {3, 0}, 51, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen) + " " + std::to_string(c.item.group) + "-" + std::to_string(c.item.item));
    LinearizerFixture f(c.screen);
    f.screen.DefFileName = c.def_file;
    f.grid().SetRows(101);
    f.screen.Image.SetValue(c.item.group, c.item.item, "v");
    FillLinearizerGrid(f.screen, c.item);
    EXPECT_EQ(f.grid().TextMatrix(c.row, c.col), "v");
    EXPECT_EQ(f.grid().Row(), c.row);
    EXPECT_EQ(f.grid().Col(), c.col);
    EXPECT_EQ(f.grid().TextMatrix(c.row, 0), c.label);
  }
}

TEST(LinearizerGridTest, EachScreenWritesItsHeaders) {
  const struct {
    ScreenId screen;
    std::vector<std::string> headers;
    bool check_label;
  } cases[] = {
      {ScreenId::QyConfig, {"k", "X(k)", "Y(k)"}, false},
      {ScreenId::QyConfig_V3, {"k", "X(k)", "Y(k)"}, false},
      {ScreenId::g2QyConfig, {"  k", "  X(k)        %", "  Y(k)        %"}, false},
      {ScreenId::g2UnivConfig, {"  k", "  X(k)        %", "  Y(k)        %"}, false},
      {ScreenId::g8QyConfig, {"  k", "  X(k)        %", "  Y(k)        %"}, true},
      {ScreenId::g2QyConfig_V2, {"   k", "  X(k)        %", "  Y(k)        %"}, true},
      {ScreenId::g2QyConfig_V3, {"   k", "  Input(k)    %", "  Output(k)   %"}, false},
      {ScreenId::g2QyConfig_V4, {"   k", "  X(k)        %", "  Y(k)        %"}, true},
      {ScreenId::g2QyConfig_V5, {"   k", "  X(k)        %", "  Y(k)        %"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen));
    LinearizerFixture f(c.screen);
    const Label* check = f.screen.Find<Label>("lblCheck");
    const std::string designed = check ? check->Caption() : "";
    SetLinearizerGridHeaders(f.screen);
    for (int col = 0; col < 3; ++col) EXPECT_EQ(f.grid().TextMatrix(0, col), c.headers[col]) << col;
    EXPECT_EQ(f.grid().Row(), 0);
    EXPECT_EQ(f.grid().Col(), 2);
    if (check) {
      EXPECT_EQ(check->Caption(), c.check_label ? "-15.00% =< X(k),Y(k) =< 115.00%" : designed);
    }
  }
}

// The fourth and fifth generations show their table under the short headers and keep the check
// label; their reset writes the long ones.
TEST(LinearizerGridTest, TheFourthAndFifthGenerationsShowTheShortHeaders) {
  for (const ScreenId screen : {ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5}) {
    SCOPED_TRACE(ScreenName(screen));
    LinearizerFixture f(screen);
    const std::string designed = f.screen.Get<Label>("lblCheck").Caption();
    ShowLinearizerGrid(f.screen, screen == ScreenId::g2QyConfig_V4 ? 16 : 100);
    EXPECT_EQ(f.grid().TextMatrix(0, 0), "k");
    EXPECT_EQ(f.grid().TextMatrix(0, 1), "X(k)");
    EXPECT_EQ(f.grid().TextMatrix(0, 2), "Y(k)");
    EXPECT_EQ(f.screen.Get<Label>("lblCheck").Caption(), designed);
  }
}

// The universal-input screen's headers carry the units of the input type's linearizer mode;
// U+FF70 stands for the degree sign.
TEST(LinearizerGridTest, TheUniversalInputHeadersFollowTheLinearizerMode) {
  const struct {
    const char* input_type;
    const char* mode;
    const char* x;
    const char* y;
  } cases[] = {
      {"Lin", "L", "  X(k)     %", "  Y(k)     %"},
      {"Tc", "T", "  X(k)    \uFF70C", "  Y(k)    uV"},
      {"Rtd", "R", "  X(k)    \uFF70C", "  Y(k)   Ohm"},
      {"None", "N", "  X(k)", "  Y(k)"},
      {"Odd", "Q", "  X(k)", "  Y(k)"},
      {"Unlisted", "N", "  X(k)", "  Y(k)"},
      {"", "N", "  X(k)", "  Y(k)"},
  };
  LinearizerFixture f(ScreenId::UnivConfig);
  TextTable& types = f.screen.Definition.Options.at("$I10");
  const char* listed[][2] = {{"Lin", "L"}, {"Tc", "T"}, {"Rtd", "R"}, {"None", "N"}, {"Odd", "Q"}};
  for (int row = 0; row < 5; ++row) {
    types.SetCell(row, 1, listed[row][0]);
    types.SetCell(row, 8, listed[row][1]);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input_type);
    f.screen.Image.SetValue(1, 10, c.input_type);
    EXPECT_EQ(GetLinearizerMode(f.screen), c.mode);
    SetLinearizerGridHeaders(f.screen);
    EXPECT_EQ(f.grid().TextMatrix(0, 0), "  k");
    EXPECT_EQ(f.grid().TextMatrix(0, 1), c.x);
    EXPECT_EQ(f.grid().TextMatrix(0, 2), c.y);
  }
}

// A cell shows the value as stored, or its numeric part, by screen; a 16-point value always as
// stored. Only a number with a unit has a numeric part: any other text shows whole, never cut to the
// number in front of it. Every fill returns the cell to the normal colours, and an empty value
// empties it.
TEST(LinearizerGridTest, CellsShowTheValueAsStoredOrItsNumericPart) {
  const struct {
    ScreenId screen;
    const char* def_file;
    int points;  // the table shown; 0: the whole table filled without headers
    ItemAddress item;
    const char* stored;
    const char* shown;
  } cases[] = {
      {ScreenId::QyConfig, "QHY1.def", 100, {2, 0}, "12.50%", "12.50"},
      {ScreenId::QyConfig, "QHY.def", 16, {1, 60}, "12.50%", "12.50%"},
      {ScreenId::QyConfig_V3, "Q3H.def", 16, {1, 60}, "12.50%", "12.50%"},
      {ScreenId::UnivConfig, "", 0, {2, 0}, "12.50%", "12.50"},
      {ScreenId::g2QyConfig, "K1H.def", 0, {2, 0}, "12.50%", "12.50"},
      {ScreenId::g2QyConfig_V2, "K2H.def", 100, {2, 0}, "12.50%", "12.50"},
      {ScreenId::g2QyConfig_V3, "K3H.def", 100, {2, 0}, "12.50%", "12.50"},
      {ScreenId::g2QyConfig_V4, "K4H.def", 16, {2, 0}, "12.50%", "12.50%"},
      {ScreenId::g2QyConfig_V5, "K5H.def", 100, {2, 0}, "12.50%", "12.50%"},
      {ScreenId::QyConfig, "QHY1.def", 100, {2, 0}, "abc", "abc"},
      {ScreenId::QyConfig, "QHY1.def", 100, {2, 0}, "5;40", "5;40"},
      {ScreenId::g2QyConfig_V2, "K2H.def", 100, {2, 0}, "8   1.00", "8   1.00"},
      {ScreenId::UnivConfig, "", 0, {2, 0}, " 5 ", "5"},
      {ScreenId::QyConfig, "QHY1.def", 100, {2, 0}, "", ""},
      {ScreenId::QyConfig, "QHY.def", 16, {1, 60}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen) + " \"" + c.stored + "\"");
    LinearizerFixture f(c.screen);
    f.screen.DefFileName = c.def_file;
    f.MarkCell(1, 1, "old");
    f.screen.Image.SetValue(c.item.group, c.item.item, c.stored);
    if (c.points == 0)
      FillLinearizerGrid(f.screen);
    else
      ShowLinearizerGrid(f.screen, c.points);
    EXPECT_EQ(f.grid().TextMatrix(1, 1), c.shown);
    EXPECT_TRUE(f.CellIsNormal(1, 1));
  }
}

// A show writes every item of its table and nothing else: the headers, the labels where the
// screen writes them, rows beyond the table untouched; the last written cell stays current.
TEST(LinearizerGridTest, AShowReplacesTheTableAndLeavesTheRowsBeyondIt) {
  LinearizerFixture f(ScreenId::QyConfig);
  f.screen.DefFileName = "QHY.def";
  f.MarkCell(17, 1, "beyond");
  f.MarkCell(16, 2, "old");
  f.screen.Image.SetValue(1, 60, "1.5");
  ShowLinearizerGrid(f.screen, 16);
  EXPECT_EQ(f.grid().TextMatrix(0, 1), "X(k)");
  EXPECT_EQ(f.grid().TextMatrix(1, 0), "01");
  EXPECT_EQ(f.grid().TextMatrix(1, 1), "1.5");
  EXPECT_EQ(f.grid().TextMatrix(1, 2), "");
  EXPECT_EQ(f.grid().TextMatrix(16, 0), "16");
  EXPECT_EQ(f.grid().TextMatrix(16, 2), "") << "an empty item empties its cell";
  EXPECT_EQ(f.grid().TextMatrix(17, 1), "beyond");
  EXPECT_FALSE(f.CellIsNormal(17, 1));
  EXPECT_EQ(f.grid().Row(), 16);
  EXPECT_EQ(f.grid().Col(), 2);
}

// Making an item's cell current changes neither its text nor its colours; the screens that label
// from it write the row's label for an X.
TEST(LinearizerGridTest, ShowingACellMakesItCurrentAndKeepsItsLook) {
  const struct {
    ScreenId screen;
    ItemAddress item;
    int row;
    int col;
    const char* label;
  } cases[] = {
      {ScreenId::UnivConfig, {2, 5}, 3, 2, ""},
      {ScreenId::UnivConfig, {3, 4}, 53, 1, "53"},
      {ScreenId::QyConfig, {1, 62}, 2, 1, "02"},
      {ScreenId::g2QyConfig, {2, 4}, 3, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen));
    LinearizerFixture f(c.screen);
    f.MarkCell(c.row, c.col, "bad");
    f.grid().SetRow(1);
    ShowLinearizerCell(f.screen, c.item);
    EXPECT_EQ(f.grid().Row(), c.row);
    EXPECT_EQ(f.grid().Col(), c.col);
    EXPECT_EQ(f.grid().TextMatrix(c.row, c.col), "bad");
    EXPECT_FALSE(f.CellIsNormal(c.row, c.col));
    EXPECT_EQ(f.grid().TextMatrix(c.row, 0), c.label);
  }
}

// No show, fill, label or reset writes a row the grid does not have, on any screen: a table larger
// than the grid is cut at the grid's last row, and the cell current before stays untouched.
TEST(LinearizerGridTest, NothingIsWrittenPastTheGridsLastRow) {
  const struct {
    const char* what;
    ScreenId screen;
    const char* def_file;
    void (*act)(ConfigScreen&);
  } cases[] = {
      {"100-point show", ScreenId::QyConfig, "QHY1.def", [](ConfigScreen& s) { ShowLinearizerGrid(s, 100); }},
      {"100-point show", ScreenId::g2QyConfig_V5, "K5H.def", [](ConfigScreen& s) { ShowLinearizerGrid(s, 100); }},
      {"100-point show", ScreenId::g2QyConfig_V3, "K3H.def", [](ConfigScreen& s) { ShowLinearizerGrid(s, 100); }},
      {"whole-table fill", ScreenId::UnivConfig, "", [](ConfigScreen& s) { FillLinearizerGrid(s); }},
      {"reset", ScreenId::QyConfig, "QHY1.def", [](ConfigScreen& s) { ResetLinearizerGrid(s); }},
      {"reset", ScreenId::g2QyConfig_V3, "K3H.def", [](ConfigScreen& s) { ResetLinearizerGrid(s); }},
      {"label", ScreenId::g2QyConfig_V4, "K4H.def", [](ConfigScreen& s) { SetLinearizerRowLabel(s, 17); }},
      {"cell", ScreenId::UnivConfig, "",
       [](ConfigScreen& s) {
         ShowLinearizerCell(s, {3, 98});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen) + " " + c.what);
    LinearizerFixture f(c.screen);
    f.screen.DefFileName = c.def_file;
    f.grid().SetRows(17);
    f.screen.Image.SetValue(2, 31, "y16");
    for (int item = 32; item < 100; ++item) f.screen.Image.SetValue(2, item, "later");
    f.screen.Image.SetValue(3, 98, "later");
    f.MarkCell(16, 2, "y16");
    f.MarkCell(16, 0, "16");
    c.act(f.screen);
    EXPECT_EQ(f.grid().Rows(), 17);
    EXPECT_NE(f.grid().TextMatrix(16, 2), "later");
    const std::string label = f.grid().TextMatrix(16, 0);
    EXPECT_TRUE(label == "" || label == "15" || label == "16") << "row 16 labelled " << label;
  }
}

}  // namespace linearizer_grid_test
}  // namespace virdal
