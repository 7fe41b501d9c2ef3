// The trigger threshold of the pulse inputs: START writes the box's value, each pass reads the
// threshold and the measured frequency, the last step pressed is applied at the next pass, STOP
// ends the loop after its pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace threshold_adjust_test {

using test_support::BoxOf;
using test_support::DeviceRow;
using test_support::MonitoredRow;
using test_support::MonitorFixture;
using test_support::Transcript;

// Called from the When callbacks, so the click lands while the outer MonitorFixture::Click on
// START is still running the loop. The same button is START when idle and STOP while the loop
// runs, so every test here schedules a second press of cmdThresholdStart; without it nothing would
// end the loop.
void Press(ConfigScreen& screen, const std::string& button) { screen.Get<CommandButton>(button).UserClick(); }

// The pulse screen's threshold (box 10) and measured frequency items.
ConfigScreen& StartPulse(MonitorFixture& f) {
  // Item 09 is written and read through box 10 and item 06 is the frequency that each pass reads
  // last. Item 11 gets a row because START reads it before it writes the threshold.
  ConfigScreen& screen = f.StartMonitorModel(
      ScreenId::g2QyConfig_V4, {MonitoredRow("09", 10, 4), MonitoredRow("06", 18, 18), DeviceRow("11")}, {}, "K4H.def");
  MonitorFixture::ShowInFrames(screen.Get<TextBox>("Text", 10));
  return screen;
}

// The presses come at the reads of I06, the last command of a pass, so each one is taken up
// between that pass and the next. From 3.9, +0.1 gives 4.0, sent as "D4" because the trailing zero
// is dropped; +0.01 would then give 4.01, above the limit of 4, so it is refused with a message
// and no D command.
TEST(ThresholdAdjustTest, StepsApplyAtTheNextPassWithinTheRangeUntilStop) {
  MonitorFixture f;
  ConfigScreen& screen = StartPulse(f);
  TextBox& box = screen.Get<TextBox>("Text", 10);
  box.SetText("3.9");
  f.When("I06", 1, [&] { Press(screen, "cmdThresholdP01"); });
  f.When("I06", 2, [&] { Press(screen, "cmdThresholdP001"); });
  f.When("I06", 3, [&] { Press(screen, "cmdThresholdStart"); });

  MonitorFixture::Click(screen, "cmdThresholdStart");

  // A step reads I09 for the present value, then selects I09 again to write the sum. The refused
  // +0.01 shows only the first half of that, and the loop goes on to pass 3 regardless. The final
  // D0 to item 01 undoes the D1 that START sent.
  EXPECT_EQ(f.Commands(), (Transcript{"G01", "I01", "D1",  "G01", "I11", "G01", "I09", "D3.9",  // START
                                      "G01", "I09", "G01", "I06",                              // pass 1
                                      "G01", "I09", "G01", "I09", "D4",                        // +0.1
                                      "G01", "I09", "G01", "I06",                              // pass 2
                                      "G01", "I09",                                            // +0.01
                                      "G01", "I09", "G01", "I06",                              // pass 3
                                      "G01", "I01", "D0"}));
  EXPECT_EQ(f.headless.messages.Log(),
            std::vector<ShownBox>{BoxOf([](MessageBoxHost& host) { MsgThresholdRange(host, "-2", "4"); })});
  // The box still holds the last accepted value, not the refused 4.01.
  EXPECT_EQ(box.Text(), "4");
  EXPECT_EQ(box.BackColor(), SysColor::kInfoBackground);
  EXPECT_EQ(screen.Get<CommandButton>("cmdThresholdStart").Caption(), "START");
  // The step buttons are usable only while the loop runs, so they must be off again after STOP.
  EXPECT_FALSE(screen.Get<CommandButton>("cmdThresholdP01").Enabled());
  EXPECT_FALSE(f.app.globals().CommBusy);
  // The bound n + 1 < size() keeps heard[n + 1] valid and, unlike size() - 1, does not wrap around
  // when nothing was heard.
  for (std::size_t n = 0; n + 1 < f.heard.size(); ++n)
    if (f.heard[n].command == "I06") {
      // The loop pauses at least 500 on the fixture's clock after reading the frequency, whether a
      // step, another pass or the closing D0 comes next.
      EXPECT_GE(f.heard[n + 1].at - f.heard[n].at, 500);
    }
}

// STOP while START is still setting the device up: the loop ends without a pass and the screen
// shows it stopped, so the button offers START again.
TEST(ThresholdAdjustTest, AStopWhileStartingLeavesTheLoopStopped) {
  MonitorFixture f;
  ConfigScreen& screen = StartPulse(f);
  screen.Get<TextBox>("Text", 10).SetText("3.9");
  // I01 is the first item START selects, so this press arrives before the threshold is written and
  // before any pass has begun.
  f.When("I01", 1, [&] { Press(screen, "cmdThresholdStart"); });

  MonitorFixture::Click(screen, "cmdThresholdStart");

  const Transcript commands = f.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "I06"), 0);
  EXPECT_EQ(screen.Get<CommandButton>("cmdThresholdStart").Caption(), "START");
  EXPECT_FALSE(screen.Get<CommandButton>("cmdThresholdP01").Enabled());
  // The running flag is checked besides the caption, since the two could disagree if the stop came
  // before the loop proper.
  EXPECT_FALSE(screen.LiveLoops["cmdThresholdStart"].running);
  EXPECT_FALSE(f.app.globals().CommBusy);
}

