// A number typed with a unit, an exponent or a second field: a box or cell holds its number in the
// form its row takes, and the device gets the quantity it shows. A unit in a box whose unit list
// beside it holds the unit (the frequency screen types letters in capitals, so "1000mHz" shows
// 1000MHZ), a unit the row does not take ("5kHz" on a row in Hz, "5V" in a percent table), an
// exponent the read-back cannot read ("2e1") or a word after a blank ("500 %", "0 -3") is refused by
// CHECK as any malformed number is, marked, and nothing of it reaches the device; the number as the
// row takes it goes down as shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/item_store.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/check_screen_fixture.h"
#include "support/factory_run.h"
#include "support/files_fixture.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace typed_number_forms_test {

using test_support::BoxOf;
using test_support::FactoryRun;
using test_support::Inverted;
using test_support::kCheckCompleteBox;
using test_support::kEntries;
using test_support::kInvalidDataBox;
using test_support::kIdentityAndModeThenMode;
using test_support::kIdentityThenMonitor;
using test_support::kMonitorOnly;
using test_support::kRomOnlyThenMonitor;
using test_support::kRomThenMonitor;
using test_support::kStatusThenMonitor;
using test_support::Last;

// An item box typed as a user types it, what it then shows, and the number in the row's form with
// the command that writes it.
struct ItemCase {
  const char* model;
  const char* item;
  const char* typed;
  const char* shown;
  const char* number;
  std::vector<std::string> written;
  const std::vector<std::string>& refused;
};

const ItemCase kItemCases[] = {
    // A unit list beside the box holds the unit (Hz): milli typed in capitals reads as mega, and the
    // unit typed is not the list's.
    {"QEKD.def", "33", "1000mHz", "1000MHZ", "1000", {"D1000"}, kIdentityThenMonitor},
    {"QEKD.def", "12", "0.01kHz", "0.01KHZ", "10", {"D10"}, kIdentityThenMonitor},
    {"QEKD.def", "09", "0.001kHz", "0.001KHZ", "1", {"D1"}, kIdentityThenMonitor},
    {"QEKD.def", "09", "5kHz", "5KHZ", "5", {"D5"}, kIdentityThenMonitor},
    // The list shows kHz: a typed "Hz" would go as 0.5 kHz.
    {"G2YPA.def", "13", "0.5Hz", "0.5Hz", "0.5", {"D0.5"}, kIdentityThenMonitor},
    // A unit the row, in Hz, does not take.
    {"QDE2.def", "15", "5kHz", "5kHz", "1", {"D1"}, kRomThenMonitor},
    // The row's own unit where the screen would send it as typed.
    {"QDE2.def", "15", "1 Hz", "1 Hz", "1", {"D1"}, kRomThenMonitor},
    // An exponent, which the device and the read-back read otherwise.
    {"G2YPA4.def", "15", "2e1", "2e1", "20", {"D20"}, kRomOnlyThenMonitor},
    {"G2YPA5.def", "15", "2e1", "2e1", "20", {"D20"}, kMonitorOnly},
    {"G2YPA5.def", "15", "1e1", "1e1", "10", {"D10"}, kMonitorOnly},
    // A word or a second field after a blank.
    {"G8YT2.def", "14_100", "500 %", "500 %", "500", {"D0.000 500"}, kIdentityAndModeThenMode},
    {"QHY.def", "14", "0 -3", "0 -3", "0", {"D0"}, kRomThenMonitor},
};

// CHECK refuses the typed form and marks its box, DOWNLOAD writes nothing; the number as the row
// takes it passes CHECK and goes down as shown.
TEST(TypedNumberFormsTest, AnItemBoxHoldsItsNumberInTheRowsFormOrIsRefused) {
  for (const ItemCase& c : kItemCases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.typed + "]");
    FactoryRun run(c.model);
    const auto held = run.Held();
    TextBox& box = run.Box(c.item);
    run.Enter(box, c.typed, kEntries[0]);
    ASSERT_EQ(box.Text(), c.shown);

    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
    EXPECT_TRUE(Inverted(box));
    EXPECT_EQ(run.line.Transcript(), std::vector<std::string>{});
    EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
    EXPECT_EQ(run.line.Transcript(), c.refused);
    EXPECT_EQ(run.Held(), held);

    run.Enter(box, c.number, kEntries[0]);
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run.WritesTo(c.item), c.written);
  }
}

