// A line that fails under an exchange: events without end, a device that goes away, replies that
// come late. Every exchange ends by its time-out, a gone device fails it at once, late replies are
// dropped before the monitor-mode write that ends a failed transfer, and a reply the dialect found
// to be another command's makes the next command wait for a quiet line.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/protocol/reply_code_dialect.h"
#include "support/failing_line.h"
#include "support/link_fixture.h"

namespace virdal {
namespace failing_line_test {

using devsim::Delay;
using devsim::Silence;
using test_support::kCarrierChange;
using test_support::LineEventsWithoutEnd;
using test_support::LinkFixture;

struct LineCase {
  const char* name;
  std::function<void(LinkFixture&)> arrange;
  // Virtual time at which the exchange has given up.
  std::int64_t ends_at;
  bool port_open_after;
};

TEST(FailingLineTest, AnExchangeEndsByItsTimeOutWhateverTheLineDoes) {
  const std::vector<LineCase> cases = {
      {"events without end cut the wait to 500 ms once, and never lengthen it",
       [](auto& f) { LineEventsWithoutEnd(f.headless.port, 100); }, 600, true},
      {"events without end late in the wait leave its deadline as it was",
       [](auto& f) { LineEventsWithoutEnd(f.headless.port, 2800); }, 3000, true},
      {"a single event late in the wait leaves its deadline as it was",
       [](auto& f) { f.headless.port.LineEventAt(2700, kCarrierChange); }, 3000, true},
      {"a hang-up ends the exchange at once and leaves the port closed",
       [](auto& f) { f.headless.port.HangUpAt(1200); }, 1200, false},
      {"a hang-up under events without end ends it at once too",
       [](auto& f) {
         LineEventsWithoutEnd(f.headless.port, 100);
         f.headless.port.HangUpAt(300);
       },
       300, false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    f.answers["G00"] = "COK";
    f.device.InjectFault("G00", 1, Silence());
    c.arrange(f);
    EXPECT_EQ(f.link.TransactCommand("G00\r"), "");
    EXPECT_EQ(f.Now(), c.ends_at);
    EXPECT_EQ(f.headless.port.PortOpen(), c.port_open_after);
    EXPECT_EQ(f.headless.port.RThreshold(), 1);
    EXPECT_FALSE(f.link.ExchangeRunning());
  }
}

TEST(FailingLineTest, AfterAHangUpEveryExchangeFailsAtOnceUntilThePortIsOpenedAgain) {
  LinkFixture f;
  f.answers["G00"] = "COK";
  f.headless.port.HangUpAt(10);
  f.headless.runtime.RunUntil(10);
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "");
  EXPECT_EQ(f.Now(), 10);
  EXPECT_TRUE(f.link.ReopenIfClosed());
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "COK");
  EXPECT_EQ(f.headless.port.History(),
            (std::vector<std::string>{"settings 1200,n,8,1", "open 1 1200,n,8,1", "hang-up", "open 1 1200,n,8,1"}));
  f.headless.port.SetPortOpen(false);
  f.headless.port.SetPortPresent(1, false);
  EXPECT_FALSE(f.link.ReopenIfClosed());
}

struct DropCase {
  const char* name;
  std::function<void(LinkFixture&)> arrange;
  std::int64_t ends_at;
};

TEST(FailingLineTest, LateRepliesAreDroppedUntilTheLineIsQuiet) {
  const std::vector<DropCase> cases = {
      {"a quiet line is waited on for 500 ms", [](auto&) {}, 500},
      {"a late reply restarts the quiet wait",
       [](auto& f) { f.device.SendUnprompted(300, "LATE\r"); }, 800},
      {"chatter without end is given up after the reply time-out",
       [](auto& f) {
         for (std::int64_t at = 100; at < 10'000; at += 100) f.device.SendUnprompted(at, "x");
       },
       3000},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    f.answers["G01"] = "enter item";
    c.arrange(f);
    f.link.DropLateReplies();
    EXPECT_EQ(f.Now(), c.ends_at);
    EXPECT_EQ(f.headless.port.RThreshold(), 1);
    EXPECT_EQ(f.headless.port.InBufferCount(), 0);
  }
}

// The device answers one command 3.5 s late and every command heard meanwhile after it: the
// program's replies fall one exchange behind, until the late replies are dropped.
TEST(FailingLineTest, AReplyThatComesLateShiftsTheExchangesUntilItIsDropped) {
  LinkFixture f;
  f.answers = {{"D5", "5"}, {"G01", "enter item"}, {"I01", "Mode"}};
  f.device.InjectFault("D5", 1, Delay(3500));
  EXPECT_EQ(f.link.TransactCommand("D5\r"), "");
  EXPECT_EQ(f.link.TransactCommand("G01\r"), "5") << "the late echo answers the next command";
  EXPECT_EQ(f.link.TransactCommand("I01\r"), "enter item");
  f.link.DropLateReplies();
  EXPECT_EQ(f.link.TransactCommand("G01\r"), "enter item");
  EXPECT_EQ(f.link.TransactCommand("I01\r"), "Mode");
  EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"D5", "G01", "I01", "G01", "I01"}));
}

// The device answers the first group select 3.5 s late (and so every command heard meanwhile after
// it): the retry's group select takes the late "COK", its item select the retry's "COK", which no
// item select is answered with. The line is then out of step: the next attempt waits until nothing
// has come for a whole reply time-out, dropping what the device still owed, and reads the value.
TEST(FailingLineTest, AReplyOfAnotherCommandMakesTheNextCommandWaitForAQuietLine) {
  LinkFixture f;
  f.answers = {{"G01", "COK"}, {"I05", "D42"}};
  f.device.InjectFault("G01", 1, Delay(3500));
  ReplyCodeDialect dialect(f.link, f.globals);

  EXPECT_EQ(dialect.ReadItemRetry(3, "01", "05"), "42");

  EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"G01", "G01", "I05", "G01", "I05"}));
  EXPECT_FALSE(f.link.OutOfStep());
  // The time-out at 3000, the late "COK" and the retry's at about 3.5 s, the item select's own reply
  // dropped at about 3.6 s, then a whole time-out of quiet before the third attempt.
  EXPECT_GT(f.Now(), 3'500 + SerialLink::kReplyTimeoutMs);
  EXPECT_LT(f.Now(), 3'500 + SerialLink::kReplyTimeoutMs + 500);
}

// Replies that fit their commands cost no wait, also after a time-out.
TEST(FailingLineTest, AnExchangeWhoseReplyFitsWaitsForNothing) {
  LinkFixture f;
  f.answers = {{"G01", "COK"}, {"I05", "D42"}};
  f.device.InjectFault("G01", 1, Silence());
  ReplyCodeDialect dialect(f.link, f.globals);

  EXPECT_EQ(dialect.ReadItemRetry(3, "01", "05"), "42");

  EXPECT_FALSE(f.link.OutOfStep());
  EXPECT_LT(f.Now(), SerialLink::kReplyTimeoutMs + 200);
}

}  // namespace failing_line_test
}  // namespace virdal
