// The steps around DOWNLOAD's items: the linearizer step after the items, with the universal
// input's 100-point question, and the values some models send without their trailing point.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/transfer_state.h"
#include "linearizer/linearizer_cells.h"
#include "support/download_fixture.h"
#include "transfer/download.h"

namespace virdal {
namespace download_steps_test {

using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::OpenFixture;
using test_support::UploadedQk;
using test_support::UploadedUniversal;

struct StepCase {
  const char* what;
  bool universal;
  // The input type's linearizer mode the routines report.
  const char* mode;
  // The answer to the 100-point question, where it is asked.
  int answer;
  bool written;
  std::vector<ShownBox> boxes_after_start;
  bool linearizer_called;
};

std::vector<StepCase> StepCases() {
  const ShownBox question = BoxOf([](MessageBoxHost& h) { AskDownload100PointLinearizer(h); });
  const ShownBox complete = BoxOf(MsgDownloadComplete);
  return {
      {"first generation, table written", false, "", 0, true, {complete}, true},
      {"first generation, table not written", false, "", 0, false, {}, true},
      {"universal, no linearizer", true, "N", 0, false, {complete}, false},
      {"universal, the question answered No", true, "L", MsgAnswer::kNo, false, {question, complete}, false},
      {"universal, Yes and the table written", true, "T", MsgAnswer::kYes, true, {question, complete}, true},
      {"universal, Yes and the table not written", true, "R", MsgAnswer::kYes, false, {question}, true},
  };
}

TEST(DownloadStepsTest, TheLinearizerStepFollowsTheItemsAndItsFailureLeavesOutTheCompletion) {
  for (const StepCase& c : StepCases()) {
    SCOPED_TRACE(c.what);
    DownloadProgram program;
    ConfigScreen& screen = c.universal ? UploadedUniversal(program) : UploadedQk(program);
    program.ClearLogs();
    bool called = false;
    DownloadRoutines routines;
    routines.GetLinearizerMode = [&c] { return std::string(c.mode); };
    routines.DownloadLinearizer = [&] {
      called = true;
      return c.written;
    };
    program.headless.messages.Answer(MsgAnswer::kOk);
    if (c.answer) program.headless.messages.Answer(c.answer);

    cmdDownload_Click(screen, routines);

    std::vector<ShownBox> boxes = {BoxOf(AskStartDownload)};
    boxes.insert(boxes.end(), c.boxes_after_start.begin(), c.boxes_after_start.end());
    EXPECT_EQ(program.headless.messages.Log(), boxes);
    EXPECT_EQ(called, c.linearizer_called);
    EXPECT_EQ(program.device->Mode(), "0");
    EXPECT_FALSE(program.app.globals().DownloadRunning);
    EXPECT_TRUE(screen.Get<CommandButton>("cmdDownload").Enabled());
  }
}

TEST(DownloadStepsTest, ANumberEndingInAPointGoesWithoutItOnTheModelsThatSaySo) {
  DownloadProgram program;
  ConfigScreen& screen = UploadedQk(program);
  screen.Image.SetValue(1, 15, "250.");
  program.ClearLogs();
  BeginDownload(screen);

  EXPECT_TRUE(DownloadAllItems(screen, screen.Download)) << "judged against the stored text, whose number is 250";

  EndDownload(screen);
  const auto& sent = program.line.Transcript();
  EXPECT_NE(std::ranges::find(sent, "D250"), sent.end());
  EXPECT_EQ(std::ranges::find(sent, "D250."), sent.end());
  EXPECT_EQ(program.device->store().Value("01", "15"), "250");
}


// The group of value n of the 100-point table (X(1), Y(1), X(2) ...).
std::string TableGroup(int n) { return n < 100 ? "02" : "03"; }

// The universal input with a percent linearizer (input type "mV-1: 0-5V") and the program's own
// routines: UPLOAD reads the 100-point table on Yes, and DOWNLOAD writes it back on Yes to its
// question; on No the device's table stays as it was.

TEST(DownloadStepsTest, TheUniversalInputWritesItsHundredPointTableOnYes) {
  for (int answer : {MsgAnswer::kYes, MsgAnswer::kNo}) {
    SCOPED_TRACE(answer == MsgAnswer::kYes ? "Yes" : "No");
    DownloadProgram program;
    test_support::DeviceValues values = {
        {"01", "10", "mV-1: 0-5V"}, {"01", "14", "0"}, {"01", "15", "5"}, {"01", "26", "2"}};
    // Point k at k - 1 %.
    for (int n = 0; n < 200; ++n) values.push_back({TableGroup(n), TwoDigits(n % 100), std::to_string(n / 2)});
    ConfigScreen& screen = UploadedUniversal(program, values, {MsgAnswer::kYes});
    ASSERT_EQ(screen.Image.Value(3, 99), "99") << "UPLOAD read the table on Yes";
    auto& store = program.device->store();
    for (int n = 0; n < 200; ++n) store.SetValue(TableGroup(n), TwoDigits(n % 100), "");
    program.ClearLogs();
    program.headless.messages.Answer(MsgAnswer::kOk);
    program.headless.messages.Answer(answer);

    OpenFixture::Click(screen, "cmdDownload");

    const bool yes = answer == MsgAnswer::kYes;
    EXPECT_EQ(program.headless.messages.Log(),
              (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf([](MessageBoxHost& h) {
                                       AskDownload100PointLinearizer(h);
                                     }),
                                     BoxOf(MsgDownloadComplete)}));
    EXPECT_EQ(store.Value("02", "00"), yes ? "0" : "");
    EXPECT_EQ(store.Value("03", "99"), yes ? "99" : "");
    EXPECT_EQ(program.device->Mode(), "0");
  }
}

}  // namespace download_steps_test
}  // namespace virdal
