/*
 * Types a linearizer table into a screen's grid, runs the screen's table check and compares the
 * verdict, the inverted cells, the texts and the size box's colour with what is expected. Each
 * case passes through ExpectCheck into a fresh CheckFixture, so no state carries over between
 * cases. Set-up comes first and one stale cell is inverted last, which tells a check that
 * repainted the table from one that returned early. Further tests run one text through a list of
 * screens, follow the progress bar along the rows and call the cell queries directly.
 */
#include "linearizer/linearizer_table_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_reset.h"
#include "support/linearizer_fixture.h"

namespace virdal {
namespace linearizer_table_check_test {

using test_support::LinearizerFixture;
using test_support::ScreenName;

using CellSet = std::set<std::pair<int, int>>;

struct CellText {
  int row;
  int col;
  const char* text;
};

// A cell the previous check left inverted, which every check repaints unless it returns before.
constexpr std::pair<int, int> kStaleCell{4, 2};

// A screen with its grid as the model's set-up leaves it, its table typed into the grid and,
// where the screen keeps it there, into the value image.
struct CheckFixture : LinearizerFixture {
  // The definition file's name goes in before the reset, so that whatever the reset derives from
  // the model comes from the case's model.
  CheckFixture(ScreenId id, const std::string& def_file) : LinearizerFixture(id) {
    screen.DefFileName = def_file;
    ResetLinearizerGrid(screen);
  }

  // The grid always gets the text. A grid-only layout ends there, since it keeps no items behind
  // its cells; otherwise row and column are turned into a group and item and the image gets the
  // same text, so that the two copies agree whichever one a check reads.
  void Put(const CellText& cell) {
    grid().SetTextMatrix(cell.row, cell.col, cell.text);
    const LinearizerTable table = LinearizerTableOf(screen);
    if (table.layout == LinearizerLayout::kGridOnly) return;
    const ItemAddress item = ItemOfCell(table.layout, {cell.row, cell.col});
    screen.Image.SetValue(item.group, item.item, cell.text);
  }

  // The universal input's linearizer mode, through the input type's row of "$I10".
  void SetMode(const std::string& mode) {
    // at() throws when the screen has no "$I10" table. The same label goes into row 0 and into the
    // image: for mode L, item 10 of group 1 reads "type of mode L", and the row with that label in
    // column 1 holds L in column 8. With different labels the mode could not be found from the
    // input type.
    TextTable& types = screen.Definition.Options.at("$I10");
    types.SetCell(0, 1, "type of mode " + mode);
    types.SetCell(0, 8, mode);
    screen.Image.SetValue(1, 10, "type of mode " + mode);
  }

  CellSet Inverted() {
    CellSet cells;
    for (int row = 1; row < grid().Rows(); ++row)
      for (int col = 1; col <= 2; ++col)
        if (CellIsInverted(grid(), {row, col})) cells.insert({row, col});
    return cells;
  }

  // Texts come row by row, X before Y: row r, column c is at index 2 * (r - 1) + c - 1, so a
  // mismatch at index 7 is the cell {4, 2}.
  std::vector<std::string> DataTexts() {
    std::vector<std::string> texts;
    for (int row = 1; row < grid().Rows(); ++row)
      for (int col = 1; col <= 2; ++col) texts.push_back(grid().TextMatrix(row, col));
    return texts;
  }