// A unit the row takes (its unit column, or what its unit label shows for the chosen output), where
// the screen stores the number without it, is the quantity shown: it passes and goes down as the
// number.
TEST(TypedNumberFormsTest, TheRowsOwnUnitGoesAsTheNumber) {
  const struct {
    const char* model;
    const char* item;
    const char* typed;
    std::vector<std::string> written;
  } cases[] = {
      {"QEKD.def", "18", "100 %", {"D100"}},
      {"QEKD.def", "20", "100ms", {"D100"}},
      {"G2YT.def", "13", "20mA", {"D20"}},
      {"G2YT.def", "13", " 20 mA ", {"D20"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.typed + "]");
    FactoryRun run(c.model);
    run.Enter(run.Box(c.item), c.typed, kEntries[0]);
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run.WritesTo(c.item), c.written);
  }
}

// What the device itself gives stays as it is and passes: a frequency with its unit after a blank or
// right after the number, where the row takes it; the box shows the number, its list the unit.
TEST(TypedNumberFormsTest, AFrequencyTheDeviceGivesWithItsUnitStillPasses) {
  const struct {
    const char* item;
    const char* answered;
    const char* shown;
    const char* unit;
    std::vector<std::string> written;
  } cases[] = {
      {"33", "250 Hz", "250", "Hz", {"D250"}},
      {"13", "1.5kHz", "1.5", "kHz", {"D1.5"}},
      {"09", "0.5mHz", "0.5", "mHz", {"D0.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("QEKD item ") + c.item + " [" + c.answered + "]");
    FactoryRun run("QEKD.def");
    devsim::StoredItem* held = run.store().Find("01", c.item);
    ASSERT_NE(held, nullptr);
    held->value = c.answered;
    held->unit.clear();
    EXPECT_EQ(Last(run.Press("cmdUpload")), BoxOf(MsgUploadComplete));
    EXPECT_EQ(run.Box(c.item).Text(), c.shown);
    const DefinitionData& definition = run.screen->Definition;
    const int list = ControlIndexAt(definition.Data, FindItemRow(definition.Data, "01", c.item),
                                    ColumnIndex(definition.Profile.layout, DefinitionColumn::kUnitComboIndex));
    EXPECT_EQ(run.screen->Get<ComboBox>("cbo_unit", list).Text(), c.unit);
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run.WritesTo(c.item), c.written);
  }
}

// CHECK's own rewrites of a box, the pulse and frequency screens' times rounded down to 5 ms steps
// and the pulse screen's setpoints rounded up to 0.05 V steps, come after the box's form is judged:
// the rounding leaves a text in another form as it came, unannounced, and the box is refused as on
// every other row, nothing written. The number alone is rounded as before and goes down rounded.
TEST(TypedNumberFormsTest, ARoundingRowTakesOnlyANumberInItsForm) {
  const struct {
    const char* model;
    const char* item;
    const char* number;
    std::vector<std::string> written;
    const std::vector<std::string>& refused;
  } rows[] = {
      {"QEKD.def", "20", "102", {"D100"}, kIdentityThenMonitor},
      {"QEKD.def", "21", "50", {"D50"}, kIdentityThenMonitor},
      {"QEKD.def", "22", "57", {"D55"}, kIdentityThenMonitor},
      {"QDZG.def", "20", "100", {"D100"}, kIdentityThenMonitor},
      {"QEKF.def", "22", "50", {"D50"}, kIdentityThenMonitor},
      {"G2YPA2.def", "12", "102", {"DD100"}, kStatusThenMonitor},
      {"G2YPA.def", "38", "1.23", {"D1.25"}, kIdentityThenMonitor},
      {"G2YPB.def", "39", "1.23", {"D1.25"}, kIdentityThenMonitor},
  };
  // After the number: a second field, another unit, a letter, a tab, an ideographic blank, an exponent.
  const char* other_forms[] = {" 00", "kHz", " mA", "%", "E", "\t", "\u3000", "e0"};
  for (const auto& row : rows) {
    for (const char* after : other_forms) {
      const std::string text = row.number + std::string(after);
      SCOPED_TRACE(std::string(row.model) + " item " + row.item + " [" + text + "]");
      FactoryRun run(row.model);
      const auto held = run.Held();
      TextBox& box = run.Box(row.item);
      run.Enter(box, text, kEntries[1]);
      EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
      EXPECT_EQ(box.Text(), text);
      EXPECT_TRUE(Inverted(box));
      EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
      EXPECT_EQ(run.line.Transcript(), row.refused);
      EXPECT_EQ(run.Held(), held);
    }
    SCOPED_TRACE(std::string(row.model) + " item " + row.item + " [" + row.number + "]");
    FactoryRun run(row.model);
    run.Enter(run.Box(row.item), row.number, kEntries[0]);
    EXPECT_EQ(Last(run.Press("cmdCheck")), kCheckCompleteBox);
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run.WritesTo(row.item), row.written);
  }
}

