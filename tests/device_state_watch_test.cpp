// The application's device watch hears every change of what the device would be left holding,
// before the write that takes the device there goes out and once the write that brings it back has
// been answered: a DOWNLOAD's programming mode and its monitor mode at the end, an output held by
// the output simulation and released by OFF, the I/O check mode of a monitor loop. Shipped models
// of each dialect against their simulated devices.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/device_state_watch.h"
#include "monitor/item_blink.h"
#include "monitor/output_simulation_profile.h"
#include "support/factory_run.h"
#include "support/files_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace device_state_watch_test {

using test_support::BoxOf;
using test_support::FactoryRun;
using test_support::ItemWrite;
using test_support::Transcript;

// What the watch heard: the state then, and how many commands the device had heard by then.
struct Heard {
  ScreenId screen;
  bool owed;
  bool held;
  std::size_t commands;
};

struct HeardStates : DeviceStateWatch {
  explicit HeardStates(FactoryRun& watched) : run(watched) { run.app.WatchDeviceState(this); }
  ~HeardStates() override { run.app.WatchDeviceState(nullptr); }
  HeardStates(const HeardStates&) = delete;
  HeardStates& operator=(const HeardStates&) = delete;

  void DeviceStateChanged(ScreenId screen) override {
    heard.push_back({screen, run.app.globals().MonitorModeOwed, run.screen->OutputHeld(), run.line.Transcript().size()});
  }

  FactoryRun& run;
  std::vector<Heard> heard;
};

// Whether the commands the device heard from `at` on begin with `part`.
bool HeardFrom(const Transcript& transcript, std::size_t at, const Transcript& part) {
  return transcript.size() >= at + part.size() && std::equal(part.begin(), part.end(), transcript.begin() + at);
}

bool EndsWith(const Transcript& transcript, const Transcript& tail) {
  return transcript.size() >= tail.size() && std::equal(tail.begin(), tail.end(), transcript.end() - tail.size());
}

// QHY speaks with reply codes, G8YT2 with text prompts.
const char* const kModels[] = {"QHY.def", "G8YT2.def"};

// Whether the watch heard the state `owed` with the device at `commands` commands.
bool HeardAt(const std::vector<Heard>& heard, bool owed, std::size_t commands) {
  return std::any_of(heard.begin(), heard.end(),
                     [&](const Heard& each) { return each.owed == owed && each.commands == commands; });
}

// Every programming-mode write of the DOWNLOAD is heard before it goes out, every monitor-mode
// write once it has been answered; the last word is monitor mode.
TEST(DeviceStateWatchTest, ADownloadIsHeardBeforeEachProgrammingModeAndAfterEachMonitorMode) {
  for (const char* model : kModels) {
    SCOPED_TRACE(model);
    FactoryRun run(model);
    HeardStates watch(run);
    ASSERT_EQ(test_support::Last(run.Press("cmdDownload")), BoxOf(MsgDownloadComplete));
    const Transcript& transcript = run.line.Transcript();

    int mode_writes = 0;
    for (std::size_t at = 0; at < transcript.size(); ++at) {
      if (HeardFrom(transcript, at, ItemWrite("01", "01", "1"))) {
        ++mode_writes;
        EXPECT_TRUE(HeardAt(watch.heard, true, at)) << "told before command " << at;
      }
      if (HeardFrom(transcript, at, ItemWrite("01", "01", "0"))) {
        ++mode_writes;
        EXPECT_TRUE(HeardAt(watch.heard, false, at + 3)) << "told after command " << at + 2;
      }
    }
    EXPECT_GE(mode_writes, 2);
    ASSERT_FALSE(watch.heard.empty());
    EXPECT_FALSE(watch.heard.back().owed);
    EXPECT_EQ(watch.heard.front().screen, run.screen->id());
  }
}

TEST(DeviceStateWatchTest, AnOutputHeldIsHeardUntilOffHasPutTheDeviceBackInMonitorMode) {
  for (const char* model : kModels) {
    SCOPED_TRACE(model);
    FactoryRun run(model);
    HeardStates watch(run);
    TextBox* set_box = ItemBox(*run.screen, "01", OutputSimulationProfileOf(run.screen->id()).set_code);
    ASSERT_NE(set_box, nullptr);
    test_support::ChooseTabOf(*set_box);
    set_box->SetText("50", Cause::User);
    EXPECT_EQ(run.Press("cmdSet"), std::vector<ShownBox>{});
    ASSERT_TRUE(run.screen->OutputHeld());
    const Transcript held = run.line.Transcript();

    ASSERT_FALSE(watch.heard.empty());
    EXPECT_TRUE(watch.heard.front().owed);
    EXPECT_TRUE(HeardFrom(held, watch.heard.front().commands, ItemWrite("01", "01", "1")));
    EXPECT_TRUE(watch.heard.back().owed);
    EXPECT_TRUE(watch.heard.back().held);
    EXPECT_EQ(watch.heard.back().commands, held.size());

    watch.heard.clear();
    EXPECT_EQ(run.Press("cmdStatusMonOFF"), std::vector<ShownBox>{});
    ASSERT_FALSE(watch.heard.empty());
    EXPECT_FALSE(watch.heard.back().owed);
    EXPECT_FALSE(watch.heard.back().held);
    EXPECT_EQ(run.line.Transcript(), ItemWrite("01", "01", "0"));
    for (const Heard& heard : watch.heard) EXPECT_EQ(heard.commands, run.line.Transcript().size());
  }
}

// The universal-input device's monitor runs in its I/O check mode, out of monitor mode until OFF.
TEST(DeviceStateWatchTest, AMonitorLoopsIoCheckModeIsHeardBeforeItGoesOut) {
  FactoryRun run("QAE.def");
  HeardStates watch(run);
  run.headless.runtime.At(run.headless.runtime.Now() + 10'000,
                          [&run] { run.screen->Get<CommandButton>("cmdMonitorOFF").UserClick(); });
  run.Press("cmdMonitorON");
  const Transcript& transcript = run.line.Transcript();

  const auto io_check = std::find_if(watch.heard.begin(), watch.heard.end(), [](const Heard& heard) { return heard.owed; });
  ASSERT_NE(io_check, watch.heard.end());
  EXPECT_TRUE(HeardFrom(transcript, io_check->commands, ItemWrite("01", "01", "A")));
  EXPECT_FALSE(watch.heard.back().owed);
  EXPECT_TRUE(EndsWith(transcript, ItemWrite("01", "01", "0")));
  EXPECT_EQ(watch.heard.back().commands, transcript.size());
}

}  // namespace device_state_watch_test
}  // namespace virdal
