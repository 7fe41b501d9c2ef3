// The rescue of the device when the process is ended under the program, where the device's port
// cannot be opened again (its adapter pulled, its line gone): the user learns the state the device
// may still be in, in the catalogue's words, on the error output.

#include "gui/end/device_rescue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/texts/end_texts.h"
#include "support/screen_on_device.h"

namespace virdal {
namespace device_rescue_test {

using test_support::ScreenOnDevice;

// What the error output receives while `action` runs.
std::string ErrorOutputOf(const std::function<void()>& action) {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return "";
  const int kept = ::dup(STDERR_FILENO);
  ::dup2(ends[1], STDERR_FILENO);
  action();
  ::dup2(kept, STDERR_FILENO);
  ::close(kept);
  ::close(ends[1]);
  std::string said;
  char chunk[1024];
  for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<std::size_t>(got));
  ::close(ends[0]);
  return said;
}

// An output held at 50 % (programming mode), or programming mode left by an operation cut short;
// then the port closed and the device gone with its line.
TEST(DeviceRescueTest, ADeviceOutOfReachIsSaidToBeLeftInItsState) {
  for (const LeftState left : {LeftState::kOutputHeld, LeftState::kProgrammingMode}) {
    SCOPED_TRACE(static_cast<int>(left));
    ScreenOnDevice f("QHY.def", {});
    if (left == LeftState::kOutputHeld) {
      EXPECT_EQ(f.HoldOutput("50"), "");
      ASSERT_TRUE(f.screen->OutputHeld());
    } else {
      f.app.globals().MonitorModeOwed = true;
    }
    f.app.port().SetPortOpen(false);
    f.device.GoAway();
    const std::string said = ErrorOutputOf([&f] { RescueDevice(f.app, UnaskedBecause::kEndedUnderIt, false); });
    // First, before what else the rescue says (the changes typed, not saved).
    EXPECT_TRUE(said.starts_with(DeviceNotReachedText("QHY", left) + "\n")) << said;
    EXPECT_FALSE(f.app.port().PortOpen());
  }
}

}  // namespace device_rescue_test
}  // namespace virdal
