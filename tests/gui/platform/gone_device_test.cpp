// A test's device on COM1 goes away with its line while other tests run beside it: the terminal's
// number comes back at once, maybe for another test's device, and the program must not reach that
// one through COM1 (the two programs would share its line and take each other's replies).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app_globals.h"
#include "common/link/serial_link.h"
#include "gui/platform/qt_platform.h"
#include "support/device_on_com1.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace gone_device_test {

using test_support::DeviceOnCom1;
using test_support::PseudoTerminal;

TEST(GoneDeviceTest, TheTerminalThatTakesItsNumberIsOutOfTheProgramsReach) {
  // Another device's terminal, as the next one made anywhere takes the lowest number free. On a busy
  // machine another process may take the number first: the device then goes away again, until the
  // next terminal made here takes it.
  constexpr int kAttempts = 50;
  std::unique_ptr<DeviceOnCom1> device;
  std::unique_ptr<PseudoTerminal> other;
  for (int attempt = 0; attempt < kAttempts && !other; ++attempt) {
    // The gone device's COM1 is given back before the next one names its own.
    device.reset();
    device = std::make_unique<DeviceOnCom1>("QHY.def");
    const std::string number = device->TerminalPath();
    device->GoAway();
    auto next = std::make_unique<PseudoTerminal>();
    if (next->path() == number) other = std::move(next);
  }
  if (!other) GTEST_SKIP() << "other processes took the number at once " << kAttempts << " times";
  QtPlatform platform;
  AppGlobals globals;
  SerialLink link{platform.runtime, platform.port, globals};
  EXPECT_FALSE(platform.port.SetPortOpen(true));
  EXPECT_EQ(link.TransactCommand("G00\r"), "");
  EXPECT_EQ(other->ReadCommand(100), "") << "the other device heard the program";
}

}  // namespace gone_device_test
}  // namespace virdal