  bool SizeBoxInverted() { return screen.Get<TextBox>("txtSize").BackColor() == SysColor::kDesktop; }
};

struct CheckCase {
  const char* name;
  ScreenId screen;
  const char* def_file;
  std::vector<CellText> cells;
  bool ok;
  // The complete set of cells inverted after the check, not a selection. It can be empty while ok
  // is false, as when the size alone is bad.
  CellSet inverted;
  // The universal input's mode; the size box's text where the screen has one.
  const char* mode = "";
  // Null leaves the box as it is and skips the assertion on its colour, so size_inverted then has
  // no effect; an empty string is typed in as an empty size.
  const char* size = nullptr;
  bool size_inverted = false;
  bool linearization_off = false;
};

// The 16-point check of the first-series start screen for its 16-point models, the screen's one
// check otherwise.
bool RunCheck(CheckFixture& f) {
  // QHY.def is not a hundred-point model and takes the 16-point check; QHY1.def takes the other,
  // which its case with cells in rows 51 and 100 needs.
  if (f.screen.id() == ScreenId::QyConfig && !IsHundredPointLinearizerModel(f.screen.DefFileName))
    return CheckLinearizerTable16(f.screen);
  return CheckLinearizerTable(f.screen);
}

void ExpectCheck(const CheckCase& c) {
  SCOPED_TRACE(ScreenName(c.screen) + ": " + c.name);
  CheckFixture f(c.screen, c.def_file);
  if (*c.mode) f.SetMode(c.mode);
  for (const CellText& cell : c.cells) f.Put(cell);
  if (c.size) f.screen.Get<TextBox>("txtSize").SetText(c.size);
  if (c.linearization_off) f.screen.Get<OptionButton>("Opt_Lnr", 0).SetValue(true);
  // Marked after the rest of the set-up, and with the cell's own text so that the table does not
  // change. A case that leaves {4, 2} out of its inverted cells thus proves that the check
  // repainted it. The texts are copied only after this step, so they are the table exactly as the
  // check receives it.
  f.MarkCell(kStaleCell.first, kStaleCell.second, f.grid().TextMatrix(kStaleCell.first, kStaleCell.second));
  const std::vector<std::string> texts = f.DataTexts();

  EXPECT_EQ(RunCheck(f), c.ok);

  EXPECT_EQ(f.Inverted(), c.inverted);
  EXPECT_EQ(f.DataTexts(), texts) << "the check changes no cell's text";
  if (c.size) {
    EXPECT_EQ(f.SizeBoxInverted(), c.size_inverted);
  }
}

const CellSet kUntouched{kStaleCell};

// Rows first to last with both cells filled, then the given cells.
std::vector<CellText> FilledRows(int first, int last, std::vector<CellText> more = {}) {
  // The text is the row's last digit, so rows 1 to 9 give rising values while row 10 would fall
  // back to 0; a longer table needs other values. The cells point at these literals, which outlive
  // the function.
  static const char* const kValues[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<CellText> cells;
  for (int row = first; row <= last; ++row)
    cells.insert(cells.end(), {{row, 1, kValues[row % 10]}, {row, 2, kValues[row % 10]}});
  cells.insert(cells.end(), more.begin(), more.end());
  return cells;
}

struct CheckScreen {
  ScreenId screen;
  const char* def_file;
};

const CheckScreen kCheckScreens[] = {
    {ScreenId::QyConfig, "QHY.def"},      {ScreenId::UnivConfig, ""},           {ScreenId::QyConfig_V3, "Q3H.def"},
    {ScreenId::g2QyConfig, "K1H.def"},    {ScreenId::g2UnivConfig, "KUH.def"},  {ScreenId::g2QyConfig_V2, "K2H.def"},
    {ScreenId::g2QyConfig_V3, "K3H.def"}, {ScreenId::g2QyConfig_V4, "K4H.def"}, {ScreenId::g2QyConfig_V5, "K5H.def"},
    {ScreenId::g8QyConfig, "G8YM2.def"},
};

// A valid two-point table with the text in X(2); the universal input's ends at a (0, 0) point 3.
std::vector<CellText> TwoPointsWithX2(ScreenId screen, const char* text) {
  // Apart from X(2) the table is valid, so {2, 1} is the one cell that can be bad. With "50%" on a
  // screen that takes it, X rises from 0 to 50 and the table passes. The universal input needs the
  // third point because an empty cell before its table's end is bad.
  std::vector<CellText> cells{{1, 1, "0"}, {1, 2, "0"}, {2, 1, text}, {2, 2, "50"}};
  if (screen == ScreenId::UnivConfig) cells.insert(cells.end(), {{3, 1, "0"}, {3, 2, "0"}});
  return cells;
}

// The size box's text where the screen checks one.
const char* SizeOf(ScreenId screen) {
  const bool sized = screen == ScreenId::g2UnivConfig || screen == ScreenId::g8QyConfig || screen == ScreenId::g2QyConfig_V2;
  return sized ? "2" : nullptr;
}

TEST(LinearizerTableCheckTest, EachScreenKeepsItsOwnRules) {
  using S = ScreenId;
  // A cell not listed as inverted must pass. In the first case 300 in Y(1) and -300 in X(2) are
  // bad, 299.99 and -299.99 pass, and the empty Y(2) passes as 0. In the case with a size of 4,
  // X(2) repeats 10, Y(3) is empty and X(4) falls from 30 to 20, while Y(4) of 999 is left alone.
  // A rule holds for its own screen: a size of 1 passes on g8QyConfig and is bad on g2QyConfig_V2.
  const CheckCase cases[] = {
      {"limits are exclusive; an empty cell reads 0",
       S::QyConfig,
       "QHY.def",
       {{1, 1, "299.99"}, {1, 2, "300"}, {2, 1, "-300"}, {3, 1, "-299.99"}},
       false,
       {{1, 2}, {2, 1}}},
      {"the 100-point table", S::QyConfig, "QHY1.def", {{51, 1, "300"}, {100, 2, "-299"}}, false, {{51, 1}}},
      {"X must rise, Y need not in mode L",
       S::UnivConfig,
       "",
       {{1, 1, "10"}, {1, 2, "50"}, {2, 1, "20"}, {2, 2, "40"}, {3, 1, "20"}, {3, 2, "60"}, {4, 1, "0"}, {4, 2, "0"}},
       false,
       {{3, 1}},
       "L"},
      {"Y must rise in mode T",
       S::UnivConfig,
       "",
       {{1, 1, "10"}, {1, 2, "100"}, {2, 1, "20"}, {2, 2, "90"}, {3, 1, "0"}, {3, 2, "0"}},
       false,
       {{2, 2}},
       "T"},
      {"mode R holds X to 850",
       S::UnivConfig,
       "",
       {{1, 1, "850"}, {1, 2, "100"}, {2, 1, "851"}, {2, 2, "200"}, {3, 1, "0"}, {3, 2, "0"}},
       false,
       {{2, 1}},
       "R"},
      {"a (0, 0) point 3 ends the table, points 1 and 2 do not",
       S::UnivConfig,
       "",
       {{1, 1, "0"}, {1, 2, "0"}, {2, 1, "0"}, {2, 2, "0"}, {3, 1, "0"}, {3, 2, "0"}, {4, 1, "999"}},
       false,
       {{2, 1}},
       "L"},
      {"an empty cell before the end is bad",
       S::UnivConfig,
       "",
       {{1, 1, "10"}, {2, 1, "20"}, {2, 2, "30"}, {3, 1, "0"}, {3, 2, "0"}},
       false,
       {{1, 2}},
       "L"},
      {"past a (0, 0) point a cell must still be a number",
       S::UnivConfig,
       "",
       {{1, 1, "10"}, {1, 2, "10"}, {2, 1, "20"}, {2, 2, "20"}, {3, 1, "0"}, {3, 2, "0"}, {4, 1, "abc"}, {5, 2, "1"}},
       false,
       {{4, 1}},
       "L"},
      {"mode N checks nothing", S::UnivConfig, "", {{1, 1, "999"}}, true, kUntouched, "N"},
      {"an empty point 3 ends the table: the filled point 4 is bad",
       S::g2QyConfig,
       "K1H.def",
       {{1, 1, "0"}, {1, 2, "0"}, {2, 1, "50%"}, {2, 2, "50"}, {4, 1, "60"}, {4, 2, "60"}},
       false,
       {{4, 1}, {4, 2}}},
      {"an empty X(2) is bad though Y(2) is empty too",
       S::g2QyConfig,
       "K1H.def",
       {{1, 1, "0"}, {1, 2, "0"}},
       false,
       {{2, 1}, {2, 2}}},
      {"percent limits",
       S::g2QyConfig,
       "K1H.def",
       {{1, 1, "-15"}, {1, 2, "-1"}, {2, 1, "115"}, {2, 2, "115.01"}},
       false,
       {{2, 2}}},
      {"the models of 0 to 100 %",
       S::g2QyConfig,
       "G2YM.def",
       {{1, 1, "-15"}, {1, 2, "-1"}, {2, 1, "100"}, {2, 2, "100.01"}},
       false,
       {{1, 1}, {1, 2}, {2, 2}}},
      {"an X of 0 after row 1 stops the check; Y is not checked",
       S::g2QyConfig_V3,
       "K3H.def",
       {{1, 1, "0"}, {1, 2, "500"}, {2, 1, "50"}, {2, 2, "-999"}, {3, 1, "0"}, {4, 1, "999"}},
       true,
       {}},
      {"past that end a cell is not checked against the limits, but must be a number",
       S::g2QyConfig_V3,
       "K3H.def",
       {{1, 1, "0"},
        {1, 2, "0"},
        {2, 1, "50"},
        {2, 2, "50"},
        {3, 1, "0abc"},
        {4, 1, "5kHz"},
        {5, 2, "2 0"},
        {6, 1, " 999 "}},
       false,
       {{3, 1}, {4, 1}, {5, 2}}},
      {"an empty X ends the 16 points; a cell past it must be a number",
       S::QyConfig_V3,
       "Q3H.def",
       {{1, 1, "0"}, {1, 2, "0"}, {2, 1, "100"}, {2, 2, "100"}, {4, 1, "abc"}, {4, 2, "50 %"}},
       false,
       {{4, 1}}},
      {"X rises from above -16: an X(1) of 0 goes on",
       S::QyConfig_V3,
       "Q3H.def",
       {{1, 1, "0"}, {1, 2, "10%"}, {2, 1, "200"}, {2, 2, "20"}, {4, 1, "999"}},
       false,
       {{2, 1}}},
      {"empty rows at the end pass", S::g2QyConfig_V4, "K4H.def", FilledRows(1, 8), true, {}},
      {"an empty Y(5) is bad", S::g2QyConfig_V4, "K4H.def", FilledRows(1, 4, {{5, 1, "5"}}), false, {{5, 2}}},
      {"an empty X(5) with X(6) filled is bad",
       S::g2QyConfig_V4,
       "K4H.def",
       FilledRows(1, 4, {{6, 1, "6"}, {6, 2, "6"}}),
       false,
       {{5, 1}, {5, 2}}},
      {"the range is checked when no cell is empty",
       S::g2QyConfig_V5,
       "K5H.def",
       {{1, 1, "-15"}, {1, 2, "115"}, {2, 1, "-15.01"}, {2, 2, "50"}},
       false,
       {{2, 1}}},
      {"a size of 1",
       S::g8QyConfig,
       "G8YM2.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "30"}, {2, 2, "40"}},
       true,
       {},
       "",
       "1"},
      {"a size of 1 is too small",
       S::g2QyConfig_V2,
       "K2H.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "30"}, {2, 2, "40"}},
       false,
       {},
       "",
       "1",
       true},
      {"a size of 150 ends the check",
       S::g8QyConfig,
       "G8YM2.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "30"}, {2, 2, "40"}, {3, 1, "999"}},
       false,
       {},
       "",
       "150",
       true},
      {"a size of 150 ends the check",
       S::g2QyConfig_V2,
       "K2H.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "30"}, {2, 2, "40"}, {3, 1, "999"}},
       false,
       {},
       "",
       "150",
       true},
      {"hundredths: 115.00 and -15.00 pass, 115.01 is bad",
       S::g2QyConfig_V2,
       "K2H.def",
       {{1, 1, "-15.00"}, {1, 2, "115.00"}, {2, 1, "115.01"}, {2, 2, "0"}},
       false,
       {{2, 1}},
       "",
       "2"},
      {"X must rise within the size; an empty cell is bad",
       S::g8QyConfig,
       "G8YM2.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "10"}, {2, 2, "40"}, {3, 1, "30"}, {4, 1, "20"}, {4, 2, "999"}},
       false,
       {{2, 1}, {3, 2}, {4, 1}},
       "",
       "4"},
      {"an empty size box and empty first points",
       S::g8QyConfig,
       "G8YM2.def",
       {{1, 1, "10"}},
       false,
       {{1, 2}, {2, 1}, {2, 2}},
       "",
       "",
       true},
      {"linearization off passes untouched",
       S::g2UnivConfig,
       "KUH.def",
       {{1, 1, "999"}},
       true,
       kUntouched,
       "",
       "",
       false,
       true},
      {"a size that is no number is bad; the cells are still checked to the first empty one, and a cell "
       "filled below it is bad, since the size may reach it",
       S::g2UnivConfig,
       "KUH.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "200"}, {2, 2, "40"}, {3, 2, "999"}, {5, 1, "999"}},
       false,
       {{2, 1}, {3, 2}, {5, 1}},
       "",
       "two",
       true},
      {"a size rounds to a whole number",
       S::g2UnivConfig,
       "KUH.def",
       {{1, 1, "10"}, {1, 2, "20"}, {2, 1, "30"}, {2, 2, "40"}},
       true,
       {},
       "",
       "1.6"},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

// A value that does not begin with a number would be sent as 0, or as its letters; one with more
// after its number (a second value, a decimal comma, a second point) would be sent cut. Either is
// bad on every screen, wherever the screen reads a value.
TEST(LinearizerTableCheckTest, ATextThatIsNoPlainNumberIsBadOnEveryScreen) {
  for (const char* text : {"abc", "5;40", "50,5", "1.2.3", "12;"}) {
    for (const CheckScreen& s : kCheckScreens) {
      // The expected set also lacks the stale cell {4, 2}, so each screen has to repaint its table
      // besides marking X(2). Where a size is given its box must stay uninverted, as size_inverted
      // keeps its default.
      ExpectCheck({.name = text,
                   .screen = s.screen,
                   .def_file = s.def_file,
                   .cells = TwoPointsWithX2(s.screen, text),
                   .ok = false,
                   .inverted = {{2, 1}},
                   .mode = s.screen == ScreenId::UnivConfig ? "L" : "",
                   .size = SizeOf(s.screen)});
    }
  }
}

// The table's "%" after the number passes where the screen takes the number in front of it (the
// screens that strip a unit tail, and the ones whose WRITE IN does); elsewhere the text would be
// sent as it is. Another unit never passes: it would be sent as that many percent.
TEST(LinearizerTableCheckTest, ThePercentAfterTheNumberPassesWhereTheScreenStripsIt) {
  using S = ScreenId;
  const std::set<ScreenId> strips = {S::QyConfig_V3, S::g2QyConfig, S::g2QyConfig_V2, S::g2QyConfig_V4,
                                     S::g2QyConfig_V5};
  // A space before the % is allowed, but the sign must end the text: "50 % x" has more after it
  // and fails even on the screens that strip the percent.
  const struct {
    const char* text;
    bool percent;
  } texts[] = {{"50%", true}, {"50 %", true}, {"50mA", false}, {"50 V", false}, {"50 % x", false}};
  for (const auto& t : texts) {
    for (const CheckScreen& s : kCheckScreens) {
      const bool passes = t.percent && strips.contains(s.screen);
      ExpectCheck({.name = t.text,
                   .screen = s.screen,
                   .def_file = s.def_file,
                   .cells = TwoPointsWithX2(s.screen, t.text),
                   .ok = passes,
                   .inverted = passes ? CellSet{} : CellSet{{2, 1}},
                   .mode = s.screen == ScreenId::UnivConfig ? "L" : "",
                   .size = SizeOf(s.screen)});
    }
  }
}

// The walks of the universal input and the compact first generation show their progress: 0 through
// the points of group 02 (rows 1 to 50), rising through group 03, 100 at the end.
TEST(LinearizerTableCheckTest, TheProgressBarClimbsThroughTheSecondGroup) {
  for (ScreenId id : {ScreenId::UnivConfig, ScreenId::g2QyConfig}) {
    SCOPED_TRACE(ScreenName(id));
    CheckFixture f(id, "K1H.def");
    if (id == ScreenId::UnivConfig) f.SetMode("L");
    for (int row = 1; row <= 100; ++row) {
      // X rises by 1 from -14 in row 1 to 85 in row 100, so the order is never at fault. Row 15 is
      // the point (0, 0), which ends the universal input's table; the later rows hold plain
      // numbers, as they must even past the end, so the check still passes.
      f.Put({row, 1, std::to_string(row - 15).c_str()});
      f.Put({row, 2, "0"});
    }
    auto& bar = f.screen.Get<ProgressBar>("LnrProgressBar");
    // Set before the hook is in place, so the 40 is not recorded. Starting away from 0 makes the
    // check's own reset to 0 a real change and the first entry in seen.
    bar.SetValue(40);
    std::vector<std::pair<int, double>> seen;
    f.app.forms().OnChanged = [&](Form&, Control* control) {
      if (control == &bar) seen.emplace_back(f.grid().Row(), bar.Value());
    };
    EXPECT_TRUE(CheckLinearizerTable(f.screen));
    // The hook refers to seen, which is destroyed before f; a change reported while the fixture is
    // torn down would otherwise write to a dead vector.
    f.app.forms().OnChanged = nullptr;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().second, 0);
    EXPECT_EQ(seen.back().second, 100);
    // The first and last entries were checked above. Row 51, the first of group 03, falls in
    // neither branch, so the bar may still stand at 0 there; from row 52 each value must exceed
    // the entry before it.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
      const auto [row, value] = seen[i];
      if (row <= 50) {
        EXPECT_EQ(value, 0) << row;
      } else if (row > 51) {
        EXPECT_GT(value, seen[i - 1].second) << row;
      }
    }
  }
}

TEST(LinearizerTableCheckTest, ThePartnerAndBlankCellQueries) {
  CheckFixture g2(ScreenId::g2QyConfig, "K1H.def");
  g2.Put({3, 2, "5"});
  // The address is a group and an item counted from 0, X and Y in turn: {2, 4} is X(3), whose
  // partner was just filled, and {2, 6} is X(4), whose partner is empty. The last call leaves the
  // grid's current cell on X(4), which the row and column below confirm.
  EXPECT_FALSE(IsPartnerCellEmpty(g2.screen, {2, 2})) << "point 2 never ends the table";
  EXPECT_FALSE(IsPartnerCellEmpty(g2.screen, {2, 4}));
  EXPECT_TRUE(IsPartnerCellEmpty(g2.screen, {2, 6}));
  EXPECT_EQ(g2.grid().Row(), 4);
  EXPECT_EQ(g2.grid().Col(), 1);

  CheckFixture v5(ScreenId::g2QyConfig_V5, "K5H.def");
  v5.Put({100, 2, "5"});
  // Here the address is a row and a column. The filled Y(100) keeps the empty X(3) from ending the
  // table; once it is cleared, nothing below X(3) is filled and the same query returns true.
  EXPECT_FALSE(FindBlankLinearizerCell(v5.screen, {3, 2})) << "an empty Y never ends the table";
  EXPECT_FALSE(FindBlankLinearizerCell(v5.screen, {3, 1}));
  v5.Put({100, 2, ""});
  EXPECT_TRUE(FindBlankLinearizerCell(v5.screen, {3, 1}));
}

}  // namespace linearizer_table_check_test
}  // namespace virdal
