/*
 * Feeds typed texts to the checks of a user table, CheckTcTable and CheckRtdTable, and pins both
 * the verdict and the exact set of fields and rows they mark as wrong by inverting their colours.
 * The two tests hold the cases, one list per screen, and hand them to a common runner. For each
 * case the runner lays out a new tab, fills in the texts, inverts fields and rows beforehand,
 * calls the check and reads the colours back. A check therefore has to clear old marks as well as
 * set new ones, even when it stops early.
 */
#include "tables/user_table_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/table_tab_fixture.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_tab.h"

namespace virdal {
namespace user_table_check_test {

using test_support::TableTabFixture;

enum class Table { kTc, kRtd };

struct CheckCase {
  const char* name;
  Table table;
  const char* size;
  const char* step;
  const char* base;
  std::vector<const char*> points;  // rows 1, 2 ...
  bool valid;
  // Control names of the fields expected to be inverted after the check, cmbRange included; the
  // sets are compared whole, so a mark too many fails like one too few.
  std::set<std::string> inverted_fields;
  std::set<int> inverted_rows;
  // The compact RTD table's range list: null leaves a range of the list chosen.
  const char* range = nullptr;
};

constexpr const char* kFields[] = {"txtSize", "txtStep", "txtBase"};
// Must reach at least the last row a case fills, or a leftover mark there would go untested; the
// longest list has seven points.
constexpr int kPaintedRows = 8;

bool IsInverted(const Grid& grid, int row) { return grid.CellBackColor(row, 1) == SysColor::kDesktop; }
bool IsInverted(const TextBox& box) { return box.BackColor() == SysColor::kDesktop; }

void Invert(TextBox& box) {
  box.SetBackColor(SysColor::kDesktop);
  box.SetForeColor(SysColor::kWindowBackground);
}

// Runs each case on a freshly laid out grid whose fields and first rows a previous check left
// inverted, and compares the result and exactly what the check inverted.
void RunCases(ScreenId screen, const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableTabFixture f(screen);
    const SensorKind kind = c.table == Table::kTc ? SensorKind::kThermocouple : SensorKind::kRtd;
    LayoutUserTableGrid(f.screen, kind, true);
    Grid& grid = f.grid(kind == SensorKind::kThermocouple ? "TCFlexGrid" : "RTDFlexGrid");
    f.box("txtSize").SetText(c.size);
    f.box("txtStep").SetText(c.step);
    f.box("txtBase").SetText(c.base);
    for (const char* field : kFields) Invert(f.box(field));
    // The universal screen's RTD table has its range list; its TC table and the micro screen's
    // tables send none.
    ComboBox* range = screen == ScreenId::g2UnivConfig && c.table == Table::kRtd ? f.screen.Find<ComboBox>("cmbRange")
                                                                                   : nullptr;
    if (range) {
      // The list's second text is the choice for cases that name no range, and it must bring no
      // mark. A single blank stands for an empty range, and 0-1000 for a text outside the list.
      range->SetText(c.range ? c.range : std::string(RtdRangeTexts()[1]));
      range->SetBackColor(SysColor::kDesktop);
    }
    for (int row = 1; row <= kPaintedRows; ++row) {
      grid.SetRow(row);
      grid.SetCol(1);
      grid.SetCellBackColor(SysColor::kDesktop);
    }
    // Points count from 0 and grid rows from 1: the third point goes to row 3 through points[2].
    // Rows past the list keep what the layout gave them.
    for (int row = 1; row <= static_cast<int>(c.points.size()); ++row) grid.SetTextMatrix(row, 1, c.points[row - 1]);

    const bool valid = kind == SensorKind::kThermocouple ? CheckTcTable(f.screen) : CheckRtdTable(f.screen);

    std::set<std::string> fields;
    for (const char* field : kFields)
      if (IsInverted(f.box(field))) fields.insert(field);
    if (range && range->BackColor() == SysColor::kDesktop) fields.insert("cmbRange");
    std::set<int> rows;
    // Goes through the whole grid, not just the painted rows, so a mark on a row that no case
    // fills is found too.
    for (int row = 1; row < grid.Rows(); ++row)
      if (IsInverted(grid, row)) rows.insert(row);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(fields, c.inverted_fields);
    EXPECT_EQ(rows, c.inverted_rows);
    EXPECT_EQ(f.box("txtSize").Text(), c.size) << "the check changes no text";
  }
}

// Blanks come first: an empty field or a blank row 2 is marked and ends the check, so Size 1001
// with 99 in row 1 and nothing in row 2 marks row 2 alone. Without such blanks, fields and points
// are judged together: Size 1001 with 99 in row 2 marks both. A TC point may run from -78 to 78,
// ends included, in any order; an RTD point must be above 0 and at most 8000.
TEST(UserTableCheckTest, UniversalScreen) {
  // Size does not have to match the number of points: Size 5 with two points passes. What counts
  // is that nothing follows the first blank row, so points in rows 1 to 3, 5 and 7 mark rows 5 and
  // 7, not the blank row 4. The table's own unit may follow a number, as in 2Ohm, but 5V, 12abc
  // and 2e1 are refused.
  RunCases(ScreenId::g2UnivConfig,
           {
               {"TC at its limits", Table::kTc, "3", "1", "0", {"-78", "0", "78"}, true, {}, {}},
               {"TC points need not rise", Table::kTc, "2", "1", "0", {"20", "10"}, true, {}, {}},
               {"TC beyond its limits", Table::kTc, "3", "1", "0", {"-78.5", "1", "78.01"}, false, {}, {1, 3}},
               {"blank Base", Table::kTc, "3", "1", "", {"1", "2"}, false, {"txtBase"}, {}},
               {"blank row 2, nothing else judged", Table::kTc, "1001", "1", "0", {"99", ""}, false, {}, {2}},
               {"Size 1 still needs row 2", Table::kTc, "1", "1", "0", {"1", ""}, false, {}, {2}},
               {"Size 1000", Table::kTc, "1000", "1", "0", {"1", "2"}, true, {}, {}},
               {"Size 1001 with the points still marked",
                Table::kTc,
                "1001",
                "1",
                "0",
                {"1", "99"},
                false,
                {"txtSize"},
                {2}},
               {"Size not a number", Table::kTc, "abc", "1", "0", {"1", "99"}, false, {"txtSize"}, {2}},
               {"Size beyond 16 bits", Table::kTc, "99999", "1", "0", {"1", "2"}, false, {"txtSize"}, {}},
               {"Size 2.5 is 2", Table::kTc, "2.5", "1", "0", {"1", "2"}, true, {}, {}},
               // The write sends as many points as Size says: a point filled after the first blank
               // would go unjudged.
               {"rows after the first blank are not judged, but must be blank",
                Table::kTc,
                "5",
                "1",
                "0",
                {"1", "2", "3", "", "99", "", "abc"},
                false,
                {},
                {5, 7}},
               {"rows after the first blank left blank", Table::kTc, "5", "1", "0", {"1", "2", ""}, true, {}, {}},
               // Step and Base go as the numbers they read, unconverted and unlimited.
               {"Step and Base not limited", Table::kTc, "2", "99999", "-1.5", {"1", "2"}, true, {}, {}},
               {"Step and Base that are no numbers",
                Table::kTc,
                "2",
                "abc",
                "  ",
                {"1", "2"},
                false,
                {"txtStep", "txtBase"},
                {}},
               {"Step with a comma", Table::kRtd, "2", "1,0", "0", {"1", "2"}, false, {"txtStep"}, {}},
               {"a point with the table's unit", Table::kTc, "2", "1", "0", {"12", " 12.5 mV"}, true, {}, {}},
               {"an RTD point with the table's unit", Table::kRtd, "2", "1", "0", {"1 OHM", "2Ohm"}, true, {}, {}},
               // A word or another unit after the number, an exponent: the write would send the
               // number in front of it as a quantity in the table's unit.
               {"a word after the number", Table::kTc, "2", "1", "0", {"12abc", "13"}, false, {}, {1}},
               {"another unit", Table::kTc, "2", "1", "0", {"1", "5V"}, false, {}, {2}},
               {"an exponent", Table::kRtd, "2", "1", "0", {"1", "2e1"}, false, {}, {2}},
               // What the cell does not show, or the device would read as another number, is no point.
               {"a pasted line end", Table::kTc, "2", "1", "0", {"1", "12.5\r\n"}, false, {}, {2}},
               {"a tab", Table::kTc, "2", "1", "0", {"1\t2", "3"}, false, {}, {1}},
               {"an input method's point", Table::kTc, "2", "1", "0", {"1", "2\xE3\x80\x82" "5"}, false, {}, {2}},
               {"a point without a number", Table::kTc, "2", "1", "0", {"1", "abc"}, false, {}, {2}},
               {"RTD first point 0", Table::kRtd, "2", "1", "0", {"0", "8000"}, false, {}, {1}},
               {"RTD later point 0", Table::kRtd, "2", "1", "0", {"1", "0"}, false, {}, {2}},
               {"RTD up to 8000", Table::kRtd, "2", "1", "0", {"0.001", "8000"}, true, {}, {}},
               // The range list goes down with the RTD table: blank, it is marked with the blank
               // fields and the points wait; a text that names no range is marked beside the points.
               {"RTD range blank", Table::kRtd, "2", "", "0", {"1", "0"}, false, {"txtStep", "cmbRange"}, {}, " "},
               {"RTD range not in the list", Table::kRtd, "2", "1", "0", {"1", "0"}, false, {"cmbRange"}, {2},
                "0-1000"},
           });
}

// Here a wrong field ends the check before the points are judged: Step 0 with 99 in both rows
// marks txtStep and no row. Step passes at 10 and fails at 0 and 11, Base passes at -274 and 10000
// and fails at -275 and 10001, and Size fails at 301.
TEST(UserTableCheckTest, MicroScreen) {
  // TC points have to rise, and each is compared with the one above even if that one is invalid:
  // in 10, 90, 20 row 2 is beyond 78 and row 3 is not above 90, so both are marked. Size bounds
  // the check: with Size 3 a 99 in row 4 is ignored, while with Size 5 a blank row 4 is marked and
  // row 5 is not reached. Size 1 needs a text in row 2 but does not judge it. An RTD table may
  // start at 0 here.
  RunCases(
      ScreenId::g8QyConfig,
      {
          {"rising TC", Table::kTc, "3", "1", "0", {"-78", "0", "78"}, true, {}, {}},
          {"a point equal to the one above", Table::kTc, "3", "1", "0", {"10", "10", "20"}, false, {}, {2}},
          {"compared with an invalid point above", Table::kTc, "3", "1", "0", {"10", "90", "20"}, false, {}, {2, 3}},
          {"a blank row inside Size ends the check",
           Table::kTc,
           "5",
           "1",
           "0",
           {"1", "2", "3", "", "-99"},
           false,
           {},
           {4}},
          {"rows beyond Size are not examined", Table::kTc, "3", "1", "0", {"1", "2", "3", "99"}, true, {}, {}},
          {"Size 1 still needs row 2", Table::kTc, "1", "1", "0", {"1", ""}, false, {}, {2}},
          {"Size 1 does not judge row 2", Table::kTc, "1", "1", "0", {"1", "abc"}, true, {}, {}},
          {"blank Step", Table::kTc, "2", "", "0", {"1", "2"}, false, {"txtStep"}, {}},
          {"Step of blanks is no blank but no number", Table::kTc, "2", "  ", "0", {"1", "2"}, false, {"txtStep"}, {}},
          {"Step 0 stops before the points", Table::kTc, "2", "0", "0", {"99", "99"}, false, {"txtStep"}, {}},
          {"Step 11", Table::kTc, "2", "11", "0", {"99", "99"}, false, {"txtStep"}, {}},
          {"Step not a number", Table::kTc, "2", "abc", "0", {"1", "2"}, false, {"txtStep"}, {}},
          {"Base -275", Table::kTc, "2", "1", "-275", {"99", "99"}, false, {"txtBase"}, {}},
          {"Base 10001", Table::kTc, "2", "1", "10001", {"1", "2"}, false, {"txtBase"}, {}},
          {"Base -274 and Step 10", Table::kTc, "2", "10", "-274", {"1", "2"}, true, {}, {}},
          {"Base 10000", Table::kTc, "2", "1", "10000", {"1", "2"}, true, {}, {}},
          {"Size 301", Table::kTc, "301", "1", "0", {"1", "2"}, false, {"txtSize"}, {}},
          {"Size not a number", Table::kTc, "abc", "1", "0", {"99", "99"}, false, {"txtSize"}, {}},
          {"Size beyond 16 bits", Table::kTc, "99999", "1", "0", {"1", "2"}, false, {"txtSize"}, {}},
          {"12abc is no point", Table::kTc, "2", "1", "0", {"1", "12abc"}, false, {}, {2}},
          {"5V is no point of a table in mV", Table::kTc, "2", "1", "0", {"1", "5V"}, false, {}, {2}},
          {"abc is invalid", Table::kTc, "2", "1", "0", {"1", "abc"}, false, {}, {2}},
          {"RTD first point 0", Table::kRtd, "2", "1", "0", {"0", "8000"}, true, {}, {}},
          {"RTD first point below 0", Table::kRtd, "2", "1", "0", {"-0.1", "1"}, false, {}, {1}},
          {"RTD above 8000", Table::kRtd, "2", "1", "0", {"1", "8000.5"}, false, {}, {2}},
      });
}

}  // namespace user_table_check_test
}  // namespace virdal
