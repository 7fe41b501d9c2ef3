// Monitoring: ON reads the live items into their boxes pass after pass until OFF, with the device in
// monitor mode, the screen locked and its unit labels refreshed; a close of the window is taken as
// OFF and honoured once the loop has ended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "support/installed_program.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"
#include "transfer/transfer_profile.h"

namespace virdal {
namespace monitor_loop_test {

using test_support::BoxOf;
using test_support::DeviceRow;
using test_support::MonitoredRow;
using test_support::MonitorFixture;
using test_support::ScreenModel;
using test_support::StartOn;
using test_support::Transcript;

// The universal-input model: its four monitored items (boxes 14 to 17, unit labels 12 to 15), its
// input type and temperature unit.
std::vector<test_support::ItemLine> UniversalRows() {
  return {MonitoredRow("04", 14, 12, "deg C"), MonitoredRow("05", 15, 13, "mA"), MonitoredRow("06", 16, 14, "mV"),
          MonitoredRow("07", 17, 15, "deg C"), DeviceRow("10"), DeviceRow("21")};
}
// The second field is the value the device holds and the third is the unit to show, so a stored 1
// gives "deg F".
const std::vector<std::string> kUniversalSections = {"$I21", "0,0,deg C,", "1,1,deg F,", "2,2,K,"};

// An item read is two commands on the line: {"21", "10"} becomes G01, I21, G01, I10. Mode writes
// have a third command with the data and are therefore spelled out in the tests.
Transcript ReplyCodeReads(const std::vector<std::string>& items) {
  Transcript commands;
  for (const std::string& item : items) commands.insert(commands.end(), {"G01", "I" + item});
  return commands;
}

// Covers the unlocked state after the loop, in which ON and OFF are both enabled. During the loop
// ON is disabled and OFF enabled, so this returns false there.
bool EveryCommandButtonEnabled(const ConfigScreen& screen) {
  for (std::string_view name : CommonCommandButtons())
    if (!screen.Get<CommandButton>(std::string(name)).Enabled()) return false;
  return screen.Get<CommandButton>("cmdMonitorON").Enabled() && screen.Get<CommandButton>("cmdMonitorOFF").Enabled();
}

TEST(MonitorLoopTest, TheUniversalInputMonitorReadsPassesInIoCheckModeUntilOff) {
  MonitorFixture f;
  ConfigScreen& screen = f.StartMonitorModel(ScreenId::UnivConfig, UniversalRows(), kUniversalSections);
  // The two readings are for successive passes; finding 11.5 in the box at the end shows that the
  // second pass overwrote the first.
  f.device->store().SetReadings("01", "04", {"D10.5", "11.5"});
  const Label& wait = screen.Get<Label>("lbl_Waitfor");
  bool locked_but_off = false;
  bool waiting_shown = false;
  // The lock exists only while the loop runs, and the click on ON does not return before the loop
  // has ended. The state is therefore sampled from inside, when the first item of the first pass
  // is read.
  f.When("I04", 1, [&] {
    locked_but_off = !screen.Get<CommandButton>("cmdMonitorON").Enabled() &&
                     !screen.Get<CommandButton>("cmdExit").Enabled() &&
                     screen.Get<CommandButton>("cmdMonitorOFF").Enabled();
  });
  // OFF is clicked at the second I05, so the second I06 falls between the request to stop and the
  // end of the pass, when the waiting label must be up.
  f.When("I06", 2, [&] { waiting_shown = wait.Visible() && wait.Caption() == "お待ち下さい"; });

  f.MonitorUntil(screen, "I05", 2);

  // The sequence is the monitor mode write D0, the unit reads, DA for I/O check mode, two passes,
  // and D0 again. Items 04 and 07 take their unit from item 21; item 06 reads the input type in 10
  // first and then 21, which gives 21, 10, 21, 21. OFF arrives at the second I05, yet 06 and 07
  // are still read: a click on OFF lets the pass finish.
  Transcript expected = {"G01", "I01", "D0"};
  for (const Transcript& part : {ReplyCodeReads({"21", "10", "21", "21"}), Transcript{"G01", "I01", "DA"},
                                 ReplyCodeReads({"04", "05", "06", "07", "04", "05", "06", "07"}),
                                 Transcript{"G01", "I01", "D0"}})
    expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(f.Commands(), expected);
  // Stops one short of the end because each pause is measured to the following command.
  for (std::size_t n = 0; n + 1 < f.heard.size(); ++n) {
    const std::string& command = f.heard[n].command;
    // Plain string comparison is enough to pick out the monitored items: "G01", "I01", "D0" and
    // "DA" sort before "I04", while "I10" and "I21" sort after "I07".
    if (command < "I04" || command > "I07") continue;
    const std::int64_t pause = f.heard[n + 1].at - f.heard[n].at;
    EXPECT_GE(pause, 500) << "after " << command;
    EXPECT_LT(pause, 700) << "after " << command;
  }
  EXPECT_TRUE(locked_but_off);
  EXPECT_TRUE(waiting_shown);
  EXPECT_FALSE(wait.Visible());
  EXPECT_TRUE(EveryCommandButtonEnabled(screen));
  EXPECT_FALSE(f.app.globals().CommBusy);
  EXPECT_EQ(f.device->Mode(), "0");
  EXPECT_EQ(MonitorFixture::Box(screen, "04").Text(), "11.5");
  EXPECT_EQ(MonitorFixture::UnitLabel(screen, "04").Caption(), "deg C");
  EXPECT_EQ(MonitorFixture::Box(screen, "04").BackColor(), SysColor::kButtonFace);
  // A monitored value is also stored in the image under its item number, 4, not its box number,
  // 14. That marks the data as modified, which is why a close after monitoring asks to save.
  EXPECT_EQ(screen.Image.Value(1, 4), "11.5");
  EXPECT_TRUE(screen.DataModified);
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

// The program's choice where the monitor could not serve OFF: a pass that reads nothing (every
// label emptied) still waits, so OFF ends the loop.
TEST(MonitorLoopTest, APassThatReadsNothingStillServesOff) {
  MonitorFixture f;
  ConfigScreen& screen = f.StartMonitorModel(ScreenId::UnivConfig, UniversalRows(), kUniversalSections);
  // Refusing item 21 empties the unit labels of 04, 06 and 07, and the pass skips items whose
  // label is empty. Only 05, with its fixed "mA", is left to read.
  f.device->AnswerInstead("I21", 0, "CNG");
  f.device->AnswerInstead("I05", 0, "CNG");
  // Set up before ON, as the click returns only after the loop. It has to hang on the clock,
  // because once I05 has been refused there is no further item read to trigger it.
  f.headless.runtime.At(f.headless.runtime.Now() + 60'000,
                        [&] { screen.Get<CommandButton>("cmdMonitorOFF").UserClick(); });

  MonitorFixture::Click(screen, "cmdMonitorON");

  // I05 appears once although OFF comes a minute later: the refusal empties its label as well, and
  // the passes after that send nothing until the final mode write.
  EXPECT_EQ(f.ItemCommands(), (Transcript{"I01", "I21", "I10", "I21", "I21", "I01", "I05", "I01"}));
  EXPECT_FALSE(f.app.globals().CommBusy);
  EXPECT_EQ(MonitorFixture::UnitLabel(screen, "05").Caption(), "");
}

TEST(MonitorLoopTest, NothingToMonitorOrAFailedModeWriteLeavesTheScreenUnlocked) {
  struct Case {
    const char* name;
    ScreenModel model;
    const char* refused_mode;  // the mode write the device does not answer
    Transcript commands;
  };
  // With nothing shown, not even the mode write is sent. A silent device gets the whole write four
  // times before the message appears, and the g2QyConfig_V2 screen addresses it to item 22 in
  // place of 01.
  const Case cases[] = {
      {"nothing shown", {ScreenId::UnivConfig, "QAE.def", {}, {DeviceRow("10"), DeviceRow("21")}}, nullptr, {}},
      {"monitor mode refused", {ScreenId::UnivConfig, "QAE.def", {{"04", 14, 12}}}, "D0",
       test_support::Repeated(4, {"G01", "I01", "D0"})},
      {"monitor mode refused, item 22", {ScreenId::g2QyConfig_V2, "K2H.def", {{"06", 20, 20}}}, "D0",
       test_support::Repeated(4, {"G01", "I22", "D0"})},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartOn(f, test.model);
    if (test.refused_mode) f.line.InjectFault(test.refused_mode, 0, devsim::Silence());

    MonitorFixture::Click(screen, "cmdMonitorON");

    EXPECT_EQ(f.Commands(), test.commands);
    const std::vector<ShownBox> expected_boxes =
        test.refused_mode ? std::vector<ShownBox>{BoxOf(MsgMonitorModeFailed)} : std::vector<ShownBox>{};
    EXPECT_EQ(f.headless.messages.Log(), expected_boxes);
    EXPECT_TRUE(EveryCommandButtonEnabled(screen));
    EXPECT_FALSE(f.app.globals().CommBusy);
    // No reading reached the image, so a later close has nothing to ask about.
    EXPECT_FALSE(screen.DataModified);
  }
}

// The shipped models, their factory devices silent to the monitor-mode write: one message, nothing
// read, the screen unlocked; the frequency screen writes its mode to item 22, the third generation
// tries twice.
TEST(MonitorLoopTest, AShippedModelWhoseDeviceRefusesMonitorModeStaysUnlocked) {
  struct Case {
    const char* def_file;
    Transcript commands;
  };
  const Case cases[] = {
      {"QAE.def", test_support::Repeated(4, {"G01", "I01", "D0"})},
      {"G2YPA2.def", test_support::Repeated(4, {"G01", "I22", "D0"})},
      {"QDE2.def", test_support::Repeated(2, {"G01", "I01", "D0"})},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.def_file);
    test_support::ServedProgram program;
    ConfigScreen& screen = program.Start(test.def_file);
    // Drops whatever was sent while the program started, leaving only the commands that follow ON
    // to compare.
    program.line.ClearTranscript();
    program.line.InjectFault("D0", 0, devsim::Silence());

    MonitorFixture::Click(screen, "cmdMonitorON");

    EXPECT_EQ(program.line.Transcript(), test.commands);
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgMonitorModeFailed)});
    EXPECT_TRUE(EveryCommandButtonEnabled(screen));
    EXPECT_FALSE(program.app.globals().CommBusy);
  }
}

