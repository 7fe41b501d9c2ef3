// DOWNLOAD's failures on the first series: where a run stops, what the device then holds and says,
// and that nothing reports success; and the writes that never reach the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "common/texts/refusal_messages.h"
#include "devsim/item_write.h"
#include "files/transfer_state.h"
#include "support/download_fixture.h"
#include "transfer/download.h"

namespace virdal {
namespace download_failures_test {

using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::Join;
using test_support::OpenFixture;
using test_support::Repeated;
using test_support::SlotBars;
using test_support::Transcript;
using test_support::UploadedQk;
using test_support::UploadedUniversal;

// Model QK uploaded with the span adjusted to 90, input scale 0% set to 100 on the screen.
ConfigScreen& EditedQk(DownloadProgram& program, const char* device_scale_start = "0") {
  // The device keeps device_scale_start until a DOWNLOAD writes item 14, so "0" makes the typed
  // 100 a real change and "100" makes it a value already held.
  ConfigScreen& screen = UploadedQk(program, device_scale_start, "90");
  DownloadProgram::Type(screen, 5, "100");
  // The upload's commands and boxes are dropped, so the expected logs begin with the DOWNLOAD
  // itself.
  program.ClearLogs();
  return screen;
}

// These two reads come before programming mode, so they open the transcript even when that mode is
// refused.
const Transcript kTestAndTypeRead = {"G00", "I99", "G01", "I10"};
// A write is three commands: the group, the item, then the value behind "D".
const Transcript kMonitorMode = {"G01", "I01", "D0"};

// One failing run: the fault is set on the device after the upload, and the other fields say what
// the run must then show and send.
struct FailureCase {
  const char* what;
  std::function<void(DownloadProgram&)> fault;
  ShownBox message;
  Transcript transcript;
  // The progress values that follow 0, 5, 5, 10, which the test puts in front for each case.
  std::vector<double> bar_after_check;
  const char* device_scale_start;
};

std::vector<FailureCase> FailureCases() {
  // Programming mode, then items 02, 10 and 21, each read before it is written. The failing item
  // 14 comes next.
  const Transcript first_three_slots = {"G01", "I01", "D1",  "G01", "I02", "G01", "I02", "DTAG1", "G01",
                                        "I10", "G01", "I10", "D02", "G01", "I21", "G01", "I21",   "D0"};
  // 15 and 20 appear once programming mode is on, then come the steps of three slots out of 21,
  // and two zeros when the run ends.
  std::vector<double> three_slots = {15, 20};
  for (double bar : SlotBars(3, 21)) three_slots.push_back(bar);
  three_slots.insert(three_slots.end(), {0, 0});
  // A refused write is sent four times in total. For item 14 a fresh read follows, and it still
  // finds the old value. A wrong echo is handled differently: the item is read again but not
  // written again. Each of these runs ends with monitor mode written twice.
  return {
      {"programming mode refused",
       [](auto& p) { p.device->AnswerInstead("D1", 0, "CNG"); },
       BoxOf(MsgProgrammingModeFailed),
       Join({kTestAndTypeRead, Repeated(4, {"G01", "I01", "D1"}), kMonitorMode, kMonitorMode}),
       {0, 0},
       "0"},
      {"slot 3 refused", [](auto& p) { p.device->AnswerInstead("D100", 0, "CNG"); }, BoxOf(MsgDownloadVerifyError),
       Join({kTestAndTypeRead,
               first_three_slots,
               {"G01", "I14"},
               Repeated(4, {"G01", "I14", "D100"}),
               {"G01", "I14"},
               kMonitorMode,
               kMonitorMode}),
       three_slots, "0"},
      {"slot 3 echoed wrong and read back wrong",
       [](auto& p) { p.device->store().Find("01", "14")->echo_fault = devsim::NumberOff(1); },
       BoxOf(MsgDownloadVerifyError),
       Join({kTestAndTypeRead,
               first_three_slots,
               {"G01", "I14", "G01", "I14", "D100", "G01", "I14"},
               kMonitorMode,
               kMonitorMode}),
       three_slots, "0"},
  };
}

TEST(DownloadFailuresTest, ARunStopsAtTheFailingStepWithItsMessageAndEndsInMonitorMode) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.what);
    DownloadProgram program;
    ConfigScreen& screen = EditedQk(program, c.device_scale_start);
    c.fault(program);

    program.Download(screen);

    // The whole log is compared, so a completion message beside the failure would show up here.
    EXPECT_EQ(program.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), c.message}));
    EXPECT_EQ(program.line.Transcript(), c.transcript);
    std::vector<double> bar = {0, 5, 5, 10};
    bar.insert(bar.end(), c.bar_after_check.begin(), c.bar_after_check.end());
    EXPECT_EQ(program.bar, bar);
    EXPECT_EQ(program.device->Mode(), "0");
    // The button, the tab and the busy flag must be back to normal after a failure too, or the
    // user could not start another run.
    EXPECT_TRUE(screen.Get<CommandButton>("cmdDownload").Enabled());
    EXPECT_TRUE(screen.Tabs().TabEnabled(1));
    EXPECT_FALSE(program.app.globals().CommBusy);
    // The tag is unedited, so it reads TAG1 whether the run stopped before its slot or after it.
    EXPECT_EQ(program.device->store().Value("01", "02"), "TAG1");
  }
}

// The scale ends are judged by a fresh read, not by the write's answer.
TEST(DownloadFailuresTest, AScaleEndIsJudgedByItsFreshReadAlsoAfterARefusedWrite) {
  DownloadProgram program;
  ConfigScreen& screen = EditedQk(program, "100");
  // Arrival 0 refuses the write each time it comes, so the 100 read afterwards can only be the
  // value the device started with.
  program.device->AnswerInstead("D100", 0, "CNG");
  program.Download(screen);
  EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete))
      << "the device already held 100, whatever the write answered";
}

