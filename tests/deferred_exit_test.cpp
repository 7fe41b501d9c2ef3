// A close of the window while a device operation runs: refused and recorded, then honoured when the
// handler's operation scope closes after its last step, or dropped when a write fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/protocol/mode_writer.h"
#include "common/texts/messages.h"
#include "files/transfer_state.h"
#include "support/family_fixture.h"
#include "support/transcripts.h"
#include "transfer/screen_lock.h"

namespace virdal {
namespace deferred_exit_test {

using test_support::FamilyFixture;
using test_support::Repeated;
using test_support::Transcript;

// Runs operations on a shown QyConfig screen and keeps in steps, in order, how the close attempt
// went and how far the operation got. CloseSoon only schedules the close, so it has to be called
// before the operation.
struct ExitFixture : FamilyFixture {
  ConfigScreen& screen;
  std::vector<std::string> steps;

  ExitFixture() : FamilyFixture(ScreenId::QyConfig), screen(Show()) {}

  // The user closes the window a little after the operation has started.
  void CloseSoon() {
    // Runs when the runtime's clock gets there, which is in the middle of the operation: the tests
    // expect the refusal before "last step". The notice is read straight after Unload, because the
    // end of the operation may hide it again.
    headless.runtime.At(Now() + 30, [this] {
      const bool closed = screen.Unload();
      const bool notice = screen.Get<Frame>("flaMsg_CannotEnd").Visible();
      steps.push_back(std::string(closed ? "closed" : "close refused") + (notice ? ", notice shown" : ""));
    });
  }

  // An exchange run as an UPLOAD handler runs it, up to its last step, which marks the data modified.
  void Exchange() {
    // Declared first and so destroyed last: the scope closes only after the lines below have run.
    // That is why "last step" is recorded even when ProgramEnd leaves this method.
    SerialLink::OperationScope scope(app.link());
    BeginTransfer(screen);
    DisableTabsForTransfer(screen);
    ModeWriter(app, screen.id()).EnterMonitorMode();
    MsgUploadComplete(app.messages());
    ClearBusyFlags(screen);
    RestoreTabsAfterTransfer(screen);
    screen.DataModified = true;
    steps.push_back("last step");
  }

