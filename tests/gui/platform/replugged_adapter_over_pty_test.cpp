// The real program, over its Qt serial port, on a device whose adapter is pulled out and plugged back:
// the device path (a link to a pseudo-terminal) goes away with the line and comes back as a new
// terminal. The I/O check's monitoring runs through the unplug, ends and says so; ON while the adapter
// is out says the port cannot be opened; ON after the replug runs without an UPLOAD. Every wait is
// for an event (a command heard, a click returning), never for a time.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/application.h"
#include "gui/platform/qt_platform.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "support/pluggable_device.h"
#include "support/pseudo_terminal.h"
#include "support/real_time.h"
#include "support/started_on_model.h"
#include "tests/support/line_boxes.h"

namespace virdal {
namespace replugged_adapter_over_pty_test {

using test_support::PluggableDevice;
using test_support::ScopedEnv;

using test_support::kCommunicationFailed;
using test_support::kMonitorModeFailed;
using test_support::kPortNotOpened;

// The program on the Qt runtime and its real serial port, COM1 the device path of the model's
// device; OK boxes are answered and logged.
struct ProgramOnPluggableDevice {
  QTemporaryDir scratch;
  std::string path = scratch.filePath("ttyUSB0").toStdString();
  ScopedEnv com1{"VIRDAL_COM1", path};
  PluggableDevice device;
  QtPlatform qt;
  ScriptedMessageBoxes boxes;
  Platform platform{qt.runtime, boxes, qt.files, qt.port};
  Application app{platform, VIRDAL_BUILD_DIR};
  ConfigScreen* screen = nullptr;

  explicit ProgramOnPluggableDevice(const std::string& def_file) : device(def_file, path) {
    boxes.AcceptOkBoxes(true);
    screen = &test_support::StartedOnModel(app, def_file);
  }

  void ClickOff() { screen->Get<CommandButton>("cmdMonitorOFF").UserClick(); }

  // The I/O check's ON; the user presses OFF once the device has heard the last monitored item's
  // read twice, or the adapter is pulled out then. A monitor that still runs after the hang guard is
  // stopped by the user at last, which the test counts as a failure.
  void MonitorUntilSecondRead(bool unplug) {
    ShowTabOf(screen->Get<CommandButton>("cmdMonitorON"));
    int reads = 0;
    device.OnHeard = [this, unplug, &reads](const std::string& command) {
      if (command != "I07" || ++reads != 2) return;
      if (unplug) device.Unplug();
      else qt.runtime.ScheduleAt(qt.runtime.Now(), [this] { ClickOff(); });
    };
    boxes.ClearLog();
    device.ClearTranscript();
    bool given_up = false;
    const auto guard = qt.runtime.ScheduleAt(qt.runtime.Now() + test_support::kHangGuardMs, [this, &given_up] {
      given_up = true;
      ClickOff();
    });
    screen->Get<CommandButton>("cmdMonitorON").UserClick();
    qt.runtime.Cancel(guard);
    device.OnHeard = nullptr;
    EXPECT_FALSE(given_up) << "the monitor did not end by itself";
  }

  static void ShowTabOf(const Control& control) {
    for (const Control* at = &control; at; at = at->Container())
      if (at->Container() && at->Container()->Kind() == ControlKind::TabControl)
        static_cast<TabControl*>(at->Container())->SetTab(at->TabPage());
  }

  void ExpectIdleAndUnlocked() {
    EXPECT_FALSE(app.globals().CommBusy);
    EXPECT_EQ(app.link().OpenOperations(), 0);
    EXPECT_TRUE(screen->Get<CommandButton>("cmdUpload").Enabled());
    EXPECT_TRUE(screen->Get<CommandButton>("cmdMonitorON").Enabled());
  }
};

struct IoCheckCase {
  const char* model;
  // What the user is told when the adapter is pulled out under the monitor, and the device's mode.
  std::vector<ShownBox> unplugged;
  const char* mode_left;
};

void PrintTo(const IoCheckCase& c, std::ostream* out) { *out << c.model; }

class ReplugOverPtyTest : public testing::TestWithParam<IoCheckCase> {};

TEST_P(ReplugOverPtyTest, TheIoCheckRunsThroughAnUnplugAndWorksAgainAfterTheReplug) {
  ProgramOnPluggableDevice program(GetParam().model);
  ASSERT_NE(program.screen, nullptr);

  program.MonitorUntilSecondRead(true);
  EXPECT_EQ(program.boxes.Log(), GetParam().unplugged);
  EXPECT_FALSE(program.app.port().PortOpen());
  EXPECT_EQ(program.device.device().Mode(), std::string(GetParam().mode_left));
  program.ExpectIdleAndUnlocked();

  program.MonitorUntilSecondRead(false);
  EXPECT_EQ(program.boxes.Log(), std::vector<ShownBox>{kPortNotOpened});
  EXPECT_TRUE(program.device.Transcript().empty());
  program.ExpectIdleAndUnlocked();

  program.device.Plug();
  program.MonitorUntilSecondRead(false);
  EXPECT_EQ(program.boxes.Log(), std::vector<ShownBox>{});
  const std::vector<std::string>& heard = program.device.Transcript();
  ASSERT_GE(heard.size(), 3U);
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3), (std::vector<std::string>{"G01", "I01", "D0"}));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "I07"), 2);
  EXPECT_EQ(program.device.device().Mode(), "0");
  EXPECT_TRUE(program.app.port().PortOpen());
  program.ExpectIdleAndUnlocked();
}

INSTANTIATE_TEST_SUITE_P(
    IoCheckModels, ReplugOverPtyTest,
    testing::Values(
        // The universal input's I/O check mode stays on the device, and the user is told.
        IoCheckCase{"QAE.def", {kCommunicationFailed, kMonitorModeFailed}, "A"},
        IoCheckCase{"G2YV.def", {kCommunicationFailed}, "0"}),
    [](const testing::TestParamInfo<IoCheckCase>& info) {
      const std::string model = info.param.model;
      return model.substr(0, model.find('.'));
    });

}  // namespace replugged_adapter_over_pty_test
}  // namespace virdal
