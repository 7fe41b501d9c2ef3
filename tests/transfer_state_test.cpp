/*
 * Checks the routines that open and close a transfer, by their effect on the application's flags,
 * the two progress bars, the notice that the program cannot end, and the commands sent to the
 * device. A table gives each routine's expected end state, and one test runs every entry with the
 * communication test passed and failed. A second test begins a download and ends it against a
 * device that does not answer, where the screen must still be released.
 */
#include "files/transfer_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/family_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace transfer_state_test {

using test_support::FamilyFixture;
using test_support::Repeated;
using test_support::Transcript;

struct Routine {
  const char* name;
  void (*run)(ScreenState&);
  bool busy_after;
  bool writing_after;
  // The routine ends a write: the device goes back to monitor mode and the notice is hidden.
  bool ends_write;
  // Whether an exit request made during the transfer survives the routine. Only EndDownload clears
  // it, which is all that separates its row from FinishDownload's.
  bool request_stands;
};

const Routine kRoutines[] = {
    {"BeginTransfer", BeginTransfer, true, false, false, true},
    {"ClearBusyFlags", ClearBusyFlags, false, false, false, true},
    {"BeginDownload", BeginDownload, true, true, false, true},
    {"EndDownload", EndDownload, false, false, true, false},
    {"FinishDownload", FinishDownload, false, false, true, true},
};

TEST(TransferStateTest, BeginAndEndRoutines) {
  for (const Routine& routine : kRoutines) {
    for (const bool comm_test_failed : {false, true}) {
      SCOPED_TRACE(std::string(routine.name) + (comm_test_failed ? ", communication test failed" : ""));
      FamilyFixture f(ScreenId::g2QyConfig_V2);
      ConfigScreen& screen = f.Show();
      screen.CommTestFailed = comm_test_failed;
      AppGlobals& globals = f.app.globals();
      // Both flags start as the opposite of the expected result, so a routine that leaves one
      // untouched fails.
      globals.CommBusy = !routine.busy_after;
      globals.DownloadRunning = !routine.writing_after;
      globals.ExitRequested = true;
      screen.Get<ProgressBar>("ProgressBar").SetValue(40);
      screen.Get<ProgressBar>("LnrProgressBar").SetValue(60);
      screen.ShowCannotEndNotice();

      routine.run(screen);

      EXPECT_EQ(globals.CommBusy, routine.busy_after);
      EXPECT_EQ(globals.DownloadRunning, routine.writing_after);
      EXPECT_EQ(globals.ExitRequested, routine.request_stands);
      EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
      EXPECT_EQ(screen.Get<ProgressBar>("LnrProgressBar").Value(), 0);
      EXPECT_EQ(screen.Get<Frame>("flaMsg_CannotEnd").Visible(), !routine.ends_write);
      // After a failed communication test the write still ends on the screen, but nothing is sent
      // to the device.
      const bool monitor_mode = routine.ends_write && !comm_test_failed;
      const Transcript expected = monitor_mode ? Transcript{"G01", "I22", "D0"} : Transcript{};
      EXPECT_EQ(f.device.Transcript(), expected);
      EXPECT_TRUE(f.headless.messages.Log().empty());
    }
  }
}

TEST(TransferStateTest, ASilentDeviceAtTheEndOfAWriteShowsTheMonitorModeFailureAndClearsAllTheSame) {
  FamilyFixture f(ScreenId::QyConfig_V3);
  ConfigScreen& screen = f.Show();
  f.headless.messages.AcceptOkBoxes(true);
  f.device.InjectFault("G01", 0, devsim::Silence());
  // Sends no commands itself, so the silence set up above is first met by EndDownload.
  BeginDownload(screen);
  screen.Get<ProgressBar>("ProgressBar").SetValue(70);
  screen.ShowCannotEndNotice();

  EndDownload(screen);

  // The unanswered G01 is sent twice, then given up: I22 and D0 are not tried.
  EXPECT_EQ(f.device.Transcript(), Repeated(2, {"G01"}));
  ASSERT_EQ(f.headless.messages.Log().size(), 1u);
  const ShownBox& box = f.headless.messages.Log()[0];
  EXPECT_EQ(box.prompt, "ﾓﾆﾀﾓｰﾄﾞに変更できませんでした。");
  EXPECT_EQ(box.style, 48);
  EXPECT_EQ(box.title, "ﾀﾞｳﾝﾛｰﾄﾞ");
  // Flags, bar and notice are cleared although the mode change failed; otherwise the screen would
  // stay busy after the message.
  EXPECT_FALSE(f.app.globals().CommBusy);
  EXPECT_FALSE(f.app.globals().DownloadRunning);
  EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
  EXPECT_FALSE(screen.Get<Frame>("flaMsg_CannotEnd").Visible());
}

}  // namespace transfer_state_test
}  // namespace virdal
