// The steps around DOWNLOAD's items: the linearizer step after the items, with the universal
// input's 100-point question, and the values some models send without their trailing point.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/download_fixture.h"
#include "transfer/download.h"
#include "transfer/transfer_state.h"

namespace virdal {
namespace {

using test_support::BoxOf;
using test_support::DownloadProgram;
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
    program.ClearLogs(screen);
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
  program.ClearLogs(screen);
  BeginDownload(screen);

  EXPECT_TRUE(DownloadAllItems(screen, screen.Download)) << "judged against the stored text, whose number is 250";

  EndDownload(screen);
  const auto& sent = program.line.Transcript();
  EXPECT_NE(std::ranges::find(sent, "D250"), sent.end());
  EXPECT_EQ(std::ranges::find(sent, "D250."), sent.end());
  EXPECT_EQ(program.device->store().Value("01", "15"), "250");
}

}  // namespace
}  // namespace virdal
