// A close of the window while an adjustment loop runs: taken as STOP, the pass and the end steps run
// (the pulse screens' monitor mode again), then the save prompt; No ends the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace live_loop_exit_test {

using test_support::DeviceRow;
using test_support::ItemLine;
using test_support::MonitoredRow;
using test_support::MonitorFixture;
using test_support::Transcript;

TEST(LiveLoopExitTest, ACloseEndsThePassAndTheEndStepsThenAsksToSave) {
  struct Case {
    const char* name;
    ScreenId screen;
    const char* def_file;
    std::vector<ItemLine> rows;
    int box;  // the group's value box, shown and empty (no value typed), or -1
    const char* start;
    const char* close_at;
    Transcript tail;
  };
  const Case cases[] = {
      {"threshold", ScreenId::g2QyConfig_V4, "K4H.def",
       {MonitoredRow("09", 10, 4), MonitoredRow("06", 18, 18), DeviceRow("11")}, 10, "cmdThresholdStart", "I06",
       {"G01", "I06", "G01", "I01", "D0"}},
      {"fine adjustment", ScreenId::g8QyConfig, "G8YM2.def", {DeviceRow("19")}, -1, "cmdOut1ZeroStart", "I19",
       {"G01", "I19", "D"}},
      {"output trim", ScreenId::g2QyConfig_V2, "K2H.def",
       {{.item = "28_zero", .shown = "Y", .text_box = "13", .device_name = "Output Trim Value"}}, 13,
       "cmdOutZeroStart", "I28", {"G01", "I28", "D"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = f.StartMonitorModel(test.screen, test.rows, {}, test.def_file);
    if (test.box >= 0) {
      TextBox& box = screen.Get<TextBox>("Text", test.box);
      MonitorFixture::ShowInFrames(box);
      box.SetText("");
    }
    screen.DataModified = true;
    f.headless.messages.Answer(MsgAnswer::kNo);
    bool close_refused = false;
    f.When(test.close_at, 1, [&] { close_refused = !screen.Unload(); });

    EXPECT_THROW(MonitorFixture::Click(screen, test.start), ProgramEnd);

    EXPECT_TRUE(close_refused);
    const Transcript commands = f.Commands();
    ASSERT_GE(commands.size(), test.tail.size());
    EXPECT_EQ(Transcript(commands.end() - test.tail.size(), commands.end()), test.tail);
    EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::SavePromptBox()});
  }
}

}  // namespace live_loop_exit_test
}  // namespace virdal
