// A comma typed into a number box or a table cell (a decimal comma, or the decimal key of a keypad
// on a German layout) stays where it was typed and is refused as any malformed number is: CHECK
// marks it, a write that goes at once refuses it, and nothing of it reaches the device. Dropping it
// would leave another number ("50,5" as 505, "0,5" as 5). The tag keeps dropping it, since a
// configuration file cannot carry a comma in a value; the author and memo keep theirs.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/user_tables.h"
#include "items/item_colors.h"
#include "support/check_screen_fixture.h"
#include "support/factory_run.h"

namespace virdal {
namespace typed_comma_test {

using test_support::FactoryRun;
using test_support::Inverted;
using test_support::kEntries;
using test_support::kInvalidDataBox;
using test_support::Last;

const test_support::Entry& kTyped = kEntries[0];

TEST(TypedCommaTest, ANumberBoxKeepsTheCommaAndCheckMarksIt) {
  const struct {
    const char* model;
    const char* item;
    const char* typed;
  } cases[] = {
      {"G8YT2.def", "14_100", "50,5"}, {"QHY.def", "15", "5,5"},     {"QEKD.def", "09", "2,5"},
      {"G2YT.def", "15", "1000,5"},    {"G2YPA5.def", "15", "50,5"}, {"QAE.def", "15", "1,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.typed + "]");
    FactoryRun run(c.model);
    const auto held = run.Held();
    TextBox& box = run.Box(c.item);
    run.Enter(box, c.typed, kTyped);
    ASSERT_EQ(box.Text(), c.typed);

    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
    EXPECT_TRUE(Inverted(box));
    EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
    EXPECT_EQ(run.WritesTo(c.item), std::vector<std::string>{});
    EXPECT_EQ(run.Held(), held);
  }
}

// A cell typed through the table's editor keeps the comma; the table's check marks it.
TEST(TypedCommaTest, ATableCellKeepsTheCommaAndTheTablesCheckMarksIt) {
  const struct {
    const char* model;
    void (*open)(FactoryRun& run);
    const char* grid;
    const char* button;
    int row;
    int col;
  } cases[] = {
      {"QHY.def", [](FactoryRun&) {}, "LnrFlexGrid", "cmdCheck", 2, 2},
      {"G2YPA5.def", test_support::LinearizationOn, "LnrFlexGrid", "cmdCheck", 2, 2},
      {"G2YPA.def", test_support::LinearizationOn, "LnrFlexGrid", "cmdCheck", 2, 2},
      {"G8YT2.def",
       [](FactoryRun& run) {
         test_support::FillUserThermocoupleTable(run, {"0", "1"});
       },
       "TCFlexGrid", "cmdWriteInTable", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.grid);
    FactoryRun run(c.model);
    c.open(run);
    Grid& grid = run.screen->Get<Grid>(c.grid);
    run.EnterCell(grid, c.row, c.col, "0,5", kTyped);
    ASSERT_EQ(grid.TextMatrix(c.row, c.col), "0,5");
    EXPECT_EQ(Last(run.Press(c.button)), kInvalidDataBox);
    EXPECT_EQ(grid.CellBackColor(c.row, c.col), ItemColors::kInvalidBack);
  }
}

// The user table's fields keep a typed comma too; its WRITE IN marks the field and sends nothing of
// the table.
TEST(TypedCommaTest, ATableFieldKeepsTheCommaAndTheWriteRefusesIt) {
  for (const char* field : {"txtStep", "txtBase", "txtSize"}) {
    SCOPED_TRACE(field);
    FactoryRun run("G8YT2.def");
    test_support::FillUserThermocoupleTable(run, {"0", "1"});
    TextBox& box = run.screen->Get<TextBox>(field);
    box.SetText("", Cause::User);
    box.UserType("1,0");
    ASSERT_EQ(box.Text(), "1,0");
    EXPECT_EQ(run.Press("cmdWriteInTable"), std::vector<ShownBox>{kInvalidDataBox});
    EXPECT_TRUE(Inverted(box));
    const devsim::UserTable& held = *devsim::UserTableOf(run.served->device(), "60");
    EXPECT_EQ(held.size, 0);
    EXPECT_EQ(held.points, (std::map<int, std::string>{}));
  }
}

// The output simulation's set box typed with a keypad that gives a decimal comma: refused with the
// range message, as a number out of range is; the output is not set.
TEST(TypedCommaTest, TheOutputSimulationRefusesADecimalComma) {
  for (const char* model : {"QHY.def", "G2YPA5.def", "G8YT2.def"}) {
    SCOPED_TRACE(model);
    const auto output = [model](const std::string& typed) {
      FactoryRun run(model);
      run.Enter(run.Box("03_set"), typed, kTyped);
      EXPECT_EQ(run.Box("03_set").Text(), typed);
      const std::vector<ShownBox> shown = run.Press("cmdSet");
      EXPECT_EQ(run.WritesTo("03"), std::vector<std::string>{});
      return shown;
    };
    const std::vector<ShownBox> out_of_range = output("999");
    ASSERT_EQ(out_of_range.size(), 1u);
    EXPECT_EQ(output("0,5"), out_of_range);
  }
}

// The tag is a text the configuration file keeps as a value: a typed comma is dropped there, on the
// pulse screen's tag behind its ROM part too.
TEST(TypedCommaTest, TheTagStillDropsATypedComma) {
  for (const auto& [model, item] : {std::pair{"G2YT.def", "02"}, {"QK.def", "02"}, {"G2YPA2.def", "90_tag"}}) {
    SCOPED_TRACE(model);
    FactoryRun run(model);
    TextBox& tag = run.Box(item);
    tag.SetText("", Cause::User);
    run.Enter(tag, "TT,01", kTyped);
    EXPECT_EQ(tag.Text(), "TT01");
  }
}

}  // namespace typed_comma_test
}  // namespace virdal