TEST(MonitorLoopTest, ACloseWhileMonitoringEndsTheLoopThenAsksToSave) {
  struct Case {
    const char* name;
    int answer;
    bool program_ends;
  };
  const Case cases[] = {{"No ends the program", MsgAnswer::kNo, true},
                        {"Cancel keeps it", MsgAnswer::kCancel, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = f.StartMonitorModel(ScreenId::UnivConfig, UniversalRows(), kUniversalSections);
    // The answer is queued in advance because the save prompt comes up inside the click on ON,
    // once the loop has ended.
    f.headless.messages.Answer(test.answer);
    bool close_refused = false;
    // Unload returns false here: the close is put off, not lost, and serves as the request to
    // stop.
    f.When("I05", 1, [&] { close_refused = !screen.Unload(); });

    // When the answer is No, the end of the program travels out of the click as a ProgramEnd
    // exception.
    if (test.program_ends)
      EXPECT_THROW(MonitorFixture::Click(screen, "cmdMonitorON"), ProgramEnd);
    else
      MonitorFixture::Click(screen, "cmdMonitorON");

    EXPECT_TRUE(close_refused);
    // Unlike a click on OFF, a close cuts the pass short: I05 is followed directly by the mode
    // write, without 06 and 07.
    const Transcript tail = {"G01", "I05", "G01", "I01", "D0"};
    const Transcript commands = f.Commands();
    // Without this check, stepping back tail.size() commands from the end could leave the vector.
    ASSERT_GE(commands.size(), tail.size());
    EXPECT_EQ(Transcript(commands.end() - tail.size(), commands.end()), tail);
    EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
    // After ProgramEnd the state of the screen is no longer looked at; the checks below are for
    // the case that goes on.
    if (test.program_ends) continue;
    EXPECT_TRUE(screen.Loaded());
    EXPECT_TRUE(EveryCommandButtonEnabled(screen));
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_FALSE(f.app.globals().ExitRequested);
    // Lets another 5000 ms pass to show that the cancelled close leaves no monitoring running: the
    // transcript must not grow.
    f.headless.runtime.RunUntil(f.headless.runtime.Now() + 5000);
    EXPECT_EQ(f.Commands(), commands);
  }
}

}  // namespace monitor_loop_test
}  // namespace virdal
