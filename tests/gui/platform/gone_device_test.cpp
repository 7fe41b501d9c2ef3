// A test's device on COM1 goes away with its line while other tests run beside it: the terminal's
// number comes back at once, maybe for another test's device, and the program must not reach that
// one through COM1 (the two programs would share its line and take each other's replies).

#include <gtest/gtest.h>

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
  DeviceOnCom1 device("QHY.def");
  const std::string number = device.TerminalPath();
  device.GoAway();
  // Another device's terminal, as the next one made anywhere takes the lowest number free.
  PseudoTerminal other;
  if (other.path() != number) GTEST_SKIP() << "another process took the number at once";
  QtPlatform platform;
  AppGlobals globals;
  SerialLink link{platform.runtime, platform.port, globals};
  EXPECT_FALSE(platform.port.SetPortOpen(true));
  EXPECT_EQ(link.TransactCommand("G00\r"), "");
  EXPECT_EQ(other.ReadCommand(100), "") << "the other device heard the program";
}

}  // namespace gone_device_test
}  // namespace virdal
