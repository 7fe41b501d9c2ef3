// Rows after the point where a table ends: the point lists and the device items of a linearizer are
// written whole, the universal compact screen's tables as many rows as their size says, so a cell
// filled after the end reaches the device too. Such a cell must hold a number in the table's form
// (a table that ends at an empty row: nothing at all), or CHECK and the table's WRITE IN mark it and
// nothing of the table is sent; a table written up to its size sends nothing past it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/user_tables.h"
#include "items/item_colors.h"
#include "support/check_screen_fixture.h"
#include "support/factory_run.h"

namespace virdal {
namespace rows_past_table_end_test {

using test_support::BoxOf;
using test_support::FactoryRun;
using test_support::kCheckCompleteBox;
using test_support::kEntries;
using test_support::kInvalidDataBox;
using test_support::Last;
using test_support::SixteenPointTableOn;

// How a table ends before row 4: row 3 left empty, or row 3 the point (0, 0).
enum class End { kEmptyRow, kZeroRow };

// A table the user reaches on a shipped model, made ready with the points (0, 0) and (100, 100)
// (the sensor table 0 and 1 mV) and, where it has one, the size 4; the button that judges it.
struct Table {
  const char* model;
  std::map<std::string, std::string> device_holds;
  void (*open)(FactoryRun& run);
  const char* grid;
  const char* button;
  std::vector<End> ends;
  std::vector<int> columns;
};

Grid& GridOf(FactoryRun& run, const char* name) { return run.screen->Get<Grid>(name); }

void LinearizerOn(FactoryRun& run) {
  test_support::LinearizationOn(run);
  test_support::TypeTwoPoints(run, "LnrFlexGrid");
}

void SizedLinearizerOn(FactoryRun& run) {
  LinearizerOn(run);
  run.screen->Get<TextBox>("txtSize").UserType("4");
}

void UserThermocoupleTable(FactoryRun& run) {
  test_support::FillUserThermocoupleTable(run, {"0", "1"});
  run.screen->Get<TextBox>("txtSize").UserType("4");
}

const std::vector<End> kBothEnds = {End::kEmptyRow, End::kZeroRow};
const Table kTables[] = {
    // The point lists of the third compact generation: 100 entries each.
    {"G2YPA.def", {}, LinearizerOn, "LnrFlexGrid", "cmdCheck", kBothEnds, {1, 2}},
    // The third generation's 16 points as device items.
    {"QDE2.def", {}, SixteenPointTableOn, "LnrFlexGrid", "cmdCheck", kBothEnds, {1, 2}},
    // The universal input's 100 points as device items, on an input type that uses the table.
    {"QAE.def", {{"10", "mV-1: 0-5V"}}, LinearizerOn, "LnrFlexGrid", "cmdCheck", {End::kZeroRow}, {1, 2}},
    // The compact first generation's table in the EEPROM, which ends at an empty point.
    {"G2YF.def", {}, LinearizerOn, "LnrFlexGrid", "cmdCheck", {End::kEmptyRow}, {1, 2}},
    // The universal compact screen's linearizer and user table, written up to their size.
    {"G2YU.def", {}, SizedLinearizerOn, "LnrFlexGrid", "cmdCheck", {End::kEmptyRow}, {1, 2}},
    {"G2YU.def", {{"10", "User's TC"}}, UserThermocoupleTable, "TCFlexGrid", "cmdWriteInTable", {End::kEmptyRow}, {1}},
};

const char* const kPastTheEnd[] = {"5kHz", "2 0", "abc", "\xEF\xBC\x95" /* full-width 5 */};

std::string NameOf(End end) { return end == End::kEmptyRow ? "empty row 3" : "row 3 (0, 0)"; }

void EndTheTable(FactoryRun& run, const Table& table, End end) {
  for (int col : table.columns)
    run.EnterCell(GridOf(run, table.grid), 3, col, end == End::kEmptyRow ? "" : "0", kEntries[0]);
}

TEST(RowsPastTableEndTest, ACellAfterTheEndThatHoldsNoNumberIsMarkedAndNothingIsSent) {
  for (const Table& table : kTables)
    for (End end : table.ends)
      for (int col : table.columns)
        for (const char* text : kPastTheEnd) {
          SCOPED_TRACE(std::string(table.model) + " " + table.grid + " " + NameOf(end) + ", row 4 column " +
                       std::to_string(col) + " [" + text + "]");
          FactoryRun run(table.model, table.device_holds);
          const auto held = run.Held();
          table.open(run);
          EndTheTable(run, table, end);
          Grid& grid = GridOf(run, table.grid);
          run.EnterCell(grid, 4, col, text, kEntries[0]);
          ASSERT_EQ(grid.TextMatrix(4, col), text);

          EXPECT_EQ(Last(run.Press(table.button)), kInvalidDataBox);
          EXPECT_EQ(grid.CellBackColor(4, col), ItemColors::kInvalidBack);
          EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
          EXPECT_EQ(run.Held(), held);
        }
}

// A number in a table's cell goes down as the number, without the blanks around it or the "%" the
// third generation's table allows after it: inside the table, and after a point that ends it by
// reading 0, where the device's zeros stand and a number passes.
TEST(RowsPastTableEndTest, ANumberInACellGoesAsItsNumber) {
  const struct {
    const char* model;
    void (*open)(FactoryRun& run);
    std::optional<End> end;
    int row;
    int col;
    const char* typed;
    const char* item;
    const char* written;
  } cases[] = {
      {"G2YPA.def", LinearizerOn, std::nullopt, 2, 2, " 90 ", "42", "D01-90"},
      {"QDE2.def", SixteenPointTableOn, std::nullopt, 2, 1, "100 %", "62", "D100"},
      {"G2YPA.def", LinearizerOn, End::kEmptyRow, 4, 1, " 50 ", "42", "D03-50"},
      {"G2YPA.def", LinearizerOn, End::kZeroRow, 4, 1, " 50 ", "42", "D03-50"},
      {"QDE2.def", SixteenPointTableOn, End::kEmptyRow, 4, 1, " 50 ", "66", "D50"},
      {"QDE2.def", SixteenPointTableOn, End::kZeroRow, 4, 1, "50 %", "66", "D50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + (c.end ? " " + NameOf(*c.end) : "") + " [" + c.typed + "]");
    FactoryRun run(c.model);
    c.open(run);
    Grid& grid = GridOf(run, "LnrFlexGrid");
    if (c.end)
      for (int col : {1, 2}) run.EnterCell(grid, 3, col, *c.end == End::kEmptyRow ? "" : "0", kEntries[0]);
    run.EnterCell(grid, c.row, c.col, c.typed, kEntries[0]);
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(std::ranges::count(run.WritesTo(c.item), std::string(c.written)), 1);
  }
}

// A table written up to its size sends nothing of a row past it: what the row holds is not judged
// and never reaches the device.
TEST(RowsPastTableEndTest, ATableWrittenUpToItsSizeSendsNothingPastIt) {
  {
    FactoryRun run("G8YT2.def");
    test_support::FillUserThermocoupleTable(run, {"0", "1"});
    run.EnterCell(GridOf(run, "TCFlexGrid"), 4, 1, "abc", kEntries[0]);
    EXPECT_EQ(run.Press("cmdWriteInTable"), std::vector<ShownBox>{BoxOf(MsgTableWritten)});
    EXPECT_EQ(devsim::UserTableOf(run.served->device(), "60")->points,
              (std::map<int, std::string>{{0, "0.0000"}, {1, "1.0000"}}));
  }
  {
    FactoryRun run("G8YV2.def");
    LinearizerOn(run);
    run.screen->Get<TextBox>("txtSize").UserType("2");
    run.EnterCell(GridOf(run, "LnrFlexGrid"), 4, 1, "abc", kEntries[0]);
    EXPECT_EQ(run.Press("cmdWriteInTable"), std::vector<ShownBox>{BoxOf(MsgTableWritten)});
    const devsim::UserTable& table = *devsim::UserTableOf(run.served->device(), "62");
    EXPECT_EQ(table.x, (std::map<int, std::string>{{0, "0.000"}, {1, "100.000"}}));
  }
}

}  // namespace rows_past_table_end_test
}  // namespace virdal
