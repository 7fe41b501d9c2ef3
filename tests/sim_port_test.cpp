/*
 * Exercises the simulated serial port on the virtual clock of HeadlessPlatform. Deliveries and
 * line events are scheduled first and take place when RunUntil moves the time forward, so the
 * handlers must be set before it runs. The tests then compare the events raised, the bytes
 * buffered or read, and the port's history.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace virdal {
namespace sim_port_test {

TEST(SimPortTest, ChunksDueTogetherArriveAsOneAndRaiseOneEvent) {
  HeadlessPlatform p;
  SimPort& port = p.port;
  ASSERT_TRUE(port.SetPortOpen(true));
  port.SetRThreshold(1);
  int events = 0;
  std::string received;
  port.OnComm = [&] {
    ++events;
    std::string chunk;
    port.Input(chunk);
    received += chunk;
  };
  // The two chunks due at 100 are joined before OnComm runs, so one Input returns "COK\r"; the X
  // at 250 raises the second event.
  port.DeliverAt(100, "CO");
  port.DeliverAt(100, "K\r");
  port.DeliverAt(250, "X");
  p.runtime.RunUntil(300);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(received, "COK\rX");
}

TEST(SimPortTest, NoReceiveEventWithThresholdZeroButLineEventsStillFire) {
  HeadlessPlatform p;
  SimPort& port = p.port;
  port.SetPortOpen(true);
  std::vector<int> events;
  port.OnComm = [&] { events.push_back(port.CommEvent()); };
  port.DeliverAt(10, "abc");
  port.LineEventAt(20, 5);
  p.runtime.RunUntil(30);
  EXPECT_EQ(events, (std::vector<int>{5}));
  // The three bytes arrive without an event and wait in the buffer.
  EXPECT_EQ(port.InBufferCount(), 3);
}

TEST(SimPortTest, MissingPortRefusesToOpenAndAClosedPortRefusesTraffic) {
  HeadlessPlatform p;
  SimPort& port = p.port;
  port.SetPortPresent(3, false);
  // Choosing an absent port succeeds; only opening it fails.
  ASSERT_TRUE(port.SetCommPort(3));
  EXPECT_FALSE(port.SetPortOpen(true));
  EXPECT_FALSE(port.Output("G01\r"));
  std::string in;
  EXPECT_FALSE(port.Input(in));
  port.DeliverAt(5, "late");
  p.runtime.RunUntil(10);
  EXPECT_EQ(port.InBufferCount(), 0) << "bytes arriving at a closed port are lost";
  EXPECT_EQ(port.History(), (std::vector<std::string>{"open failed 3"}));
}

TEST(SimPortTest, PeerHearsEveryWriteAtItsVirtualTime) {
  HeadlessPlatform p;
  SimPort& port = p.port;
  port.SetSettings("1200,n,8,1");
  port.SetPortOpen(true);
  port.OnWrite = [&](const std::string& bytes) {
    if (bytes == "G00\r") port.DeliverAfter(40, "COK\r");
  };
  // The write at 100 makes the peer schedule its reply for 140, inside the run to 200.
  p.runtime.At(100, [&] { port.Output("G00\r"); });
  p.runtime.RunUntil(200);
  ASSERT_EQ(port.Writes().size(), 1u);
  EXPECT_EQ(port.Writes()[0].at, 100);
  std::string reply;
  port.Input(reply);
  EXPECT_EQ(reply, "COK\r");
  EXPECT_EQ(port.History(), (std::vector<std::string>{"settings 1200,n,8,1", "open 1 1200,n,8,1"}));
}

}  // namespace sim_port_test
}  // namespace virdal
