#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <future>
#include <thread>
#include <tuple>
#include <vector>

#include "common/app_globals.h"
#include "common/link/serial_link.h"
#include "gui/platform/qt_platform.h"
#include "support/pseudo_terminal.h"
#include "support/real_time.h"

namespace virdal {
namespace qt_serial_port_test {

using test_support::kFewWakes;
using test_support::PseudoTerminal;
using test_support::ScopedEnv;
using test_support::WakeCounter;

// The real port on COM1, which the environment points at the terminal side of a pty pair; the
// test plays the device on the controller side.
struct PortFixture {
  PseudoTerminal pty;
  ScopedEnv com1{"VIRDAL_COM1", pty.path()};
  QtPlatform platform;
  AppGlobals globals;
  SerialLink link{platform.runtime, platform.port, globals};

  explicit PortFixture(const std::string& settings = "1200,n,8,1") {
    platform.port.SetSettings(settings);
    platform.port.SetPortOpen(true);
    platform.port.SetRThreshold(1);
  }
  termios Line() const {
    termios line{};
    tcgetattr(pty.controller(), &line);
    return line;
  }
};

// A pseudo-terminal keeps the speed and stop bits it is given (it always has 8 bits, no parity).
TEST(QtSerialPortTest, LineSettingsReachTheTerminal) {
  struct Case {
    std::string settings;
    speed_t speed;
    bool two_stops;
  };
  for (const auto& c : std::vector<Case>{{"1200,n,8,1", B1200, false}, {"9600,n,8,2", B9600, true},
                                         {"38400,n,8,1", B38400, false}}) {
    PortFixture f(c.settings);
    ASSERT_TRUE(f.platform.port.PortOpen()) << c.settings;
    const termios line = f.Line();
    EXPECT_EQ(cfgetospeed(&line), c.speed) << c.settings;
    EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.two_stops) << c.settings;
  }
  PortFixture f;
  EXPECT_FALSE(f.platform.port.SetSettings("1200,x,8,1"));
  EXPECT_EQ(f.platform.port.Settings(), "1200,n,8,1");
  // Settings change on an open port at once.
  EXPECT_TRUE(f.platform.port.SetSettings("9600,n,8,1"));
  const termios line = f.Line();
  EXPECT_EQ(cfgetospeed(&line), B9600);
}

TEST(QtSerialPortTest, ACommandGetsItsReplyInChunks) {
  PortFixture f;
  auto device = std::async(std::launch::async, [&] {
    const std::string heard = f.pty.ReadCommand();
    f.pty.Write("CO");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    f.pty.Write("K\r");
    return heard;
  });
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "COK");
  EXPECT_EQ(device.get(), "G00\r");
  EXPECT_EQ(f.platform.port.RThreshold(), 1);
}

// While the program waits for a reply the terminal hands it over whole, up to its CR, with no
// editing character, so every byte arrives as the device sent it; between exchanges every byte
// reaches the program as it comes. (How much this saves is a figure of scripts/bench.)
TEST(QtSerialPortTest, AReplyIsHandedOverWholeAndUnchangedAndEachByteBetweenExchanges) {
  PortFixture f;
  // Bytes a terminal could take for erase, kill, end of file, word erase, reprint and literal
  // next, a backslash, and a line feed inside the reply.
  const std::string reply = "D\x7f\x15\x04\x17\x12\x16\\ 1\n2";
  auto device = std::async(std::launch::async, [&] {
    const std::string heard = f.pty.ReadCommand();
    const termios line = f.Line();
    f.pty.Write(reply + "\r");
    return std::tuple(heard, (line.c_lflag & ICANON) != 0, line.c_cc[VEOL]);
  });
  EXPECT_EQ(f.link.TransactCommand("G00\r"), reply);
  const auto [heard, whole_lines, line_end] = device.get();
  EXPECT_EQ(heard, "G00\r");
  EXPECT_TRUE(whole_lines);
  EXPECT_EQ(line_end, '\r');
  EXPECT_EQ(f.Line().c_lflag & ICANON, 0u);

  int events = 0;
  f.platform.port.OnComm = [&] { ++events; };
  f.pty.Write("X");
  while (events == 0) f.platform.runtime.DoEvents();
  EXPECT_EQ(f.platform.port.InBufferCount(), 1);
}

// Lets the program's loop run for a while, so that what the device wrote has reached the port.
void RunFor(QtPlatform& platform, int ms) {
  bool done = false;
  platform.runtime.ScheduleAt(platform.runtime.Now() + ms, [&] { done = true; });
  while (!done) platform.runtime.DoEvents();
}