// The table the user opens on a shipped screen, the button that judges it, and what the device hears
// when that button refuses the table (a WRITE IN judges it in programming mode).
struct TableOf {
  const char* model;
  const char* grid;
  void (*open)(FactoryRun& run);
  const char* button;
  std::vector<std::string> refused;
};

// The micro series' user thermocouple table (in mV) of two points.
void UserThermocoupleTable(FactoryRun& run) { test_support::FillUserThermocoupleTable(run, {"0", "1"}); }

const std::vector<std::string> kModeOnAndOff = {"G01", "I01", "D1", "G01", "I01", "D0"};
const TableOf kQde2{"QDE2.def", "LnrFlexGrid", test_support::SixteenPointTableOn, "cmdCheck", {}};
const TableOf kG2ypa4{"G2YPA4.def", "LnrFlexGrid", test_support::LinearizationOn, "cmdWriteInTable", kModeOnAndOff};
const TableOf kG2ypa5{"G2YPA5.def", "LnrFlexGrid", test_support::LinearizationOn, "cmdCheck", {}};
const TableOf kG2ypa{"G2YPA.def", "LnrFlexGrid", test_support::LinearizationOn, "cmdCheck", {}};
const TableOf kG8yt2Tc{"G8YT2.def", "TCFlexGrid", UserThermocoupleTable, "cmdWriteInTable", kModeOnAndOff};

struct CellCase {
  const TableOf& table;
  int row;
  int col;
  const char* typed;
};

// Percent tables take a number, with "%" after it where the screen shows one; the user
// thermocouple table takes mV. Another unit, a word after a blank, or a point the table's own
// rules refuse (G2YPA's linearizer is judged at CHECK too) is marked and nothing is written.
const CellCase kCellCases[] = {
    {kG2ypa5, 2, 1, "5kHz"}, {kG2ypa5, 3, 2, "5V"},   {kG2ypa5, 2, 2, "5 mA"},  {kG2ypa5, 2, 2, "5 kHz"},
    {kG2ypa5, 2, 2, "5 E"},  {kQde2, 2, 2, "5V"},     {kQde2, 2, 2, "5 mA"},    {kQde2, 2, 2, "5 kHz"},
    {kQde2, 2, 2, "5 E"},    {kG2ypa4, 2, 2, "5V"},   {kG2ypa4, 2, 2, "5 mA"},  {kG2ypa4, 2, 2, "5 kHz"},
    {kG2ypa4, 2, 2, "5 E"},  {kG8yt2Tc, 2, 1, "5V"},  {kG2ypa, 2, 1, "999"},   {kG2ypa, 2, 1, "2 0"},
    {kG2ypa, 1, 2, "５"},    {kG2ypa, 1, 2, "5kHz"},
};