// The device's value of item 33 picks the row of $I33 by its code: "0" selects the first row,
// whose third and fourth fields 0.0 and 2.5 become the caption. The second row would give 0.5 and
// 3.0, so a wrong pick shows.
TEST(ThresholdAdjustTest, TheFrequencyScreenShowsTheRangeTheDeviceNames) {
  MonitorFixture f;
  ConfigScreen& screen = f.StartMonitorModel(
      ScreenId::g2QyConfig_V2,
      {MonitoredRow("30", 6, 4), MonitoredRow("06", 20, 20), DeviceRow("03"), DeviceRow("33")},
      {"$I33", "0,a,0.0,2.5", "1,b,0.5,3.0"}, "K2H.def");
  f.device->store().SetValue("01", "33", "0");
  MonitorFixture::ShowInFrames(screen.Get<TextBox>("Text", 6));
  f.When("I06", 1, [&] { Press(screen, "cmdThresholdStart"); });

  MonitorFixture::Click(screen, "cmdThresholdStart");

  EXPECT_EQ(screen.Get<Label>("lblThreshold").Caption(), "0.0V <= X <= 2.5V");
  const Transcript items = f.ItemCommands();
  ASSERT_FALSE(items.empty());
  // This screen begins with item 22, where the pulse screen begins with item 01.
  EXPECT_EQ(items.front(), "I22");
  EXPECT_EQ(f.device->Mode(), "0");
}

// In the first case +1 and then -0.01 are pressed in one pass: only 3.9 - 0.01 = 3.89 is sent.
// Adding both would give 4.89, out of range. In the second case the step has no value to add to,
// so it sends no D command, and the loop still makes its second pass.
TEST(ThresholdAdjustTest, OnlyTheLastPressCountsAndAStepWithoutAKnownValueIsTold) {
  struct Case {
    const char* name;
    std::vector<const char*> presses;  // during the first pass
    std::function<void(MonitorFixture&)> device;
    Transcript second_pass_step;  // what the step sends before the second pass's read
    std::vector<ShownBox> messages;
  };
  const auto refused_read = [](MonitorFixture& f) { f.device->AnswerInstead("I09", 0, "CNG"); };
  const Case cases[] = {
      {"two presses: the second", {"cmdThresholdP1", "cmdThresholdM001"}, nullptr,
       {"G01", "I09", "G01", "I09", "D3.89"}, {}},
      {"a refused read of the present value", {"cmdThresholdP01"}, refused_read, {"G01", "I09"}, {BoxOf(MsgCommError)}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartPulse(f);
    screen.Get<TextBox>("Text", 10).SetText("3.9");
    // The refusal is armed here, not before START, so that the I09 commands of START and the first
    // pass are answered normally and the step's read meets it.
    f.When("I06", 1, [&] {
      for (const char* press : test.presses) Press(screen, press);
      if (test.device) test.device(f);
    });
    f.When("I06", 2, [&] { Press(screen, "cmdThresholdStart"); });

    MonitorFixture::Click(screen, "cmdThresholdStart");

    const Transcript& step = test.second_pass_step;
    // START and the first pass are the same in both cases; the case's own step follows, then the
    // second pass and the stop.
    Transcript expected = {"G01", "I01", "D1", "G01", "I11", "G01", "I09", "D3.9", "G01", "I09", "G01", "I06"};
    for (const Transcript& part : {step, Transcript{"G01", "I09", "G01", "I06", "G01", "I01", "D0"}})
      expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(f.Commands(), expected);
    EXPECT_EQ(f.headless.messages.Log(), test.messages);
  }
}

// The device names code 7 while the table has only code 0, so no limits are known. Neither START
// nor the step may write an unchecked value, yet the loop keeps running until STOP.
TEST(ThresholdAdjustTest, ARangeRowTheTableLacksStopsStartAndTheStepAndKeepsTheCaption) {
  MonitorFixture f;
  ConfigScreen& screen = f.StartMonitorModel(
      ScreenId::g2QyConfig_V2, {MonitoredRow("30", 6, 4), MonitoredRow("06", 20, 20), DeviceRow("03"), DeviceRow("33")},
      {"$I33", "0,a,0.0,2.5"}, "K2H.def");
  MonitorFixture::ShowInFrames(screen.Get<TextBox>("Text", 6));
  screen.Get<TextBox>("Text", 6).SetText("1");
  f.device->store().SetValue("01", "33", "7");
  f.When("I06", 1, [&] { Press(screen, "cmdThresholdP01"); });
  f.When("I06", 2, [&] { Press(screen, "cmdThresholdStart"); });

  MonitorFixture::Click(screen, "cmdThresholdStart");

  EXPECT_EQ(screen.Get<Label>("lblThreshold").Caption(), "-2.0V <= X <= 4.0V ");
  const Transcript commands = f.Commands();
  // D0 is left out because it also serves as the mode command at the end. The box holds 1, so a
  // write by START would be "D1" and would be counted.
  const auto value_write = [](const std::string& command) {
    return command.size() > 1 && command[0] == 'D' && command != "D0";
  };
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(), value_write), 0)
      << "neither the box's value nor the step is written";
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(MsgCommError), BoxOf(MsgCommError)}))
      << "and the user is told at START and at the step";
}

}  // namespace threshold_adjust_test
}  // namespace virdal
