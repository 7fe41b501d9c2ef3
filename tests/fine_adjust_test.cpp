// The micro screen's fine zero and span adjustment: START re-reads the group's item, the presses
// are applied in the order pressed (each step followed by monitor mode), STOP ends the group.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "support/installed_program.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace fine_adjust_test {

using test_support::BoxOf;
using test_support::DeviceRow;
using test_support::ItemLine;
using test_support::MonitorFixture;
using test_support::Join;
using test_support::Transcript;

// The adjustment items; the first output's answer with their prefixes, as the installed models
// say.
ConfigScreen& StartMicro(MonitorFixture& f) {
  ItemLine zero = DeviceRow("19");
  zero.reply_prefix = "FINZER";
  ItemLine span = DeviceRow("20");
  span.reply_prefix = "FINSPN";
  // Only items 19 and 20 get a reply prefix. Items 44 and 45 stay as DeviceRow makes them, so the
  // cases below read values both with and without one.
  return f.StartMonitorModel(ScreenId::g8QyConfig, {zero, span, DeviceRow("44"), DeviceRow("45")}, {}, "G8YM2.def");
}

// Selects item 01 of group 01 and writes 0 to it, the monitor mode. A group's START sends it
// before the first read, and it follows each step, even a refused one.
const Transcript kModeWrite = {"G01", "I01", "D0"};

TEST(FineAdjustTest, PressesApplyInOrderWithinTheRangeThenStop) {
  struct Case {
    const char* name;
    const char* row;
    const char* item;
    const char* value;  // the device's value when the loop reads it
    std::vector<const char*> presses;
    Transcript after_read;  // what the presses send (every step, even a refused one, then monitor mode)
    const char* shown;
    std::function<void(MessageBoxHost&)> message = nullptr;
  };
  // The device holds an offset: a zero row shows it as it is, a span row adds 100. So 0.29 less
  // 0.01 is written as D0.28 and shown as 100.28. At 5, a further 0.01 would pass 105, so no value
  // is written, the range message appears and 105.00 stays. Reset writes D0.00 and, unlike a step,
  // sends no monitor-mode write after it.
  const Case cases[] = {
      {"span step", "Out1Span", "20", "0.29", {"M001"}, Join({{"G01", "I20", "D0.28"}, kModeWrite}), "100.28"},
      {"span beyond 105 refused", "Out1Span", "20", "5", {"P001"}, kModeWrite, "105.00",
       [](MessageBoxHost& host) { MsgSpanFineRange(host, "95", "105"); }},
      {"span reset", "Out2Span", "45", "0.5", {"Reset"}, {"G01", "I45", "D0.00"}, "100.00"},
      {"zero step to the end", "Out1Zero", "19", "4.99", {"P001"}, Join({{"G01", "I19", "D5"}, kModeWrite}), "5.00"},
      {"zero beyond 5 refused", "Out2Zero", "44", "-5", {"M001"}, kModeWrite, "-5.00",
       [](MessageBoxHost& host) { MsgZeroFineRange(host, "-5", "5"); }},
      {"three quick steps in order",
       "Out1Zero",
       "19",
       "0.25",
       {"P01", "P01", "P01"},
       Join({{"G01", "I19", "D0.35"}, kModeWrite, {"G01", "I19", "D0.45"}, kModeWrite, {"G01", "I19", "D0.55"},
               kModeWrite}),
       "0.55"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartMicro(f);
    // The value must be stored before START is clicked, because the loop works from what its first
    // read brings back.
    f.device->store().SetValue("01", test.item, test.value);
    const std::string row = std::string("cmd") + test.row;
    // The presses, then STOP, while the first pass reads: all are applied before the loop ends.
    f.When(std::string("I") + test.item, 1, [&] {
      for (const char* press : test.presses) screen.Get<CommandButton>(row + press).UserClick();
      // The button that started the group now stops it. This click comes after the presses and
      // while the first read is still under way, so the loop has to work off the waiting presses
      // before it ends.
      screen.Get<CommandButton>(row + "Start").UserClick();
    });

    MonitorFixture::Click(screen, row + "Start");

    // A single read is expected: with STOP already waiting, the loop makes no second pass. The
    // three quick steps therefore build on each other, 0.25 to 0.35, 0.45 and 0.55, without
    // reading the device again.
    EXPECT_EQ(f.Commands(), Join({kModeWrite, {"G01", std::string("I") + test.item, "D"}, test.after_read}));
    EXPECT_EQ(screen.Get<TextBox>("txt" + std::string(test.row)).Text(), test.shown);
    const std::vector<ShownBox> messages = test.message ? std::vector<ShownBox>{BoxOf(test.message)} : std::vector<ShownBox>{};
    EXPECT_EQ(f.headless.messages.Log(), messages);
    EXPECT_EQ(screen.Get<CommandButton>(row + "Start").Caption(), "START");
    EXPECT_FALSE(screen.Get<CommandButton>(row + "P001").Enabled());
    EXPECT_TRUE(screen.Get<CommandButton>("cmdMonitorON").Enabled());
    EXPECT_FALSE(f.app.globals().CommBusy);
  }
}

// The shipped micro models with their factory devices: a step pressed during the first read of
// each group, then STOP, on the device's own adjustment items; the span of a device as it leaves
// the factory is 100 %, its zero 0 %.
TEST(FineAdjustTest, AStepOnAShippedModelReachesTheDevice) {
  struct Case {
    const char* row;
    const char* item;
    const char* press;
    const char* written;
    const char* shown;
  };
  // The written value is again the offset: from the factory span of 100 %, M001 sends D-0.01 and
  // shows 99.99.
  const Case cases[] = {
      {"Out1Zero", "19", "P01", "D0.1", "0.10"},
      {"Out1Span", "20", "M001", "D-0.01", "99.99"},
      {"Out2Zero", "44", "M01", "D-0.1", "-0.10"},
      {"Out2Span", "45", "P001", "D0.01", "100.01"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.row);
    test_support::ServedProgram program;
    ConfigScreen& screen = program.Start("G8YM2.def");
    // Leaves only what the START click causes in the transcript, which is compared as a whole
    // below.
    program.line.ClearTranscript();
    const std::string row = std::string("cmd") + test.row;
    program.WhenHeard(std::string("I") + test.item, [&] {
      screen.Get<CommandButton>(row + test.press).UserClick();
      screen.Get<CommandButton>(row + "Start").UserClick();
    });

    MonitorFixture::Click(screen, row + "Start");

    const std::string select = std::string("I") + test.item;
    EXPECT_EQ(program.line.Transcript(), Join({kModeWrite, {"G01", select, "D"}, {"G01", select, test.written}, kModeWrite}));
    EXPECT_EQ(screen.Get<TextBox>("txt" + std::string(test.row)).Text(), test.shown);
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{});
    EXPECT_EQ(program.served->device().Mode(), "0");
    EXPECT_FALSE(program.app.globals().CommBusy);
  }
}

