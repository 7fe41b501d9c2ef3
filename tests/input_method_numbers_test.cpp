// A number box filled as an engineer in Japan fills it: with the input method on, "." gives "。"
// (or "．"), a blank gives a full-width one and letters come full-width; a spreadsheet cell pasted
// brings its line end or a tab; a blank typed inside the number ("5 0", "+ 5") is skipped by the
// checks while the device reads up to it. The box then shows a number the device would not get.
// CHECK marks such a box as it marks full-width digits, in every kind of number box of the shipped
// screens (item boxes, table cells, the boxes that write at once), and nothing of it reaches the
// device; a number the device reads as shown still passes and goes down as the box shows it, with
// its unit after a blank where the screen takes one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/user_tables.h"
#include "files/config_file_format.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "support/check_screen_fixture.h"
#include "support/factory_run.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/reachable.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"

namespace virdal {
namespace input_method_numbers_test {

using test_support::BoxOf;
using test_support::Entry;
using test_support::FillUserThermocoupleTable;
using test_support::LinearizationOn;
using test_support::FactoryRun;
using test_support::Inverted;
using test_support::kEntries;
using test_support::Last;
using test_support::kCheckCompleteBox;
using test_support::kInvalidDataBox;

// The forms of a shown number that reach the device as another number or not at all: the input
// method's points in place of its own, its blank, full-width letters or point behind it, a pasted
// cell's line ends, a tab; a blank inside the number, after its first digit or its sign, which the
// checks skip (reading the number shown) and the device stops at.
std::vector<std::string> MarkedForms(const std::string& number) {
  const auto with_point = [&number](const std::string& point) {
    const std::size_t at = number.find('.');
    return at == std::string::npos ? number + point + "5" : number.substr(0, at) + point + number.substr(at + 1);
  };
  const std::string split = number.size() > 1 ? number.substr(0, 1) + " " + number.substr(1) : "0 " + number;
  return {with_point("。"), with_point("．"), number + "　", number + "ｍＡ", number + "．",
          number + "\r\n",  number + "\n",   number + "\t", split,           "+ " + number};
}


// The boxes of items the device gets, on the screens and the others with number boxes.
struct ModelBoxes {
  const char* model;
  std::vector<std::string> items;
};
const ModelBoxes kNumberBoxes[] = {
    {"QHY.def", {"15", "20"}},   {"QAE.def", {"15", "26"}},           {"QEKD.def", {"09", "15"}},
    {"QDK2.def", {"06"}},        {"G2YT.def", {"15", "13"}},          {"G2YPA2.def", {"09_100", "30", "26_100"}},
    {"G2YPA.def", {"20", "43"}}, {"G2YPA4.def", {"15", "09"}},        {"G2YPA5.def", {"15", "09"}},
    {"G2YU.def", {"15", "43"}},  {"G8YT2.def", {"14_100", "12_100"}},
};

// Each marked form of the number a box shows, typed or put in whole, is marked by CHECK; the number
// itself passes again.
TEST(InputMethodNumbersTest, CheckMarksEveryMarkedFormInEveryItemBox) {
  for (const ModelBoxes& boxes : kNumberBoxes) {
    FactoryRun run(boxes.model);
    for (const std::string& item : boxes.items) {
      TextBox& box = run.Box(item);
      const std::string number = box.Text();
      for (const std::string& form : MarkedForms(number))
        for (const Entry& entry : kEntries) {
          SCOPED_TRACE(std::string(boxes.model) + " item " + item + " " + entry.way + " [" + form + "]");
          run.Enter(box, form, entry);
          ASSERT_EQ(box.Text(), form);
          EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kInvalidDataBox});
          EXPECT_TRUE(Inverted(box));
          run.Enter(box, number, kEntries[0]);
        }
    }
    SCOPED_TRACE(boxes.model);
    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
  }
}