// A device operation keeps the terminal reading whole replies from one exchange to the next. A late
// reply that arrives between them, and bytes that no line end completed, never reach the next
// exchange; dropping late replies hands over every byte again, and so does the end of the operation.
TEST(QtSerialPortTest, AnOperationKeepsReadingWholeRepliesAndLateBytesNeverReachTheNextExchange) {
  PortFixture f;
  auto device = std::async(std::launch::async, [&] {
    const std::string first = f.pty.ReadCommand();
    f.pty.Write("A1\r");
    const std::string second = f.pty.ReadCommand();
    f.pty.Write("B2\r");
    return std::tuple(first, second);
  });
  {
    const SerialLink::OperationScope operation(f.link);
    EXPECT_EQ(f.link.TransactCommand("G00\r"), "A1");
    EXPECT_NE(f.Line().c_lflag & ICANON, 0u);
    f.pty.Write("OLD\rLA");
    RunFor(f.platform, 100);
    EXPECT_EQ(f.link.TransactCommand("G01\r"), "B2");
    EXPECT_NE(f.Line().c_lflag & ICANON, 0u);
    f.link.DropLateReplies();
    EXPECT_EQ(f.Line().c_lflag & ICANON, 0u);
  }
  EXPECT_EQ(device.get(), std::tuple(std::string("G00\r"), std::string("G01\r")));
  EXPECT_EQ(f.Line().c_lflag & ICANON, 0u);
}

// A command goes to the terminal at once where it can; what the terminal cannot take at once still
// follows, in order.
TEST(QtSerialPortTest, ACommandLargerThanTheTerminalTakesAtOnceArrivesWhole) {
  PortFixture f("38400,n,8,1");
  const std::string command = std::string(200000, 'A') + "\r";
  auto device = std::async(std::launch::async, [&] {
    const std::string heard = f.pty.ReadCommand();
    f.pty.Write("OK\r");
    return heard;
  });
  EXPECT_EQ(f.link.TransactCommand(command), "OK");
  EXPECT_EQ(device.get(), command);
}

TEST(QtSerialPortTest, ASilentPeerGivesTheEmptyReplyAfterTheTimeOutWithoutSpinning) {
  PortFixture f;
  const auto started = f.platform.runtime.Now();
  const WakeCounter dispatch;
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "");
  EXPECT_GE(f.platform.runtime.Now() - started, 3000);
  EXPECT_LE(dispatch.wakes(), kFewWakes);
  EXPECT_EQ(f.pty.ReadCommand(100), "G00\r");
}

// The outcome shows that the hang-up ended the exchange, not its time-out: the port has closed
// itself, and the program woke only a few times however often the line reported its failure.
TEST(QtSerialPortTest, APeerThatGoesAwayMidExchangeEndsItAtOnceAndClosesThePort) {
  PortFixture f;
  auto device = std::async(std::launch::async, [&] {
    const std::string heard = f.pty.ReadCommand();
    f.pty.Write("CO");
    f.pty.HangUp();
    return heard;
  });
  const WakeCounter dispatch;
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "");
  EXPECT_EQ(device.get(), "G00\r");
  EXPECT_FALSE(f.platform.port.PortOpen());
  EXPECT_LE(dispatch.wakes(), kFewWakes);
  EXPECT_EQ(f.platform.port.RThreshold(), 1);
}

TEST(QtSerialPortTest, BytesBetweenExchangesRaiseOnComm) {
  PortFixture f;
  int events = 0;
  f.platform.port.OnComm = [&] { ++events; };
  f.pty.Write("X");
  while (events == 0) f.platform.runtime.DoEvents();
  EXPECT_EQ(f.platform.port.CommEvent(), SerialPort::kEventReceive);
  EXPECT_EQ(f.platform.port.InBufferCount(), 1);
}

TEST(QtSerialPortTest, AMissingDeviceStaysClosedAndExchangesFailAtOnce) {
  ScopedEnv com3("VIRDAL_COM3", "/nonexistent/tty");
  QtPlatform platform;
  AppGlobals globals;
  SerialLink link{platform.runtime, platform.port, globals};
  ASSERT_TRUE(platform.port.SetCommPort(3));
  EXPECT_FALSE(platform.port.SetPortOpen(true));
  EXPECT_FALSE(platform.port.PortOpen());
  const auto started = platform.runtime.Now();
  const WakeCounter dispatch;
  EXPECT_EQ(link.TransactCommand("G00\r"), "");
  // The exchange never waits, so it ends well before a reply's time-out.
  EXPECT_EQ(dispatch.wakes(), 0);
  EXPECT_LT(platform.runtime.Now() - started, 3000);
}

}  // namespace qt_serial_port_test
}  // namespace virdal