  // A write run as a DOWNLOAD handler runs it: stopped when the device refuses programming mode.
  void Write() {
    SerialLink::OperationScope scope(app.link());
    BeginDownload(screen);
    DisableTabsForTransfer(screen);
    if (!ModeWriter(app, screen.id()).EnterProgrammingMode()) {
      // A refused write ends through EndDownload, not FinishDownload. Afterwards the test expects
      // the notice hidden and the exit request gone, so closing the scope on return does not end
      // the program.
      EndDownload(screen);
      RestoreTabsAfterTransfer(screen);
      steps.push_back("stopped");
      return;
    }
    MsgDownloadComplete(app.messages());
    FinishDownload(screen);
    RestoreTabsAfterTransfer(screen);
    steps.push_back("last step");
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const ShownBox& box : headless.messages.Log()) titles.push_back(box.title);
    return titles;
  }
};

TEST(DeferredExitTest, ACloseWhileExchangingEndsTheProgramAfterTheLastStepAndTheSavePrompt) {
  ExitFixture f;
  // Answers are used in the order queued: OK for the completion message, then No for the save
  // prompt.
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.messages.Answer(MsgAnswer::kNo);
  f.CloseSoon();
  EXPECT_THROW(f.Exchange(), ProgramEnd);
  EXPECT_EQ(f.steps, (std::vector<std::string>{"close refused", "last step"}));
  EXPECT_EQ(f.Titles(), (std::vector<std::string>{"ｱｯﾌﾟﾛｰﾄﾞ", "ﾌｧｲﾙに保存"}))
      << "the completion message, then the save prompt of the data the last step modified";
  EXPECT_FALSE(f.headless.port.PortOpen());
}

TEST(DeferredExitTest, CancelAtTheSavePromptKeepsTheProgramAndDropsTheRequest) {
  ExitFixture f;
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.messages.Answer(MsgAnswer::kCancel);
  f.CloseSoon();
  EXPECT_NO_THROW(f.Exchange());
  EXPECT_TRUE(f.screen.Loaded());
  // Cancel withdraws the request itself, so the end of a later operation does not close the
  // program.
  EXPECT_FALSE(f.app.globals().ExitRequested);
  EXPECT_TRUE(f.headless.port.PortOpen());
}

TEST(DeferredExitTest, ACloseWhileWritingShowsTheNoticeAndEndsTheProgramAfterTheCompletionMessage) {
  ExitFixture f;
  // One answer is enough, because Write does not mark the data as modified and no save prompt
  // follows.
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.CloseSoon();
  EXPECT_THROW(f.Write(), ProgramEnd);
  EXPECT_EQ(f.steps, (std::vector<std::string>{"close refused, notice shown", "last step"}));
  EXPECT_EQ(f.Titles(), std::vector<std::string>{"ﾀﾞｳﾝﾛｰﾄﾞ"});
  // D1 asks for programming mode and D0 for monitor mode, so the device is back in mode 0 before
  // the program ends.
  EXPECT_EQ(f.device.Transcript(), (Transcript{"G01", "I01", "D1", "G01", "I01", "D0"}));
  EXPECT_EQ(f.personality->Mode(), "0");
}

TEST(DeferredExitTest, AnOperationWithoutBusyFlagAlsoRefusesTheClose) {
  ExitFixture f;
  f.CloseSoon();
  auto adjustment_loop = [&f] {
    SerialLink::OperationScope scope(f.app.link());
    // The wait of 500 outlasts the 30 after which the close comes, so the close falls inside it.
    // No transfer was begun, so the open scope alone has to refuse it.
    f.app.link().WaitFor(500);
    f.steps.push_back("last step");
  };
  EXPECT_THROW(adjustment_loop(), ProgramEnd);
  EXPECT_EQ(f.steps, (std::vector<std::string>{"close refused", "last step"}));
}

TEST(DeferredExitTest, ACloseWhileAWriteFailsKeepsTheProgramAndALaterOperationRunsToItsEnd) {
  ExitFixture f;
  f.headless.messages.AcceptOkBoxes(true);
  // The device leaves D1 unanswered on all four attempts, so EnterProgrammingMode fails and Write
  // takes its early return.
  f.device.InjectFault("D1", 0, devsim::Silence());
  f.CloseSoon();
  EXPECT_NO_THROW(f.Write());
  EXPECT_EQ(f.steps, (std::vector<std::string>{"close refused, notice shown", "stopped"}));
  // Four rounds of three telegrams and then the three that restore monitor mode, 15 entries in
  // all.
  Transcript expected = Repeated(4, {"G01", "I01", "D1"});
  expected.insert(expected.end(), {"G01", "I01", "D0"});
  EXPECT_EQ(f.device.Transcript(), expected) << "four attempts, then monitor mode";
  EXPECT_FALSE(f.app.globals().ExitRequested);
  EXPECT_FALSE(f.screen.Get<Frame>("flaMsg_CannotEnd").Visible());
  EXPECT_TRUE(f.screen.Loaded());

  // If the request had outlived the failed write, the end of this exchange would throw ProgramEnd
  // as in the first test.
  EXPECT_NO_THROW(f.Exchange());
  EXPECT_EQ(f.steps.back(), "last step");
  EXPECT_EQ(f.Titles(), (std::vector<std::string>{"ﾀﾞｳﾝﾛｰﾄﾞ", "ｱｯﾌﾟﾛｰﾄﾞ"}));
  EXPECT_TRUE(f.headless.port.PortOpen());
}

}  // namespace deferred_exit_test
}  // namespace virdal
