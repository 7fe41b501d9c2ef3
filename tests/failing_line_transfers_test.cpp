// UPLOAD and DOWNLOAD on a line that fails under them, on shipped models with their simulated
// devices: each ends with its failure message once, unlocks the screen, honours a close asked for
// meanwhile by its rule, and a DOWNLOAD that failed leaves the device in monitor mode whenever the
// device can still be reached.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/item_store.h"
#include "support/download_fixture.h"
#include "support/failing_line.h"
#include "support/line_boxes.h"

namespace virdal {
namespace failing_line_transfers_test {

using devsim::Silence;
using test_support::kCarrierChange;
using test_support::LineEventsWithoutEnd;
using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::OpenFixture;

void ExpectUnlockedAndIdle(DownloadProgram& program, ConfigScreen& screen) {
  EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  EXPECT_TRUE(screen.Get<CommandButton>("cmdDownload").Enabled());
  EXPECT_TRUE(screen.Tabs().TabEnabled(0));
  EXPECT_FALSE(program.app.globals().CommBusy);
  EXPECT_FALSE(program.app.globals().DownloadRunning);
  EXPECT_FALSE(program.app.link().ExchangeRunning());
  EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
}

struct UploadCase {
  const char* name;
  std::function<void(DownloadProgram&)> fault;
  // The user's answers, in order; the last one is No to the save prompt before the program ends.
  std::vector<int> answers;
  // The operation's boxes, up to its end.
  std::vector<ShownBox> boxes;
  // Virtual time from the click by which the UPLOAD has ended.
  std::int64_t ends_within;
};

// UPLOAD of QHY with the user closing the window during it: the failure ends it with one message,
// the screen is unlocked, and the close asked for meanwhile then ends the program.
TEST(FailingLineTransfersTest, AnUploadOnAFailingLineEndsWithItsMessageAndThenHonoursTheClose) {
  const ShownBox ask = BoxOf(AskModelMatches), start = BoxOf(AskStartUpload), comm = BoxOf(MsgCommError);
  const std::vector<UploadCase> cases = {
      {"line events without end from the start, the device silent",
       [](auto& p) {
         p.line.InjectFault("I99", 0, Silence());
         LineEventsWithoutEnd(p.headless.port, p.headless.runtime.Now());
       },
       {MsgAnswer::kNo},
       {comm},
       // Four attempts, each a select answered at once and a read cut to 500 ms by the events.
       4 * 600},
      {"the adapter pulled out 1 s into the item reads",
       [](auto& p) { p.headless.port.HangUpAt(p.headless.runtime.Now() + 1000); },
       {MsgAnswer::kYes, MsgAnswer::kOk, MsgAnswer::kNo},
       {ask, start, comm},
       1000},
  };
  for (const UploadCase& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadProgram program;
    ConfigScreen& screen = program.Start("QHY.def");
    program.headless.messages.ClearLog();
    for (int answer : c.answers) program.headless.messages.Answer(answer);
    const std::int64_t clicked = program.headless.runtime.Now();
    c.fault(program);
    bool close_refused = false;
    program.headless.runtime.At(clicked + 30, [&] { close_refused = !screen.Unload(); });

    EXPECT_THROW(OpenFixture::Click(screen, "cmdUpload"), ProgramEnd);

    EXPECT_TRUE(close_refused);
    EXPECT_LE(program.headless.runtime.Now() - clicked, c.ends_within);
    std::vector<std::string> shown, expected;
    for (const ShownBox& box : program.headless.messages.Log()) shown.push_back(box.title + ": " + box.prompt);
    for (const ShownBox& box : c.boxes) expected.push_back(box.title + ": " + box.prompt);
    EXPECT_EQ(shown, expected);
    ExpectUnlockedAndIdle(program, screen);
  }
}

TEST(FailingLineTransfersTest, TheNextUploadOpensThePortAgainOrSaysItCannot) {
  for (const bool adapter_back : {true, false}) {
    SCOPED_TRACE(adapter_back ? "adapter back" : "adapter still missing");
    DownloadProgram program;
    ConfigScreen& screen = program.Start("QHY.def");
    program.headless.port.HangUpAt(program.headless.runtime.Now() + 100);
    program.headless.runtime.RunUntil(program.headless.runtime.Now() + 100);
    ASSERT_FALSE(program.headless.port.PortOpen());
    if (!adapter_back) program.headless.port.SetPortPresent(program.headless.port.CommPort(), false);
    program.headless.messages.ClearLog();

    const bool completed = program.Upload(screen);

    EXPECT_EQ(completed, adapter_back);
    EXPECT_EQ(program.headless.port.PortOpen(), adapter_back);
    if (!adapter_back) {
      EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{test_support::kPortNotOpened});
    }
    EXPECT_EQ(screen.CommTestFailed, !adapter_back);
    ExpectUnlockedAndIdle(program, screen);
  }
}

struct DownloadCase {
  const char* model;
  std::function<void(DownloadProgram&)> fault;
  std::vector<ShownBox> boxes_after_start;
  // The device's mode item afterwards.
  const char* mode;
};

// The adapter is pulled out under the writes; or the device does not answer the monitor-mode write
// that closes the item writes, but the one the download's end then tries. (A device that answers
// late is the late-reply sweep's.)
std::vector<DownloadCase> DownloadCases() {
  const auto pulled = [](DownloadProgram& p) { p.headless.port.HangUpAt(p.headless.runtime.Now() + 300); };
  // The four attempts of the first write of "0" into the mode item (01) go unanswered.
  const auto closing_write_unanswered = [](DownloadProgram& p) {
    p.line.SetAnswerFilter([previous = std::string(), unanswered = 4](const std::string& command,
                                                                     std::vector<devsim::TimedChunk> chunks) mutable {
      const bool mode_write = command == "D0" && previous == "I01";
      previous = command;
      if (!mode_write || unanswered == 0) return chunks;
      --unanswered;
      return std::vector<devsim::TimedChunk>{};
    });
  };
  const ShownBox verify = BoxOf(MsgDownloadVerifyError), monitor = BoxOf(MsgMonitorModeFailed);
  return {
      // Nothing reaches the device any more: it keeps programming mode, and the user is told.
      {"G2YU.def", pulled, {verify, monitor, monitor}, "1"},
      // Told that the device stayed in programming mode, the user is not told the download completed.
      {"G2YU.def", closing_write_unanswered, {monitor}, "0"},
  };
}

// The model uploaded from its device with settings that CHECK passes.
ConfigScreen& Uploaded(DownloadProgram& program, const std::string& model) {
  ConfigScreen& screen = program.Start(model);
  devsim::ItemStore& store = program.device->store();
  for (const auto& [item, value] : std::vector<std::pair<const char*, const char*>>{
           {"02", "TAG1"}, {"10", "DC 0-10V"}, {"14", "0.000"}, {"15", "10.000"}, {"12", "4.000"},
           {"13", "20.000"}, {"42", "4.000"}, {"43", "20.000"}})
    store.SetValue("01", item, value);
  for (const char* item : {"12", "13", "42", "43"}) store.Find("01", item)->unit = "mA";
  for (const char* item : {"14", "15"}) store.Find("01", item)->unit = "V";
  EXPECT_TRUE(program.Upload(screen));
  screen.Download.DownloadUserTable = [] { return true; };
  return screen;
}

TEST(FailingLineTransfersTest, AFailedDownloadLeavesTheDeviceInMonitorModeWhenItCanBeReached) {
  for (const DownloadCase& c : DownloadCases()) {
    SCOPED_TRACE(c.model);
    DownloadProgram program;
    ConfigScreen& screen = Uploaded(program, c.model);
    program.ClearLogs();
    c.fault(program);
    bool close_refused = false;
    program.headless.runtime.At(program.headless.runtime.Now() + 30, [&] { close_refused = !screen.Unload(); });

    program.Download(screen);

    std::vector<ShownBox> boxes = {BoxOf(AskStartDownload)};
    boxes.insert(boxes.end(), c.boxes_after_start.begin(), c.boxes_after_start.end());
    EXPECT_EQ(program.headless.messages.Log(), boxes);
    EXPECT_EQ(program.device->Mode(), c.mode);
    // A close asked for during a write that then fails is dropped: the user sees how it ended.
    EXPECT_TRUE(close_refused);
    EXPECT_TRUE(screen.Loaded());
    EXPECT_FALSE(program.app.globals().ExitRequested);
    ExpectUnlockedAndIdle(program, screen);
  }
}

}  // namespace failing_line_transfers_test
}  // namespace virdal
