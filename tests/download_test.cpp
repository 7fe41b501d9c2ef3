// DOWNLOAD end to end on the first-series screens: UPLOAD, edit, DOWNLOAD against the simulated
// device of a shipped model, which takes configuration writes only in programming mode.

#include "transfer/download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/download_fixture.h"

namespace virdal {
namespace download_test {

using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::OpenFixture;
using test_support::SlotBars;
using test_support::Transcript;
using test_support::UploadedQk;
using test_support::UploadedUniversal;

// The log is compared whole against these two boxes, so one more warning or question during the
// run fails the test.
std::vector<ShownBox> CompletedBoxes() { return {BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}; }

// The bar of a completed run: the communication test, CHECK's rules (where the screen sets them),
// the list filed, each slot, the item download's end, the end of the write.
std::vector<double> CompletedBars(std::vector<double> check_bars, int slot_count) {
  // For the QK screen the call passes {5, 10} and 21, which gives 0, 5, 5, 10, 15, 20, then the
  // slot bars, then 100 and 0. The second 5 belongs to the check, so the repeated value is
  // expected.
  std::vector<double> bars = {0, 5};
  bars.insert(bars.end(), check_bars.begin(), check_bars.end());
  bars.insert(bars.end(), {15, 20});
  for (double slot : SlotBars(slot_count, slot_count)) bars.push_back(slot);
  bars.insert(bars.end(), {100, 0});
  return bars;
}

// Gathers what a finished run must have released: the button and the second tab, both running
// flags, both bars, and the device itself, whose mode "0" is the one the closing D0 to item 01
// sets. A run that stops halfway tends to leave one of these behind.
void ExpectUnlockedAndIdle(DownloadProgram& program, const ConfigScreen& screen) {
  EXPECT_TRUE(screen.Get<CommandButton>("cmdDownload").Enabled());
  EXPECT_TRUE(screen.Tabs().TabEnabled(1));
  EXPECT_FALSE(program.app.globals().CommBusy);
  EXPECT_FALSE(program.app.globals().DownloadRunning);
  EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
  EXPECT_EQ(screen.Get<ProgressBar>("LnrProgressBar").Value(), 0);
  EXPECT_EQ(program.device->Mode(), "0");
}

TEST(DownloadTest, AnUploadedAndEditedFirstGenerationModelIsWrittenAndEachWriteVerified) {
  DownloadProgram program;
  ConfigScreen& screen = UploadedQk(program);
  auto& store = program.device->store();
  DownloadProgram::Type(screen, 1, "NEWTAG");
  DownloadProgram::Type(screen, 5, "100");
  DownloadProgram::Type(screen, 6, "500");
  // Drops the traffic and boxes of the upload, so the transcript below starts with the download's
  // own first command.
  program.ClearLogs();

  program.Download(screen);

  // The comparison is exact in content and order. Each slot addresses its item twice, first to
  // read it and then to take the new value; slots 3 and 4 address it a third time, because there
  // the written value is confirmed by reading it back.
  EXPECT_EQ(program.line.Transcript(),
            (Transcript{"G00", "I99",                                         // communication test
                        "G01", "I10",                                         // the device's input type
                        "G01", "I01", "D1",                                   // programming mode
                        "G01", "I02", "G01", "I02", "DNEWTAG",                // slot 0: read, write
                        "G01", "I10", "G01", "I10", "D02",                    // 1: the type's code
                        "G01", "I21", "G01", "I21", "D0",                     // 2: the unit's code
                        "G01", "I14", "G01", "I14", "D100",    "G01", "I14",  // 3: judged by a read
                        "G01", "I15", "G01", "I15", "D500",    "G01", "I15",  // 4
                        "G01", "I19", "G01", "I19", "D0",                     // 5
                        "G01", "I20", "G01", "I20", "D100",                   // 6
                        "G01", "I01", "D0",                                   // monitor mode
                        "G01", "I01", "D0"}))                                 // and at the end
      << "slot by slot in slot order";
  EXPECT_EQ(program.headless.messages.Log(), CompletedBoxes());
  // The bar counts 21 slots although only slots 0 to 6 send commands; slots with nothing to write
  // still move it.
  EXPECT_EQ(program.bar, CompletedBars({5, 10}, 21));
  EXPECT_EQ(store.Value("01", "02"), "NEWTAG");
  // The device takes the code (D02 above) but its store holds the type's display text, so the two
  // differ in form. The unit at item 21 behaves the same way: D0 is sent and "deg C" is stored.
  EXPECT_EQ(store.Value("01", "10"), "Tc-2: K(CA)");
  EXPECT_EQ(store.Value("01", "14"), "100");
  EXPECT_EQ(store.Value("01", "15"), "500");
  EXPECT_EQ(store.Value("01", "21"), "deg C");
  ExpectUnlockedAndIdle(program, screen);
}

// Gives the first row with exactly this text, or -1 when the list has none.
int ListRowOf(const ComboBox& list, const std::string& text) {
  for (int row = 0; row < list.ListCount(); ++row)
    if (list.List(row) == text) return row;
  return -1;
}

TEST(DownloadTest, ACounterIsWrittenWithTheEchoFormsOfItsDevice) {
  DownloadProgram program;
  ConfigScreen& screen = program.Start("QDK2.def");
  auto& store = program.device->store();
  // The items are set before the upload, so the screen starts from them and the two edits below
  // are real changes against the device.
  store.SetValue("01", "04", "1");
  store.SetValue("01", "05", "1");
  store.SetValue("01", "06", "1000");
  store.SetValue("01", "07", "50");
  ASSERT_TRUE(program.Upload(screen));
  ComboBox& direction = screen.Get<ComboBox>("Combo", 3);
  OpenFixture::Show(direction);
  direction.UserChoose(ListRowOf(direction, "DOWN"));
  DownloadProgram::Type(screen, 7, "2000");
  program.ClearLogs();

  program.Download(screen);

  EXPECT_EQ(program.headless.messages.Log(), CompletedBoxes());
  EXPECT_EQ(store.Value("01", "09"), "D") << "the code of DOWN, echoed as the code";
  EXPECT_EQ(store.Value("01", "06"), "2000") << "reported with its unit";
  const Transcript& sent = program.line.Transcript();
  // Looks only for the presence of D1, not for its place or item; the full order is the first
  // test's business.
  EXPECT_NE(std::ranges::find(sent, "D1"), sent.end());
  ExpectUnlockedAndIdle(program, screen);
}

TEST(DownloadTest, TheUniversalInputSkipsTheItemsItsInputTypeDoesNotUse) {
  DownloadProgram program;
  ConfigScreen& screen = UploadedUniversal(program);
  DownloadProgram::Type(screen, 5, "180");
  program.ClearLogs();

  program.Download(screen);

  EXPECT_EQ(program.headless.messages.Log(), CompletedBoxes()) << "no 100-point question for a type without";
  EXPECT_EQ(program.device->store().Value("01", "15"), "180");
  const Transcript& sent = program.line.Transcript();
  // Searches for the item's address command, which both a read and a write need, so this also
  // catches an item that is merely read.
  for (const char* skipped : {"I12", "I13", "I23"})
    EXPECT_EQ(std::ranges::find(sent, skipped), sent.end()) << skipped << " is not for a thermocouple";
  for (const char* written : {"I21", "I24"}) EXPECT_NE(std::ranges::find(sent, written), sent.end()) << written;
  EXPECT_EQ(program.bar.back(), 0);
  ExpectUnlockedAndIdle(program, screen);
}

TEST(DownloadTest, CancelAtTheQuestionSendsAndLocksNothing) {
  DownloadProgram program;
  ConfigScreen& screen = UploadedQk(program);
  program.ClearLogs();
  // The answer is queued before the click, because the question appears while the click is still
  // being handled.
  program.headless.messages.Answer(MsgAnswer::kCancel);
  OpenFixture::Click(screen, "cmdDownload");
  EXPECT_TRUE(program.line.Transcript().empty());
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(AskStartDownload)});
  // Not even the starting 0 is shown: the bar is first touched after the question has been
  // accepted.
  EXPECT_TRUE(program.bar.empty());
  EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
}

