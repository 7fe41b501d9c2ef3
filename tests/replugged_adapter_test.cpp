// The serial line's adapter pulled out and plugged back: the port closed itself under the program.
// On one shipped model for each kind of device button: the next press opens the port again and runs
// as on a line that never went away; with the adapter still missing the press says the port cannot
// be opened, sends nothing and leaves the screen usable, and the press after the replug runs. A
// monitor or adjustment loop whose port closes under it ends by itself, says so once, leaves the
// device in monitor mode or tells the user it could not, and the next ON or START runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "monitor/item_blink.h"
#include "support/answering_user.h"
#include "support/installed_program.h"
#include "support/line_boxes.h"
#include "support/reachable.h"

namespace virdal {
namespace replugged_adapter_test {

using test_support::kCommunicationFailed;
using test_support::kMonitorModeFailed;
using test_support::kPortNotOpened;

// A click the user makes when the device hears `heard` for the `occurrence`-th time since the press
// (a step, the STOP or OFF that ends a loop), or, without a command, once the press has returned (the
// OFF that releases a held output).
struct LaterClick {
  const char* button;
  const char* heard = nullptr;
  int occurrence = 0;
};

// What the user and the device saw of a press.
struct Outcome {
  std::vector<ShownBox> boxes;
  std::vector<std::string> heard;
  std::string mode;
};

// The program on a shipped model with its device as it leaves the factory, the user going on at
// every question.
struct Session {
  test_support::ServedProgram program;
  ConfigScreen* screen = nullptr;
  std::vector<LaterClick> later;
  std::map<std::string, int> arrivals;