// A value the line cannot carry would go out as nothing, and its slot would then be judged by what
// the device held before: the item is named before the first item is written.
TEST(DownloadFailuresTest, AValueHoldingALineEndIsNamedBeforeAnyItemIsWritten) {
  DownloadProgram program;
  ConfigScreen& screen = EditedQk(program);
  // The value is put straight into the image and DownloadAllItems is called directly, so CHECK has
  // no chance to stop it first.
  screen.Image.SetValue(1, 19, "12\r3");
  program.headless.messages.AcceptOkBoxes(true);
  // DownloadAllItems runs inside the busy state, so the test opens it here and has to close it
  // with EndDownload.
  BeginDownload(screen);

  EXPECT_FALSE(DownloadAllItems(screen, screen.Download));

  const ShownBox named = BoxOf([](MessageBoxHost& h) { MsgItemValueHoldsControlCharacter(h, "19"); });
  EXPECT_EQ(named.prompt, "Item19 の値に改行やﾀﾌﾞなどの制御文字があるため、変換器に送れません。ﾀﾞｳﾝﾛｰﾄﾞを中止します。");
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{named});
  // Programming mode is already on when the value is found, so the device still has to be put back
  // into monitor mode.
  EXPECT_EQ(program.line.Transcript(), Join({{"G01", "I01", "D1"}, kMonitorMode}));
  EXPECT_EQ(program.device->Mode(), "0");
  EndDownload(screen);
}

TEST(DownloadFailuresTest, ATagHoldingAControlCharacterIsStoppedByCheckBeforeAnyWrite) {
  DownloadProgram program;
  ConfigScreen& screen = EditedQk(program);
  screen.Get<TextBox>("Text", 1).SetText("TAG\x01");
  program.ClearLogs();
  program.Download(screen);
  EXPECT_EQ(program.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgInvalidData)}));
  // CHECK runs after the two opening reads, so those are on the line, but no programming mode and
  // no item write.
  EXPECT_EQ(program.line.Transcript(), Join({kTestAndTypeRead, kMonitorMode}));
  EXPECT_EQ(program.device->store().Value("01", "02"), "TAG1");
}

ShownBox ItemDownloadError(const char* place, const char* code) {
  // The expected box comes from the program's own message function, with the place and the code
  // filled in.
  return BoxOf([=](MessageBoxHost& h) { MsgItemDownloadError(h, place, code); });
}

TEST(DownloadFailuresTest, AUniversalItemRefusedNamesItselfAndALaterCleanRunShowsNoError) {
  DownloadProgram program;
  ConfigScreen& screen = UploadedUniversal(program);
  program.ClearLogs();
  // UPLOAD read item 21 once; the DOWNLOAD reads it again, then each of its four writes is refused.
  for (int write = 3; write <= 6; ++write) program.device->AnswerInstead("I21", write, "CNG");

  program.Download(screen);

  // The device answers "CNG", and the message shows it without the leading "C".
  const std::vector<ShownBox> refused = {BoxOf(AskStartDownload), ItemDownloadError("Group=01 Item=21", "NG")};
  EXPECT_EQ(program.headless.messages.Log(), refused);
  EXPECT_EQ(refused.back().prompt, "Group=01 Item=21で ﾀﾞｳﾝﾛｰﾄﾞｴﾗｰ : NG");
  EXPECT_EQ(refused.back().style, 48);
  EXPECT_EQ(refused.back().title, "ﾀﾞｳﾝﾛｰﾄﾞ");
  const Transcript& sent = program.line.Transcript();
  // Item 14 belongs to a later slot, so its absence shows that the run stopped at item 21.
  EXPECT_EQ(std::ranges::find(sent, "I14"), sent.end()) << "the later slots are not sent";
  EXPECT_EQ(program.device->Mode(), "0");

  // The faults covered arrivals 3 to 6 of "I21" and are used up, so the second run gets the
  // device's normal answers.
  program.ClearLogs();
  program.Download(screen);
  EXPECT_EQ(program.headless.messages.Log(),
            (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
}

struct AlarmEchoCase {
  double off_by;
  std::vector<ShownBox> after_start;
};

TEST(DownloadFailuresTest, AUniversalAlarmInEngineeringUnitsIsJudgedWithinAShareOfTheSpan) {
  // An echo 0.05 off still passes and one 0.15 off fails, so the tolerance lies between the two.
  const AlarmEchoCase cases[] = {
      {0.05, {BoxOf(MsgDownloadComplete)}},
      {0.15, {BoxOf([](MessageBoxHost& h) { MsgItemDownloadVerifyError(h, "Group=01 Item=26"); })}},
  };
  for (const AlarmEchoCase& c : cases) {
    SCOPED_TRACE(c.off_by);
    DownloadProgram program;
    ConfigScreen& screen = UploadedUniversal(program);
    program.ClearLogs();
    // The fault is set after the upload, so the screen holds the true value and only the echoes of
    // the DOWNLOAD are off.
    program.device->store().Find("01", "26")->echo_fault = devsim::NumberOff(c.off_by);
    program.Download(screen);
    std::vector<ShownBox> expected = {BoxOf(AskStartDownload)};
    expected.insert(expected.end(), c.after_start.begin(), c.after_start.end());
    EXPECT_EQ(program.headless.messages.Log(), expected);
  }
}

}  // namespace download_failures_test
}  // namespace virdal