// The user closes the window a little after the DOWNLOAD has started.
struct CloseDuringDownload : DownloadProgram {
  // One list fed by the timer, the box answer and the change handler, so that their relative order
  // can be compared.
  std::vector<std::string> steps;

  void CloseSoon(ConfigScreen& screen) {
    // Runs 30 units of virtual time from now, while the download is still waiting on the line.
    // Fixture and screen are captured by reference and must outlive the run.
    headless.runtime.At(headless.runtime.Now() + 30, [this, &screen] {
      const bool closed = screen.Unload();
      const bool notice = screen.Get<Frame>("flaMsg_CannotEnd").Visible();
      steps.push_back(std::string(closed ? "closed" : "close refused") + (notice ? ", notice shown" : ""));
    });
    // The upload button becoming enabled again stands for the unlocking of the whole screen; other
    // changes are ignored.
    app.forms().OnChanged = [this, &screen](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "cmdUpload" && control->Enabled())
        steps.push_back("unlocked");
    };
  }
};

TEST(DownloadTest, ACloseDuringASuccessfulDownloadEndsTheProgramAfterItsLastStep) {
  CloseDuringDownload program;
  ConfigScreen& screen = UploadedQk(program);
  // Answers are used in the order queued: OK to the start question, the recording function for the
  // completion box, No to the save question.
  program.headless.messages.Answer(MsgAnswer::kOk);
  program.headless.messages.AnswerWith([&](const ShownBox& box) {
    program.steps.push_back(box.prompt);
    return MsgAnswer::kOk;
  });
  program.headless.messages.Answer(MsgAnswer::kNo);
  program.CloseSoon(screen);
  // The refused close is carried out after the unlocking, and the end of the program surfaces as
  // an exception out of the click itself.
  EXPECT_THROW(OpenFixture::Click(screen, "cmdDownload"), ProgramEnd);
  EXPECT_EQ(program.steps,
            (std::vector<std::string>{"close refused, notice shown", BoxOf(MsgDownloadComplete).prompt, "unlocked"}));
  EXPECT_EQ(program.headless.messages.Log().back(), test_support::SavePromptBox()) << "then the save question";
}

TEST(DownloadTest, ACloseDuringAFailedDownloadKeepsTheProgramOpen) {
  CloseDuringDownload program;
  ConfigScreen& screen = UploadedQk(program);
  // CNG in reply to D1 refuses programming mode, so the download fails before it writes an item.
  program.device->AnswerInstead("D1", 0, "CNG");
  program.CloseSoon(screen);
  program.Download(screen);
  EXPECT_EQ(program.steps.front(), "close refused, notice shown");
  EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgProgrammingModeFailed));
  EXPECT_TRUE(screen.Loaded());
  // A failed download must forget the postponed close: with the request still set, a later run
  // could end the program unasked.
  EXPECT_FALSE(program.app.globals().ExitRequested);
  EXPECT_FALSE(screen.Get<Frame>("flaMsg_CannotEnd").Visible());
}

}  // namespace download_test
}  // namespace virdal