  explicit Session(const std::string& model) {
    for (int n = 0; n < 1'000; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &program.Start(model);
    program.line.SetAnswerFilter([this](const std::string& command, std::vector<devsim::TimedChunk> chunks) {
      ClickWhenHeard(command);
      return chunks;
    });
  }

  ConfigScreen& s() { return *screen; }
  HeadlessRuntime& runtime() { return program.headless.runtime; }
  SimPort& port() { return program.headless.port; }

  void Click(const std::string& button) { test_support::OpenFixture::Click(s(), button); }

  void ClickWhenHeard(const std::string& command) {
    const int arrival = ++arrivals[command];
    for (const LaterClick& click : later)
      if (click.heard && command == click.heard && arrival == click.occurrence)
        runtime().At(runtime().Now(), [this, button = std::string(click.button)] { Click(button); });
  }

  // The user types into the box of an item's definition row.
  void TypeInto(std::string_view code, const std::string& text) {
    TextBox* box = ItemBox(s(), "01", code);
    ASSERT_NE(box, nullptr) << code;
    test_support::OpenFixture::Show(*box);
    box->UserType(text);
  }

  // The adapter pulled out; `missing` keeps it out, so that the port cannot be opened again.
  void Unplug(bool missing) {
    port().HangUpAt(runtime().Now());
    runtime().RunUntil(runtime().Now());
    ASSERT_FALSE(port().PortOpen());
    port().SetPortPresent(port().CommPort(), !missing);
  }
  void PlugBack() { port().SetPortPresent(port().CommPort(), true); }

  void StartWatching() {
    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    arrivals.clear();
  }

  // The press and the clicks that go on with it or end it.
  void Press(const char* button, const std::vector<LaterClick>& clicks) {
    later = clicks;
    arrivals.clear();
    Click(button);
    for (const LaterClick& click : clicks)
      if (!click.heard) Click(click.button);
  }

  Outcome Seen() { return {program.headless.messages.Log(), program.line.Transcript(), program.served->device().Mode()}; }

  // No operation runs and the screen is open to the user again.
  void ExpectIdleAndUnlocked() {
    EXPECT_FALSE(program.app.globals().CommBusy);
    EXPECT_FALSE(program.app.globals().DownloadRunning);
    EXPECT_EQ(program.app.link().OpenOperations(), 0);
    EXPECT_TRUE(s().Get<CommandButton>("cmdUpload").Enabled());
    EXPECT_TRUE(s().Tabs().TabEnabled(0));
  }
};

void UploadFirst(Session& session) { session.Click("cmdUpload"); }

void UploadWithLinearization(Session& session) {
  UploadFirst(session);
  auto* on = session.s().Find<OptionButton>("Opt_Lnr", 1);
  if (!on || !test_support::Reachable(*on)) return;
  test_support::OpenFixture::Show(*on);
  on->UserClick();
}

// A straight table of two points where the device's table is empty.
void UploadWithTable(Session& session) {
  UploadWithLinearization(session);
  auto* grid = session.s().Find<Grid>("LnrFlexGrid");
  if (!grid || !grid->TextMatrix(1, 1).empty()) return;
  for (int point : {1, 2})
    for (int column : {1, 2}) grid->SetTextMatrix(point, column, point == 1 ? "0.00" : "100.00");
  if (auto* size = session.s().Find<TextBox>("txtSize"); size && test_support::Reachable(*size)) size->SetText("2");
}

// The cold-junction frame open on the values UPLOAD read.
void UploadAndOpenColdJunction(Session& session) {
  UploadFirst(session);
  session.Click("cmdChangeCJM");
}

struct DeviceButton {
  const char* model;
  const char* button;
  void (*before)(Session&);
  std::vector<LaterClick> later;
};

void PrintTo(const DeviceButton& button, std::ostream* out) { *out << button.model << " " << button.button; }

// Each kind of button that talks to the device, on one shipped model that offers it.
const DeviceButton kDeviceButtons[] = {
    // The I/O check's monitoring, stopped with OFF.
    {"QAE.def", "cmdMonitorON", nullptr, {{"cmdMonitorOFF", "I07", 2}}},
    {"G2YV.def", "cmdMonitorON", nullptr, {{"cmdMonitorOFF", "I07", 2}}},
    // Output simulation, released with OFF.
    {"QAE.def", "cmdSet", [](Session& s) { s.TypeInto("03_set", "50"); }, {{"cmdStatusMonOFF"}}},
    // Count preset, zero/span capture.
    {"QDZ3.def", "cmdSet2", [](Session& s) { s.TypeInto("04_set", "1234"); }, {}},
    {"QWX2.def", "Command_I12", nullptr, {}},
    // The output trim and the fine adjustment, a step pressed and then STOP.
    {"G2YPA2.def", "cmdOutZeroStart", [](Session& s) { s.TypeInto("28_zero", "0.50"); },
     {{"cmdOutZeroStart", "I28", 3}}},
    {"G8YM2.def", "cmdOut1SpanStart", nullptr, {{"cmdOut1SpanM001", "I20", 1}, {"cmdOut1SpanStart", "I20", 3}}},
    // The trigger threshold, a step pressed and then STOP.
    {"G2YPA5.def", "cmdThresholdStart", nullptr, {{"cmdThresholdP01", "I06", 1}, {"cmdThresholdStart", "I06", 3}}},
    // Sensor compensation.
    {"G8YM2.def", "cmdReadOutComp", nullptr, {}},
    // Cold junction, Modbus, the table tab's READ OUT and WRITE IN, the linearizer table's READ OUT.
    {"G2YU.def", "cmdWriteInCJM", UploadAndOpenColdJunction, {}},
    {"G2YU.def", "cmdWriteInModbus", UploadFirst, {}},
    {"G2YU.def", "cmdReadOutTable", UploadWithLinearization, {}},
    {"G2YU.def", "cmdWriteInTable", UploadWithTable, {}},
    {"G2YPA4.def", "cmdReadOutTable", UploadWithLinearization, {}},
};

// The last of `presses` presses on a line that never went away.
Outcome CleanPress(const DeviceButton& button, int presses = 1) {
  Session session(button.model);
  if (button.before) button.before(session);
  for (int press = 0; press < presses; ++press) {
    session.StartWatching();
    session.Press(button.button, button.later);
  }
  return session.Seen();
}

class ReplugTest : public ::testing::TestWithParam<DeviceButton> {};

TEST_P(ReplugTest, ThePressAfterAReplugOpensThePortAndRunsAsOnALineThatNeverWentAway) {
  const DeviceButton& button = GetParam();
  const Outcome clean = CleanPress(button);
  ASSERT_FALSE(clean.heard.empty());
  ASSERT_EQ(clean.mode, "0");

  Session session(button.model);
  if (button.before) button.before(session);
  session.Unplug(false);
  session.StartWatching();
  session.Press(button.button, button.later);

  const Outcome replugged = session.Seen();
  EXPECT_EQ(replugged.boxes, clean.boxes);
  EXPECT_EQ(replugged.heard, clean.heard);
  EXPECT_EQ(replugged.mode, "0");
  EXPECT_TRUE(session.port().PortOpen());
  session.ExpectIdleAndUnlocked();
}

TEST_P(ReplugTest, WithTheAdapterStillOutThePressSaysThePortCannotBeOpenedAndTheNextRuns) {
  const DeviceButton& button = GetParam();
  const Outcome clean = CleanPress(button);

  Session session(button.model);
  if (button.before) button.before(session);
  session.Unplug(true);
  session.StartWatching();
  session.Click(button.button);

  EXPECT_EQ(session.Seen().boxes, std::vector<ShownBox>{kPortNotOpened});
  EXPECT_TRUE(session.Seen().heard.empty());
  EXPECT_EQ(session.Seen().mode, "0");
  session.ExpectIdleAndUnlocked();
  EXPECT_TRUE(session.s().Get<CommandButton>(button.button).Enabled());

  session.PlugBack();
  session.StartWatching();
  session.Press(button.button, button.later);
  EXPECT_EQ(session.Seen().boxes, clean.boxes);
  EXPECT_EQ(session.Seen().heard, clean.heard);
  EXPECT_EQ(session.Seen().mode, "0");
  session.ExpectIdleAndUnlocked();
}

std::string ButtonName(const ::testing::TestParamInfo<DeviceButton>& info) {
  const std::string model = info.param.model;
  return model.substr(0, model.find('.')) + "_" + info.param.button;
}

INSTANTIATE_TEST_SUITE_P(OneModelThatOffersIt, ReplugTest, ::testing::ValuesIn(kDeviceButtons), ButtonName);

// A loop running when the adapter is pulled out: when the device hears `unplugged_at` for the
// `occurrence`-th time. The boxes the user then gets, and the device's mode afterwards.
struct RunningLoop {
  DeviceButton start;
  LaterClick unplugged_at;
  std::vector<ShownBox> boxes;
  const char* mode;
};

void PrintTo(const RunningLoop& loop, std::ostream* out) { PrintTo(loop.start, out); }

const RunningLoop kRunningLoops[] = {
    // The I/O check left in I/O check mode, and the user told so.
    {{"QAE.def", "cmdMonitorON", nullptr, {{"cmdMonitorOFF", "I07", 2}}},
     {"", "I07", 2},
     {kCommunicationFailed, kMonitorModeFailed},
     "A"},
    {{"G2YV.def", "cmdMonitorON", nullptr, {{"cmdMonitorOFF", "I07", 2}}}, {"", "I07", 2}, {kCommunicationFailed}, "0"},
    // The threshold loop left in programming mode, and the user told so.
    {{"G2YPA5.def", "cmdThresholdStart", nullptr, {{"cmdThresholdStart", "I06", 3}}},
     {"", "I06", 2},
     {kCommunicationFailed, kMonitorModeFailed},
     "1"},
    {{"G8YM2.def", "cmdOut1SpanStart", nullptr, {{"cmdOut1SpanStart", "I20", 3}}},
     {"", "I20", 2},
     {kCommunicationFailed},
     "0"},
};

class LoopThroughReplugTest : public ::testing::TestWithParam<RunningLoop> {};

TEST_P(LoopThroughReplugTest, ALoopWhosePortClosesEndsSaysSoOnceAndTheNextStartRuns) {
  const RunningLoop& loop = GetParam();
  // A loop's second START writes what its first showed: the threshold.
  const Outcome clean = CleanPress(loop.start, 2);

  Session session(loop.start.model);
  if (loop.start.before) loop.start.before(session);
  session.StartWatching();
  session.later = {};
  session.program.line.SetAnswerFilter(
      [&session, &loop, arrivals = 0](const std::string& command, std::vector<devsim::TimedChunk> chunks) mutable {
        if (command == loop.unplugged_at.heard && ++arrivals == loop.unplugged_at.occurrence)
          session.port().HangUpAt(session.runtime().Now());
        return chunks;
      });
  // A user who gives up waiting stops the loop at last, which it must not need.
  bool stopped_by_the_user = false;
  session.runtime().At(session.runtime().Now() + 120'000, [&] {
    stopped_by_the_user = true;
    session.Click(loop.start.later.back().button);
  });
  session.Click(loop.start.button);