TEST(TypedNumberFormsTest, ATableCellHoldsItsNumberInTheTablesFormOrIsRefused) {
  for (const CellCase& c : kCellCases) {
    SCOPED_TRACE(std::string(c.table.model) + " " + c.table.grid + " (" + std::to_string(c.row) + ", " +
                 std::to_string(c.col) + ") [" + c.typed + "]");
    FactoryRun run(c.table.model);
    const auto held = run.Held();
    c.table.open(run);
    Grid& grid = run.screen->Get<Grid>(c.table.grid);
    run.EnterCell(grid, c.row, c.col, c.typed, kEntries[0]);
    ASSERT_EQ(grid.TextMatrix(c.row, c.col), c.typed);

    EXPECT_EQ(Last(run.Press(c.table.button)), kInvalidDataBox);
    EXPECT_EQ(grid.CellBackColor(c.row, c.col), ItemColors::kInvalidBack);
    EXPECT_EQ(run.line.Transcript(), c.table.refused);
    EXPECT_EQ(run.Held(), held);
  }
}

// G2YPA's CHECK judges its linearizer table while the linearization is on, as its DOWNLOAD does: a
// table opened from a file a spreadsheet wrote, over the table the device gave at UPLOAD, is
// refused by CHECK with its bad point marked, and DOWNLOAD writes nothing.
TEST(TypedNumberFormsTest, G2ypaChecksItsLinearizerTableOpenedFromAFile) {
  const struct {
    const char* point;
    int col;
  } cases[] = {{"999", 1}, {"5kHz", 1}, {"5 V", 2}, {"2e1", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.point + "]");
    FactoryRun run("G2YPA.def");
    const auto held = run.Held();
    test_support::LinearizationOn(run);
    test_support::ScratchFolder folder;
    const std::string x = c.col == 1 ? c.point : "50";
    const std::string y = c.col == 2 ? c.point : "50";
    test_support::WriteFileBytes(folder / "table.csv", std::string("\xEF\xBB\xBF") + "0,0\r\n" + x + "," + y + "\r\n100,100\r\n");
    run.headless.files.Choose((folder / "table.csv").string());
    EXPECT_EQ(run.Press("cmd_csvFileOpen"), std::vector<ShownBox>{});
    Grid& grid = run.screen->Get<Grid>("LnrFlexGrid");
    ASSERT_EQ(grid.TextMatrix(2, c.col), c.point);

    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
    EXPECT_EQ(grid.CellBackColor(2, c.col), ItemColors::kInvalidBack);
    EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
    EXPECT_EQ(run.line.Transcript(), kIdentityThenMonitor);
    EXPECT_EQ(run.Held(), held);
  }
}


// The trigger-level boxes write at the click of START, without CHECK: a text that is no number in
// the box's form (a frequency in a box in volts, an exponent) is refused as a number out of the
// box's range is, and nothing is written; the number, with the box's unit after it or not, goes as
// the number.
TEST(TypedNumberFormsTest, TheTriggerLevelBoxesWriteOnlyANumberInTheirForm) {
  const struct {
    const char* model;
    const char* item;
  } boxes[] = {{"G2YPA2.def", "30"}, {"G2YPA5.def", "09"}};
  const auto start = [](FactoryRun& run, const char* item, const std::string& text) {
    run.Enter(run.Box(item), text, kEntries[0]);
    run.WhenHeard("I06", [&run] { run.screen->Get<CommandButton>("cmdThresholdStart").UserClick(); });
    return run.Press("cmdThresholdStart");
  };
  for (const auto& box : boxes) {
    std::vector<ShownBox> out_of_range;
    {
      FactoryRun run(box.model);
      out_of_range = start(run, box.item, "99");
      ASSERT_FALSE(out_of_range.empty());
    }
    for (const char* text : {"1500mHz", "1500MHZ", "15e-1", "1.5 V 0"}) {
      SCOPED_TRACE(std::string(box.model) + " [" + text + "]");
      FactoryRun run(box.model);
      EXPECT_EQ(start(run, box.item, text), out_of_range);
      EXPECT_EQ(run.WritesTo(box.item), std::vector<std::string>{});
    }
    for (const char* text : {"1.5", " 1.5 V"}) {
      SCOPED_TRACE(std::string(box.model) + " [" + text + "]");
      FactoryRun run(box.model);
      start(run, box.item, text);
      EXPECT_EQ(run.WritesTo(box.item), std::vector<std::string>{"D1.5"});
    }
  }
}

}  // namespace typed_number_forms_test
}  // namespace virdal
