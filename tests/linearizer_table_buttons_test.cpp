/*
 * Drives the table read-out and write-in of the compact screens against a simulated device and
 * checks what both sides end up with. A test puts values or faults into the device first, runs the
 * operation, then compares the command transcript, the grid, the value image, the progress bar's
 * recorded values, the message boxes and the busy flags. Table values are numbered row by row, X
 * before Y, and that one number fixes the device item, the grid cell and the image slot. Some
 * tests call the operation directly, while others reach it through a user's click or through
 * UPLOAD, where the busy flags matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "linearizer/table_buttons.h"
#include "support/definition_lines.h"
#include "support/family_fixture.h"
#include "support/installed_program.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace linearizer_table_buttons_test {

using test_support::BoxOf;
using test_support::FamilyFixture;
using test_support::Transcript;

// These four lock and unlock together, so the helpers below treat one button out of step as a
// failure.
constexpr const char* kTableButtons[] = {"cmdReadOutTable", "cmdWriteInTable", "cmd_csvFileOpen", "cmd_csvFileSave"};

// The fourth (16 points, group 01 items 60 to 91) or fifth (100 points, groups 02 and 03) compact
// generation with its device, and the values its table progress bar took.
struct TableButtons : FamilyFixture {
  ConfigScreen& screen;
  std::vector<double> bar;

  // The base class is built before Show() runs, which is why the screen can be bound as a
  // reference here. The recorder is installed afterwards, so what the bar does while the screen is
  // being shown is not in `bar`. It captures `this`, so the fixture has to stay where it was
  // built, and it copies `bar_name` because that local ends with the constructor.
  explicit TableButtons(ScreenId id) : FamilyFixture(id), screen(Show()) {
    headless.messages.AcceptOkBoxes(true);
    const std::string bar_name = id == ScreenId::g2QyConfig_V4 ? "Table_ProgressBar" : "LnrProgressBar";
    app.forms().OnChanged = [this, bar_name](Form& form, Control* control) {
      // The name test comes before the cast: the hook receives changes of other controls too, and
      // a change may come with no control at all.
      if (&form == &screen && control && control->Name() == bar_name)
        bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
  }

  Grid& grid() { return screen.Get<Grid>("LnrFlexGrid"); }
  std::vector<ShownBox> Boxes() { return headless.messages.Log(); }
  bool ButtonsEnabled() {
    for (const char* name : kTableButtons)
      if (!screen.Get<CommandButton>(name).Enabled()) return false;
    return true;
  }
  // The fourth generation's device item of value n holds `value`.
  void DeviceValue(int n, const std::string& value) {
    // Items follow the value number with an offset of 59: value 1 is item 60, value 32 is item 91.
    // Group 01 is fixed, so this does not suit the fifth generation, whose tests write to groups
    // 02 and 03 directly.
    personality->store().SetValue("01", std::to_string(59 + n), value);
  }
  // A full old table in the grid and the value image.
  void FillOldTable(int points) {
    for (int row = 1; row <= points; ++row)
      for (int col : {1, 2}) {
        grid().SetTextMatrix(row, col, "9.00");
        // Here n counts from 0. Row 16, column 2 gives 2 * 15 + 1 = 31, image slot (2, 31); row
        // 51, column 1 gives 100, which moves on to slot (3, 0).
        const int n = 2 * (row - 1) + col - 1;
        screen.Image.SetValue(2 + n / 100, n % 100, "9.00");
      }
  }
};

TEST(TableButtonsTest, ReadOutFillsTheGridAndTheImageValueByValue) {
  TableButtons f(ScreenId::g2QyConfig_V4);
  // Giving each value its own number makes a shifted or swapped cell show up as a wrong number in
  // the grid.
  for (int n = 1; n <= 32; ++n) f.DeviceValue(n, std::to_string(n));
  f.DeviceValue(5, "12.3");

  EXPECT_TRUE(ReadOutLinearizerTable(f.screen));

  Transcript expected;
  for (int item = 60; item <= 91; ++item) expected.insert(expected.end(), {"G01", "I" + std::to_string(item)});
  EXPECT_EQ(f.device.Transcript(), expected);
  // The bar is set to 5 before the first value, then to 3 per value read. It therefore falls from
  // 5 to 3 at value 1, reaches 96 at value 32, and is set to 100 and back to 0 at the end.
  std::vector<double> bar = {5};
  for (int n = 1; n <= 32; ++n) bar.push_back(3 * n);
  bar.insert(bar.end(), {100, 0});
  EXPECT_EQ(f.bar, bar);
  EXPECT_EQ(f.grid().TextMatrix(1, 1), "1.00");
  EXPECT_EQ(f.grid().TextMatrix(3, 1), "12.30") << "value 5 is X(3)";
  EXPECT_EQ(f.grid().TextMatrix(16, 2), "32.00");
  EXPECT_EQ(f.screen.Image.Value(2, 0), "1.00");
  EXPECT_EQ(f.screen.Image.Value(2, 31), "32.00");
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_TRUE(f.ButtonsEnabled());
  EXPECT_FALSE(f.app.globals().CommBusy);
}

TEST(TableButtonsTest, TheFifthGenerationReadsGroupsTwoAndThreeIntoGridAndImage) {
  TableButtons f(ScreenId::g2QyConfig_V5);
  f.personality->store().SetValue("02", "10", "11");
  f.personality->store().SetValue("03", "00", "101");
  f.personality->store().SetValue("03", "99", "-15");
  // An editor left open with a pending change is the starting state, to show that the read
  // discards it instead of carrying it into the new table.
  TextBox& in_place = f.screen.Get<TextBox>("txtLnrNewValue");
  in_place.SetVisible(true);
  in_place.SetDataChanged(true);

  EXPECT_TRUE(ReadOutLinearizerTable(f.screen));

  EXPECT_FALSE(in_place.Visible()) << "the in-place editor is closed first";
  EXPECT_FALSE(in_place.DataChanged());

  const Transcript& heard = f.device.Transcript();
  // 200 values with two commands each, the group being sent again even when it has not changed.
  // Value v therefore sits at indexes 2(v - 1) and 2(v - 1) + 1: value 11 at 20 and 21, value 200
  // at 398 and 399.
  ASSERT_EQ(heard.size(), 400u);
  EXPECT_EQ((Transcript{heard[20], heard[21]}), (Transcript{"G02", "I10"})) << "value 11";
  EXPECT_EQ((Transcript{heard[200], heard[201]}), (Transcript{"G03", "I00"})) << "value 101";
  EXPECT_EQ((Transcript{heard[398], heard[399]}), (Transcript{"G03", "I99"})) << "value 200";
  // Value 11 is odd, so it is an X, in row (11 + 1) / 2 = 6. Value 101 gives row 51 in the same
  // way, and the even value 200 is the Y of row 100.
  EXPECT_EQ(f.grid().TextMatrix(6, 1), "11.00");
  EXPECT_EQ(f.grid().TextMatrix(51, 1), "101.00");
  EXPECT_EQ(f.grid().TextMatrix(100, 2), "-15.00");
  EXPECT_EQ(f.screen.Image.Value(3, 0), "101.00") << "the image keeps what the grid shows";
  EXPECT_EQ(f.screen.Image.Value(3, 99), "-15.00");
  // With 200 values each one moves the bar by 0.5. Index 0 holds the starting step, so index n
  // belongs to value n.
  EXPECT_EQ(f.bar[1], 0.5);
  EXPECT_EQ(f.bar[200], 100);
}

// A value without an answer, or refused, ends the read: the values before it stay, every later
// cell and item is empty whatever it held.
TEST(TableButtonsTest, AFailedValueEndsTheReadWithItsMessage) {
  const struct {
    const char* name;
    int failing_value;
    bool silent;
  } cases[] = {{"no answer at value 5", 5, true}, {"refused at value 3", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableButtons f(ScreenId::g2QyConfig_V4);
    // The old 9.00 everywhere makes the check meaningful: a cell the read merely skipped would
    // still show it instead of being empty.
    f.FillOldTable(16);
    for (int n = 1; n <= 32; ++n) f.DeviceValue(n, "1.5");
    // Failing value 5 becomes I64, and failing value 3 becomes I62. Arrival 0 applies the fault to
    // every attempt, so a retry cannot rescue the value.
    const std::string command = "I" + std::to_string(59 + c.failing_value);
    if (c.silent)
      f.device.InjectFault(command, 0, devsim::Silence());
    else
      f.personality->AnswerInstead(command, 0, "CNG");

    EXPECT_FALSE(ReadOutLinearizerTable(f.screen));

    for (int n = 1; n <= 32; ++n) {
      const std::string expected = n < c.failing_value ? "1.50" : "";
      // Odd values go to column 1 and even ones to column 2: value 5 is at row 3, column 1 and
      // value 6 at row 3, column 2. The failing value itself is among the emptied ones.
      EXPECT_EQ(f.grid().TextMatrix((n + 1) / 2, 2 - n % 2), expected) << "value " << n;
      EXPECT_EQ(f.screen.Image.Value(2, n - 1), expected) << "value " << n;
    }
    EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{{"値を読み出すことができませんでした。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"}}));
    EXPECT_EQ(f.bar.back(), 0);
    EXPECT_TRUE(f.ButtonsEnabled());
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_FALSE(f.app.globals().DownloadRunning);
  }
}

TEST(TableButtonsTest, ADeviceWithoutTheTableLeavesItEmptyWithoutAMessage) {
  TableButtons f(ScreenId::g2QyConfig_V4);
  f.FillOldTable(16);
  // CNU is handled differently from the CNG refusal above: the value becomes empty, the read
  // carries on and still returns true. The old table must be gone all the same.
  for (int item = 60; item <= 91; ++item) f.personality->AnswerInstead("I" + std::to_string(item), 0, "CNU");

  EXPECT_TRUE(ReadOutLinearizerTable(f.screen));

  for (int row = 1; row <= 16; ++row)
    for (int col : {1, 2}) EXPECT_EQ(f.grid().TextMatrix(row, col), "") << row << "," << col;
  EXPECT_EQ(f.screen.Image.Value(2, 0), "");
  EXPECT_TRUE(f.Boxes().empty());
}

TEST(TableButtonsTest, WriteInSendsEachCellAsItsShortestNumberBetweenTheModeWrites) {
  TableButtons f(ScreenId::g2QyConfig_V4);
  // The cells cover a trailing zero, a negative number, a plain zero, a whole number and
  // surrounding blanks. They fill the grid in value order, the fifth landing at row 3, column 1,
  // and the next line adds the sixth beside it.
  const std::vector<std::string> cells = {"12.50", "-15.00", "0.00", "100.00", " 7.125 "};
  for (std::size_t n = 0; n < cells.size(); ++n) f.grid().SetTextMatrix(n / 2 + 1, n % 2 + 1, cells[n]);
  // A number this small must go out in plain decimal digits, not in exponent form.
  f.grid().SetTextMatrix(3, 2, "0.00001");
  const std::vector<std::string> sent = {"12.5", "-15", "0", "100", "7.125", "0.00001"};

  EXPECT_TRUE(WriteInLinearizerTable(f.screen));

  // Item 01 takes 1 to enter programming mode before the first value and 0 to return to monitor
  // mode after the last, so the 32 value writes lie between these two.
  Transcript expected = {"G01", "I01", "D1"};
  for (int n = 1; n <= 32; ++n) {
    const std::string value = n <= static_cast<int>(sent.size()) ? sent[n - 1] : "0";
    expected.insert(expected.end(), {"G01", "I" + std::to_string(59 + n), "D" + value});
  }
  expected.insert(expected.end(), {"G01", "I01", "D0"});
  EXPECT_EQ(f.device.Transcript(), expected) << "empty cells after the table go as 0";
  EXPECT_EQ(f.bar.front(), 5);
  EXPECT_EQ(f.bar[32], 96);
  EXPECT_EQ(f.bar.back(), 0);
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_TRUE(f.ButtonsEnabled());
  EXPECT_FALSE(f.app.globals().CommBusy);
  EXPECT_FALSE(f.app.globals().DownloadRunning);
}

TEST(TableButtonsTest, WriteInWritesNothingFromABadGridAndReturnsToMonitorMode) {
  TableButtons f(ScreenId::g2QyConfig_V4);
  f.grid().SetTextMatrix(1, 1, "200");
  // The second cell is good, yet it is not sent either: the grid is checked as a whole before the
  // first value goes out.
  f.grid().SetTextMatrix(1, 2, "5");
  EXPECT_FALSE(WriteInLinearizerTable(f.screen));
  EXPECT_EQ(f.device.Transcript(), (Transcript{"G01", "I01", "D1", "G01", "I01", "D0"}));
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{BoxOf(MsgInvalidData)});
  EXPECT_EQ(f.grid().CellBackColor(1, 1), 0x80000001u) << "the bad cell stays marked";
  // The check runs after programming mode is entered, so the bar has already been set to 5 and has
  // to be cleared again.
  EXPECT_EQ(f.bar, (std::vector<double>{5, 0}));
  EXPECT_TRUE(f.ButtonsEnabled());
}

// A value refused or unanswered on every attempt ends the table with its message: no later value is
// sent, and the device goes back to monitor mode.
TEST(TableButtonsTest, AValueNotTakenEndsWriteIn) {
  for (bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "unanswered" : "refused");
    TableButtons f(ScreenId::g2QyConfig_V4);
    // The grid is empty, so every value goes out as D0. Arrivals 1 and 2 are values 1 and 2, and
    // arrivals 3 to 6 are the four attempts at value 3. The seventh D0 is the return to monitor
    // mode, which has to succeed, so the faults stop at 6.
    for (int arrival = 3; arrival <= 6; ++arrival)
      if (silent)
        f.device.InjectFault("D0", arrival, devsim::Silence());
      else
        f.personality->AnswerInstead("D0", arrival, "CNG");

    EXPECT_FALSE(WriteInLinearizerTable(f.screen));

    const Transcript& heard = f.device.Transcript();
    EXPECT_EQ(Transcript(heard.end() - 6, heard.end()), (Transcript{"G01", "I62", "D0", "G01", "I01", "D0"}))
        << "value 3 is the last one sent";
    EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{{"設定した値を書き込むことができませんでした。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"}}));
    EXPECT_EQ(f.bar.back(), 0);
    EXPECT_TRUE(f.ButtonsEnabled());
    EXPECT_FALSE(f.app.globals().DownloadRunning);
  }
}

TEST(TableButtonsTest, AFailedProgrammingModeChangesNothingElse) {
  TableButtons f(ScreenId::g2QyConfig_V4);
  f.personality->AnswerInstead("D1", 0, "CNG");
  EXPECT_FALSE(WriteInLinearizerTable(f.screen));
  // One try and three repeats, after which no value and no return to monitor mode is sent. The bar
  // stays untouched because it starts only once the mode has been entered.
  EXPECT_EQ(f.device.Transcript(), test_support::Repeated(4, {"G01", "I01", "D1"}));
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{BoxOf(MsgProgrammingModeFailed)});
  EXPECT_TRUE(f.bar.empty());
}

// The four table buttons are locked while either button runs, with the busy flags of a read or a
// write; run inside an UPLOAD or DOWNLOAD, both leave the flags as they found them.
TEST(TableButtonsTest, TheButtonsAreLockedDuringTheRunAndTheFlagsComeBackAsFound) {
  for (bool inside_transfer : {false, true}) {
    for (bool write : {false, true}) {
      SCOPED_TRACE(std::string(write ? "write" : "read") + (inside_transfer ? " inside a transfer" : ""));
      TableButtons f(ScreenId::g2QyConfig_V4);
      AppGlobals& globals = f.app.globals();
      // The operations are called directly here, so a busy flag that is already set does not stop
      // them, as it would stop a user's click. This is what lets a transfer run them inside
      // itself.
      globals.CommBusy = inside_transfer;
      globals.DownloadRunning = inside_transfer && write;
      std::vector<std::string> states;
      f.device.SetResponder([&](const std::string& command) {
        // Items 60 and 91 are the first and last values, so the state is sampled at both ends of
        // the run, for the read and the write alike.
        if (command == "I60" || command == "I91") {
          bool any_enabled = false;
          for (const char* name : kTableButtons) any_enabled = any_enabled || f.screen.Get<CommandButton>(name).Enabled();
          states.push_back(std::string(any_enabled ? "unlocked" : "locked") + (globals.CommBusy ? " busy" : "") +
                           (globals.DownloadRunning ? " writing" : ""));
        }
        // The responder takes the place of the device's normal answers, so it must pass each
        // command on or the run would fail.
        return f.personality->Answer(command);
      });
      if (write)
        WriteInLinearizerTable(f.screen);
      else
        ReadOutLinearizerTable(f.screen);
      const std::string during = write ? "locked busy writing" : "locked busy";
      EXPECT_EQ(states, (std::vector<std::string>{during, during}));
      // The buttons are unlocked even inside a transfer, while the two flags return to the values
      // they had before the call.
      EXPECT_TRUE(f.ButtonsEnabled());
      EXPECT_EQ(globals.CommBusy, inside_transfer);
      EXPECT_EQ(globals.DownloadRunning, inside_transfer && write);
    }
  }
}

// Also on the second compact generation, whose buttons move its point table (a device table of no
// points: the size asked, then nothing more).
TEST(TableButtonsTest, AUsersClickDoesNothingWhileAnotherOperationRuns) {
  const struct {
    ScreenId screen;
    // For the fourth generation this is 32 values with a group and an item command each.
    std::size_t commands_read;
  } cases[] = {{ScreenId::g2QyConfig_V4, 64}, {ScreenId::g2QyConfig_V2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    TableButtons f(c.screen);
    f.screen.Tabs().SetTabEnabled(3, true);
    f.screen.Tabs().SetTab(3);
    f.app.globals().CommBusy = true;
    f.screen.Get<CommandButton>("cmdReadOutTable").UserClick();
    f.screen.Get<CommandButton>("cmdWriteInTable").UserClick();
    EXPECT_TRUE(f.device.Transcript().empty());

    f.app.globals().CommBusy = false;
    f.screen.Get<CommandButton>("cmdReadOutTable").UserClick();
    EXPECT_EQ(f.device.Transcript().size(), c.commands_read);
  }
}

// UPLOAD runs READ OUT after its items, inside its own operation: the grid and the image hold the
// device's table, and the screen ends idle.
TEST(TableButtonsTest, UploadReadsTheTableOut) {
  const struct {
    ScreenId screen;
    const char* group;
    const char* item;
    int grid_row;
  } cases[] = {{ScreenId::g2QyConfig_V4, "01", "91", 16}, {ScreenId::g2QyConfig_V5, "03", "99", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    test_support::UploadFixture f;
    const DefinitionProfile& profile = DefinitionProfileOf(c.screen);
    std::vector<std::string> flags = {"$SSTab", "True,True,True,True,True,True"};
    ConfigScreen& screen = f.StartOnModel(
        c.screen, test_support::DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"}}, flags,
                                               profile.layout));
    // The last Y of each table is set, so reaching it proves that the whole table was read. The
    // first X, left alone in the store, reads as 0.00.
    f.device->store().SetValue(c.group, c.item, "42.5");

    f.Upload(screen);

    EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(c.grid_row, 2), "42.50");
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(1, 1), "0.00");
    // Each image section holds 50 rows. Row 16 gives 2 * 15 + 1 = 31 in section 2, and row 100
    // gives 2 * (99 % 50) + 1 = 99 in section 3.
    EXPECT_EQ(screen.Image.Value(c.grid_row > 50 ? 3 : 2, 2 * ((c.grid_row - 1) % 50) + 1), "42.50");
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  }
}

// A READ OUT that fails inside UPLOAD shows its message; the UPLOAD then completes only where the
// linearization is off, the model not using its table.
TEST(TableButtonsTest, AFailedReadOutEndsTheUploadWithoutCompletionWhileTheTableIsInUse) {
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "linearization off" : "linearization on");
    test_support::UploadFixture f;
    const DefinitionProfile& profile = DefinitionProfileOf(ScreenId::g2QyConfig_V5);
    ConfigScreen& screen = f.StartOnModel(
        ScreenId::g2QyConfig_V5,
        test_support::DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"}},
                                     {"$SSTab", "True,True,True,True,True,True"}, profile.layout));
    screen.Get<OptionButton>("Opt_Lnr", off ? 0 : 1).SetValue(true);
    // Item 05 is the sixth value of group 02, so the read is already under way when the answer
    // fails to come.
    f.line.InjectFault("I05", 0, devsim::Silence());

    f.Upload(screen);

    const std::vector<ShownBox> log = f.headless.messages.Log();
    // The comparison below steps back up to two boxes from the end of the log, so a shorter log
    // must stop the test here.
    ASSERT_GE(log.size(), 2u);
    std::vector<ShownBox> end = {BoxOf(MsgTableReadFailed)};
    if (off) end.push_back(BoxOf(MsgUploadComplete));
    // Only the end of the log is compared, and the count after it makes sure that no completion
    // box appeared earlier either.
    EXPECT_EQ(std::vector<ShownBox>(log.end() - static_cast<long>(end.size()), log.end()), end);
    EXPECT_EQ(std::count(log.begin(), log.end(), BoxOf(MsgUploadComplete)), off ? 1 : 0);
  }
}

// The shipped fourth-generation model with its simulated device: READ OUT fills the grid from the
// device, WRITE IN writes the edited grid back.
TEST(TableButtonsTest, TheShippedModelsTableGoesOutAndBackIn) {
  test_support::InstalledProgramWithDevice program;
  ConfigScreen& screen = program.ChooseWithDevice("G2YPA4.def");
  // Item 62 is value 3, the X of row 2.
  program.device->store().SetValue("01", "62", "40");

  ASSERT_TRUE(ReadOutLinearizerTable(screen));
  Grid& grid = screen.Get<Grid>("LnrFlexGrid");
  EXPECT_EQ(grid.TextMatrix(2, 1), "40.00");
  grid.SetTextMatrix(2, 1, "45.5");
  ASSERT_TRUE(WriteInLinearizerTable(screen));
  // The store receives the shortest form, 45.5, although a read shows two decimals. Mode 0 then
  // confirms that the device was taken back to monitor mode.
  EXPECT_EQ(program.device->store().Value("01", "62"), "45.5");
  EXPECT_EQ(program.device->Mode(), "0");
}

}  // namespace linearizer_table_buttons_test
}  // namespace virdal