TEST(FineAdjustTest, WhileAGroupRunsTheOthersWaitAndAFailedStartLeavesItIdle) {
  MonitorFixture f;
  ConfigScreen& screen = StartMicro(f);
  bool others_locked = false;
  // The buttons' state is recorded in the middle of the exchange, the only time the lock can be
  // seen, and checked after the click returns. The STOP in the same callback is what lets that
  // click return.
  f.When("I19", 1, [&] {
    others_locked = !screen.Get<CommandButton>("cmdOut2SpanStart").Enabled() &&
                    !screen.Get<CommandButton>("cmdMonitorON").Enabled() &&
                    screen.Get<CommandButton>("cmdOut1ZeroP001").Enabled();
    screen.Get<CommandButton>("cmdOut1ZeroStart").UserClick();
  });
  MonitorFixture::Click(screen, "cmdOut1ZeroStart");
  EXPECT_TRUE(others_locked);
  EXPECT_TRUE(screen.Get<CommandButton>("cmdOut2SpanStart").Enabled());

  // Both logs are emptied so that the second half sees only the failed start.
  f.heard.clear();
  f.headless.messages.ClearLog();
  // Every D0 goes unanswered, so START repeats the whole mode write, selects included, four times
  // before it gives up with one message.
  f.line.InjectFault("D0", 0, devsim::Silence());
  MonitorFixture::Click(screen, "cmdOut1SpanStart");
  // This press comes after the failed start and must send nothing: the commands expected below are
  // the four mode writes alone.
  screen.Get<CommandButton>("cmdOut1SpanP001").UserClick();

  EXPECT_EQ(f.Commands(), test_support::Repeated(4, kModeWrite));
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgMonitorModeFailed)});
  EXPECT_EQ(screen.Get<CommandButton>("cmdOut1SpanStart").Caption(), "START");
  EXPECT_FALSE(screen.Get<CommandButton>("cmdOut1SpanP001").Enabled());
  EXPECT_FALSE(f.app.globals().CommBusy);
}

TEST(FineAdjustTest, AStepAfterAReadWithoutReplySendsNothing) {
  MonitorFixture f;
  ConfigScreen& screen = StartMicro(f);
  // The fault matches the bare read command "D" and not the "D0" of the mode write, so the group
  // starts normally and only its reads fail.
  f.line.InjectFault("D", 0, devsim::Silence());
  f.When("I19", 1, [&] {
    screen.Get<CommandButton>("cmdOut1ZeroP001").UserClick();
    screen.Get<CommandButton>("cmdOut1ZeroStart").UserClick();
  });

  MonitorFixture::Click(screen, "cmdOut1ZeroStart");

  // After four unanswered attempts there is no value to add the waiting step to. Neither an item
  // write nor the monitor-mode write that otherwise follows a step is sent, and the text box stays
  // empty.
  EXPECT_EQ(f.Commands(), Join({kModeWrite, test_support::Repeated(4, {"G01", "I19", "D"})}));
  EXPECT_EQ(screen.Get<TextBox>("txtOut1Zero").Text(), "");
}

}  // namespace fine_adjust_test
}  // namespace virdal