// The cases met on the screens: CHECK used to pass them and DOWNLOAD sent another number,
// stopped with a verification error that was none, or reported a write that did not happen.
TEST(InputMethodNumbersTest, DownloadSendsNothingOfAMarkedOrPastedBox) {
  const struct {
    const char* model;
    const char* item;
    const char* text;
    std::map<std::string, std::string> device_holds = {};
  } cases[] = {
      {"QHY.def", "15", "5。5"},           {"G2YT.def", "15", "1000。5"},
      {"G8YT2.def", "14_100", "500。5"},   {"G8YT2.def", "14_100", "500．5"},
      {"QEKD.def", "09", "2。5"},          {"QHY.def", "15", "5　"},
      {"G2YPA5.def", "15", "5ｍＡ"},       {"G2YT.def", "15", "5．"},
      {"G8YT2.def", "14_100", "12.5\r\n"}, {"QHY.def", "15", "5\n", {{"15", "5"}}},
      {"G2YPA.def", "20", "1000\t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.text + "]");
    FactoryRun run(c.model, c.device_holds);
    const auto held = run.Held();
    run.Enter(run.Box(c.item), c.text, kEntries[1]);

    EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
    EXPECT_TRUE(Inverted(run.Box(c.item)));
    EXPECT_EQ(run.WritesTo(c.item), std::vector<std::string>{});
    EXPECT_EQ(run.Held(), held);
  }
}