  EXPECT_FALSE(stopped_by_the_user);
  EXPECT_EQ(session.Seen().boxes, loop.boxes);
  EXPECT_EQ(session.Seen().mode, loop.mode);
  EXPECT_NE(session.s().Get<CommandButton>(loop.start.button).Caption(), "STOP");
  session.ExpectIdleAndUnlocked();

  // The adapter back, the next press runs without an UPLOAD.
  session.program.line.SetAnswerFilter([&session](const std::string& command, std::vector<devsim::TimedChunk> chunks) {
    session.ClickWhenHeard(command);
    return chunks;
  });
  session.StartWatching();
  session.Press(loop.start.button, loop.start.later);
  EXPECT_EQ(session.Seen().boxes, clean.boxes);
  EXPECT_EQ(session.Seen().heard, clean.heard);
  EXPECT_EQ(session.Seen().mode, "0");
  session.ExpectIdleAndUnlocked();
}

INSTANTIATE_TEST_SUITE_P(OneModelThatRunsIt, LoopThroughReplugTest, ::testing::ValuesIn(kRunningLoops),
                         [](const ::testing::TestParamInfo<RunningLoop>& info) {
                           return ButtonName({info.param.start, info.index});
                         });


// A held output whose adapter is pulled out: OFF says the port cannot be opened and keeps the output
// held, as the device still holds it; OFF after the replug releases it.
TEST(HeldOutputTest, OffWithTheAdapterOutKeepsTheOutputHeldAndOffAfterTheReplugReleasesIt) {
  Session session("QAE.def");
  session.TypeInto("03_set", "50");
  session.Click("cmdSet");
  ASSERT_TRUE(session.s().OutputHeld());
  const std::string held_mode = session.Seen().mode;
  ASSERT_NE(held_mode, "0");
  session.Unplug(true);
  session.StartWatching();

  session.Click("cmdStatusMonOFF");
  EXPECT_EQ(session.Seen().boxes, std::vector<ShownBox>{kPortNotOpened});
  EXPECT_TRUE(session.s().OutputHeld());
  EXPECT_TRUE(session.program.app.globals().CommBusy);
  EXPECT_TRUE(session.s().Get<CommandButton>("cmdStatusMonOFF").Enabled());
  EXPECT_EQ(session.Seen().mode, held_mode);

  session.PlugBack();
  session.StartWatching();
  session.Click("cmdStatusMonOFF");
  EXPECT_EQ(session.Seen().boxes, std::vector<ShownBox>{});
  EXPECT_EQ(session.Seen().heard, (std::vector<std::string>{"G01", "I01", "D0"}));
  EXPECT_EQ(session.Seen().mode, "0");
  EXPECT_FALSE(session.s().OutputHeld());
  session.ExpectIdleAndUnlocked();
}

}  // namespace replugged_adapter_test
}  // namespace virdal