// What the device reads as the box shows it passes as before and goes down as shown: blanks at the
// ends of a number, a frequency with the row's unit, after a blank too.
TEST(InputMethodNumbersTest, ANumberTheDeviceReadsAsShownStillGoesDown) {
  const struct {
    const char* model;
    const char* item;
    const char* text;
    std::vector<std::string> written;
  } cases[] = {
      {"QHY.def", "15", " 5 ", {"D5"}},
      {"G2YT.def", "15", "1000.5", {"D1000.5"}},
      {"G8YT2.def", "14_100", "500.5", {"D0.000 500.5"}},
      {"G2YPA5.def", "15", "50", {"D50"}},
      {"QEKD.def", "18", "100 %", {"D100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " item " + c.item + " [" + c.text + "]");
    FactoryRun run(c.model);
    run.Enter(run.Box(c.item), c.text, kEntries[1]);

    EXPECT_EQ(run.Press("cmdCheck"), std::vector<ShownBox>{kCheckCompleteBox});
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run.WritesTo(c.item), c.written);
  }
}

// A box whose value goes to the device at the click of its button, without CHECK: its button, the
// device item it writes, a number out of its range, and for an adjustment loop the command the
// device hears once the loop runs, at which the user presses STOP.
struct LiveWrite {
  const char* name;
  const char* model;
  const char* box;
  const char* button;
  const char* item;
  const char* out_of_range;
  const char* number;
  std::vector<std::string> written;
  const char* stop_when_heard = nullptr;
};
const LiveWrite kLiveWrites[] = {
    {"output simulation", "QHY.def", "03_set", "cmdSet", "03", "999", "50", {"D50"}},
    {"COUNT SET", "QDK2.def", "03_set", "cmdSet", "03", "-1", "5", {"D5"}},
    {"zero trim target", "G2YPA2.def", "28_zero", "cmdOutZeroStart", "29", "99", "0.5", {"DZ50"}, "I28"},
    {"trigger threshold", "G2YPA2.def", "30", "cmdThresholdStart", "30", "99", "1.5", {"D1.5"}, "I06"},
    {"pulse threshold", "G2YPA5.def", "09", "cmdThresholdStart", "09", "99", "1.5", {"D1.5"}, "I06"},
};

// What the button shows and the device hears when the box holds the text.
std::vector<ShownBox> Click(FactoryRun& run, const LiveWrite& live, const std::string& text, const Entry& entry) {
  run.Enter(run.Box(live.box), text, entry);
  if (live.stop_when_heard)
    run.WhenHeard(live.stop_when_heard, [&run, &live] { run.screen->Get<CommandButton>(live.button).UserClick(); });
  return run.Press(live.button);
}

// A marked form is refused as a number out of the box's range is, and the device hears no write of
// the item; the number itself is written as shown, also with blanks around it, which never reach
// the device.
TEST(InputMethodNumbersTest, TheBoxesThatWriteAtOnceRefuseAMarkedForm) {
  for (const LiveWrite& live : kLiveWrites) {
    SCOPED_TRACE(live.name);
    std::vector<ShownBox> out_of_range;
    {
      FactoryRun run(live.model);
      out_of_range = Click(run, live, live.out_of_range, kEntries[0]);
      ASSERT_FALSE(out_of_range.empty());
    }
    for (const std::string& form : MarkedForms(live.number))
      for (const Entry& entry : kEntries) {
        SCOPED_TRACE(std::string(entry.way) + " [" + form + "]");
        FactoryRun run(live.model);
        EXPECT_EQ(Click(run, live, form, entry), out_of_range);
        EXPECT_EQ(run.WritesTo(live.item), std::vector<std::string>{});
      }
    for (const std::string& shown : {std::string(live.number), " " + std::string(live.number) + " "}) {
      SCOPED_TRACE("[" + shown + "]");
      FactoryRun run(live.model);
      Click(run, live, shown, kEntries[0]);
      EXPECT_EQ(run.WritesTo(live.item), live.written);
    }
  }
}

// The cold-junction boxes are written by their own WRITE IN: a marked form is marked and nothing is
// written; the number goes down as shown.
TEST(InputMethodNumbersTest, TheColdJunctionBoxesRefuseAMarkedForm) {
  // The write of item 34: the pair screen sends both boxes in it.
  const struct {
    const char* model;
    const char* written;
  } cases[] = {{"QAE.def", "D25"}, {"G2YT.def", "D25"}, {"G2YU.def", "D25"}, {"G8YT2.def", "D25 574"}};
  const auto write_in = [](FactoryRun& run, const std::string& temperature, const Entry& entry) {
    run.Press("cmdChangeCJM");
    run.Enter(run.Box("34"), temperature, entry);
    run.Enter(run.Box("35"), "574", kEntries[0]);
    return run.Press("cmdWriteInCJM");
  };
  for (const auto& c : cases) {
    for (const std::string& form : MarkedForms("25"))
      for (const Entry& entry : kEntries) {
        SCOPED_TRACE(std::string(c.model) + " " + entry.way + " [" + form + "]");
        FactoryRun run(c.model);
        const auto held = run.Held();
        EXPECT_EQ(write_in(run, form, entry), std::vector<ShownBox>{kInvalidDataBox});
        EXPECT_TRUE(Inverted(run.Box("34")));
        EXPECT_EQ(run.Writes(), std::vector<std::string>{});
        EXPECT_EQ(run.Held(), held);
      }
    SCOPED_TRACE(c.model);
    FactoryRun run(c.model);
    EXPECT_EQ(Last(write_in(run, "25", kEntries[0])), BoxOf(MsgCjmChanged));
    EXPECT_EQ(run.WritesTo("34"), std::vector<std::string>{c.written});
  }
}

// The Modbus address goes by its tab's WRITE IN.
TEST(InputMethodNumbersTest, TheModbusAddressRefusesAMarkedForm) {
  for (const std::string& form : MarkedForms("2"))
    for (const Entry& entry : kEntries) {
      SCOPED_TRACE(std::string(entry.way) + " [" + form + "]");
      FactoryRun run("G2YU.def");
      const auto held = run.Held();
      run.Enter(run.Box("81"), form, entry);
      EXPECT_EQ(run.Press("cmdWriteInModbus"), std::vector<ShownBox>{kInvalidDataBox});
      EXPECT_EQ(run.Writes(), std::vector<std::string>{});
      EXPECT_EQ(run.Held(), held);
    }
  for (const char* shown : {"2", " 2 "}) {
    SCOPED_TRACE(std::string("[") + shown + "]");
    FactoryRun run("G2YU.def");
    run.Enter(run.Box("81"), shown, kEntries[0]);
    EXPECT_EQ(run.Press("cmdWriteInModbus").at(0), BoxOf(MsgModbusProtocolChanged));
    EXPECT_EQ(run.WritesTo("81"), std::vector<std::string>{"D02"});
  }
}

// A table the user reaches on a shipped screen: its grid, how it is made ready to be judged, the
// button that judges it (CHECK, or the table's WRITE IN), what that shows once the table holds the
// number as shown (the fourth generation's WRITE IN nothing) and what the device hears when it
// refuses the table (a WRITE IN judges it in programming mode), the cell the user fills, and where
// the table takes a unit after the number, the number with its unit after a blank.
struct TableCell {
  const char* model;
  const char* grid;
  void (*prepare)(FactoryRun& run);
  const char* button;
  ShownBox passed;
  std::vector<std::string> refused_writes;
  int row;
  int col;
  const char* number;
  const char* with_unit = nullptr;
};

void NothingToPrepare(FactoryRun&) {}

// Linearization on, and a straight table of two points with its size.
void StraightTable(FactoryRun& run) {
  LinearizationOn(run);
  test_support::TypeTwoPoints(run, "LnrFlexGrid");
  run.screen->Get<TextBox>("txtSize").UserType("2");
}

// The table of two points.
void UserThermocoupleTable(FactoryRun& run) { FillUserThermocoupleTable(run, {"0", "1"}); }

const std::vector<std::string> kModeWrites = {"D1", "D0"};
const TableCell kTableCells[] = {
    {"QHY.def", "LnrFlexGrid", NothingToPrepare, "cmdCheck", kCheckCompleteBox, {}, 2, 2, "0"},
    {"G2YPA2.def", "LnrFlexGrid", StraightTable, "cmdCheck", kCheckCompleteBox, {}, 2, 2, "100"},
    {"G2YPA4.def", "LnrFlexGrid", LinearizationOn, "cmdWriteInTable", ShownBox{}, kModeWrites, 2, 2, "100", "100 %"},
    {"G2YPA5.def", "LnrFlexGrid", LinearizationOn, "cmdCheck", kCheckCompleteBox, {}, 2, 2, "0.5", "0.5 %"},
    {"G8YT2.def", "TCFlexGrid", UserThermocoupleTable, "cmdWriteInTable", BoxOf(MsgTableWritten), kModeWrites, 2, 1,
     "1", "1 mV"},
};

// A marked form of a cell's number, typed or put in whole through the cell editor, is marked by the
// table's check and no point reaches the device; the number as shown passes, and so does it with its
// unit after a blank where the table takes one.
TEST(InputMethodNumbersTest, ATableCellRefusesAMarkedForm) {
  for (const TableCell& table : kTableCells) {
    for (const std::string& form : MarkedForms(table.number))
      for (const Entry& entry : kEntries) {
        SCOPED_TRACE(std::string(table.model) + " " + entry.way + " [" + form + "]");
        FactoryRun run(table.model);
        table.prepare(run);
        Grid& grid = run.screen->Get<Grid>(table.grid);
        run.EnterCell(grid, table.row, table.col, form, entry);
        ASSERT_EQ(grid.TextMatrix(table.row, table.col), form);
        EXPECT_EQ(Last(run.Press(table.button)), kInvalidDataBox);
        EXPECT_EQ(grid.CellBackColor(table.row, table.col), ItemColors::kInvalidBack);
        EXPECT_EQ(run.Writes(), table.refused_writes);
      }
    for (const char* shown : {table.number, table.with_unit}) {
      if (!shown) continue;
      SCOPED_TRACE(std::string(table.model) + " [" + shown + "]");
      FactoryRun run(table.model);
      table.prepare(run);
      run.EnterCell(run.screen->Get<Grid>(table.grid), table.row, table.col, shown, kEntries[0]);
      EXPECT_EQ(Last(run.Press(table.button)), table.passed);
    }
  }
}

// A blank inside a number, typed as a user edits: the checks read the range's end "5 00" as 500 and
// the point "2 0" as 20, while DOWNLOAD would send the end as it stands (the device taking 5) and the
// table's WRITE IN the number before the blank (2, a falling table). Each is refused as a malformed
// number before anything of it is written; the number typed without the blank goes down.
TEST(InputMethodNumbersTest, ABlankInsideANumberIsRefusedBeforeItIsWritten) {
  {
    FactoryRun run("G8YT2.def");
    const auto held = run.Held();
    run.Enter(run.Box("14_100"), "5 00", kEntries[0]);
    EXPECT_EQ(Last(run.Press("cmdDownload")), kInvalidDataBox);
    EXPECT_TRUE(Inverted(run.Box("14_100")));
    // The device is asked its identity and mode, and left in the mode it was in.
    EXPECT_EQ(run.line.Transcript(),
              (std::vector<std::string>{"G00", "I01", "D", "G01", "I00", "D", "G01", "I01", "D0"}));
    EXPECT_EQ(run.Held(), held);

    run.Enter(run.Box("14_100"), "500", kEntries[0]);
    EXPECT_EQ(Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(run.WritesTo("14_100"), std::vector<std::string>{"D0.000 500"});
  }
  {
    FactoryRun run("G8YT2.def");
    const devsim::UserTable* table = devsim::UserTableOf(run.served->device(), "60");
    ASSERT_NE(table, nullptr) << "the device has no user table 60";
    const devsim::UserTable& held = *table;
    ASSERT_EQ(held.size, 0);
    FillUserThermocoupleTable(run, {"10", "2 0", "30"});
    Grid& grid = run.screen->Get<Grid>("TCFlexGrid");
    EXPECT_EQ(run.Press("cmdWriteInTable"), std::vector<ShownBox>{kInvalidDataBox});
    EXPECT_EQ(grid.CellBackColor(2, 1), ItemColors::kInvalidBack);
    // Programming mode on and off again: no point, field or handshake of the table.
    EXPECT_EQ(run.line.Transcript(), (std::vector<std::string>{"G01", "I01", "D1", "G01", "I01", "D0"}));
    EXPECT_EQ(held.size, 0);
    EXPECT_EQ(held.points, (std::map<int, std::string>{}));

    run.EnterCell(grid, 2, 1, "20", kEntries[0]);
    EXPECT_EQ(run.Press("cmdWriteInTable"), std::vector<ShownBox>{BoxOf(MsgTableWritten)});
    EXPECT_EQ(held.size, 3);
    EXPECT_EQ(held.points, (std::map<int, std::string>{{0, "10.0000"}, {1, "20.0000"}, {2, "30.0000"}}));
  }
}

// A cell pasted with its line end is named by SAVE as the grid shows it, by its row: on the screens
// that keep their table in the value image's groups 02 and 03 ("02-04" is the cell of row 3) and on
// those that keep 16 points in group 01 ("01-64" is the cell of row 3).
TEST(InputMethodNumbersTest, SaveNamesAPastedTableCellByItsRow) {
  const struct {
    const char* model;
    void (*prepare)(FactoryRun& run);
    int row;
    int col;
  } cases[] = {
      {"G2YPA5.def", LinearizationOn, 3, 1},
      {"G2YPA5.def", LinearizationOn, 51, 2},
      {"G2YPA.def", LinearizationOn, 3, 2},
      {"QHY.def", NothingToPrepare, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " row " + std::to_string(c.row));
    FactoryRun run(c.model);
    c.prepare(run);
    run.EnterCell(run.screen->Get<Grid>("LnrFlexGrid"), c.row, c.col, "0\r\n", kEntries[1]);
    test_support::ScratchFolder folder;
    run.headless.files.Choose((folder / "pasted.cfg").string());

    const ShownBox named = test_support::BoxShownBy(
        [&c](MessageBoxHost& h) { MsgCfgTextUnsavable(h, CfgTableRowPlace(c.row), UnsavableText::kLineBreak); });
    EXPECT_EQ(named.prompt, "「ﾃｰﾌﾞﾙの" + std::to_string(c.row) +
                                "行目」に改行があるため、ﾌｧｲﾙに保存できません。変更してから保存して下さい。");
    EXPECT_EQ(run.Press("cmdSave"), std::vector<ShownBox>{named});
    EXPECT_FALSE(std::filesystem::exists(folder / "pasted.cfg"));
  }
}

}  // namespace input_method_numbers_test
}  // namespace virdal
