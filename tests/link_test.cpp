/*
 * Exchanges commands with a simulated device over a simulated serial port and checks the replies,
 * what the device heard and the virtual clock. A test sets the device's answers and faults first,
 * because TransactCommand runs the clock itself and returns only when the exchange is over. Later
 * tests cover what comes after a reply: stray characters, lines that put the link out of step, and
 * listening on until the time-out. The last ones check that a request to exit waits until the
 * running operation's scope ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/link_fixture.h"

namespace virdal {
namespace link_test {

using devsim::Delay;
using devsim::SendInstead;
using devsim::Silence;
using devsim::SplitAt;
using test_support::LinkFixture;

struct ReplyScenario {
  const char* name;
  std::function<void(LinkFixture&)> arrange;
  // Empty for a missing or refused reply and for the empty reply of a lone CR alike. The end time
  // tells them apart: 54 + 9 = 63 ms for the lone CR, 3000 ms for silence.
  std::string expected_reply;
  // Virtual time at which the exchange must have ended; -1: before the time-out.
  std::int64_t ends_at;
};

// Time on the wire at 1200 baud, 10 bits a byte, rounded up to whole milliseconds.
constexpr std::int64_t Wire(std::int64_t bytes) { return (bytes * 10'000 + 1199) / 1200; }
// The device hears "G00\r" after 34 ms and answers 20 ms later.
constexpr std::int64_t kAnswerStarts = Wire(4) + 20;
// "G00\r" takes 34 ms on the wire and the device 20 ms to answer, so the answer starts at 54 ms;
// "COK\r" takes another 34 ms and is complete at 88 ms.
constexpr std::int64_t kNormalReplyAt = kAnswerStarts + Wire(4);

TEST(TransactCommandTest, ReplyScenarios) {
  // End times follow from the last chunk that matters. "COK\r" split after 2 bytes with a gap of
  // 100 ms ends at 54 + 100 + 17 = 171 ms, 17 ms being the wire time of "K\r". "COK\r\r" is five
  // bytes and ends at 54 + 42 = 96 ms.
  const std::vector<ReplyScenario> scenarios = {
      {"one chunk", [](auto&) {}, "COK", kNormalReplyAt},
      {"two chunks, the reply ends with the one ending in CR",
       [](auto& f) { f.device.InjectFault("G00", 1, SplitAt({2}, 100)); }, "COK", kAnswerStarts + 100 + Wire(2)},
      {"a CR inside a chunk does not end the reply, and two lines are no reply",
       [](auto& f) { f.device.InjectFault("G00", 1, SendInstead("C\rOK\r")); }, "", kAnswerStarts + Wire(5)},
      {"a CR only inside the first chunk waits for a chunk ending in CR",
       [](auto& f) {
         // Both faults act on the same arrival: the first replaces the answer, the second splits
         // the replacement into "C\rO" and "K\r". The first chunk holds a CR but does not end in
         // one, so the wait goes on.
         f.device.InjectFault("G00", 1, SendInstead("C\rOK\r"));
         f.device.InjectFault("G00", 1, SplitAt({3}, 200));
       },
       "", kAnswerStarts + 200 + Wire(2)},
      {"CR CR loses both", [](auto& f) { f.device.InjectFault("G00", 1, SendInstead("COK\r\r")); }, "COK",
       kAnswerStarts + Wire(5)},
      {"CR LF then silence times out", [](auto& f) { f.device.InjectFault("G00", 1, SendInstead("COK\r\n")); }, "",
       3000},
      {"a lone CR gives the empty reply at once", [](auto& f) { f.device.InjectFault("G00", 1, SendInstead("\r")); },
       "", kAnswerStarts + Wire(1)},
      {"silence times out at exactly 3000 ms", [](auto& f) { f.device.InjectFault("G00", 1, Silence()); }, "", 3000},
      {"a reply that starts after the time-out is lost", [](auto& f) { f.device.InjectFault("G00", 1, Delay(3000)); },
       "", 3000},
      {"a line event mid-exchange ends the wait 500 ms later",
       [](auto& f) {
         f.device.InjectFault("G00", 1, Silence());
         f.device.LineEventDuring("G00", 1, 100, 3);
       },
       "", kAnswerStarts + 100 + 500},
      {"a closed port gives the empty reply at once", [](auto& f) { f.headless.port.SetPortOpen(false); }, "", 0},
  };
  for (const auto& scenario : scenarios) {
    LinkFixture f;
    f.answers["G00"] = "COK";
    scenario.arrange(f);
    // A value that must be gone afterwards: the out parameter is overwritten even when the reply
    // is empty.
    std::string out = "stale";
    const std::string reply = f.link.TransactCommand("G00\r", out);
    EXPECT_EQ(reply, scenario.expected_reply) << scenario.name;
    EXPECT_EQ(out, scenario.expected_reply) << scenario.name;
    EXPECT_EQ(f.Now(), scenario.ends_at) << scenario.name;
    EXPECT_EQ(f.headless.port.RThreshold(), 1) << scenario.name;
  }
}

TEST(TransactCommandTest, TheDeviceHearsExactlyTheBytesSent) {
  LinkFixture f;
  f.answers = {{"G01", "COK"}, {"I22", "COK"}, {"D1", "COK"}};
  for (const char* command : {"G01\r", "I22\r", "D1\r"}) EXPECT_EQ(f.link.TransactCommand(command), "COK");
  EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"G01", "I22", "D1"}));
  ASSERT_EQ(f.headless.port.Writes().size(), 3u);
  EXPECT_EQ(f.headless.port.Writes()[2].bytes, "D1\r");
}

TEST(TransactCommandTest, AFaultOnTheNthArrivalCountsFromTheLastClearedTranscript) {
  LinkFixture f;
  f.answers = {{"G00", "COK"}, {"I10", "D5"}};
  // The fault stays armed after it has struck and goes by the count of G00 alone; I10 in between
  // does not move it. The second G00 is silent and the third is answered. After a clear the count
  // restarts, so the next G00 is answered and the one after it is silent again.
  f.device.InjectFault("G00", 2, Silence());
  const struct {
    bool clear_first;
    const char* command;
    const char* reply;
  } kExchanges[] = {
      {false, "G00", "COK"}, {false, "I10", "D5"}, {false, "G00", ""},   {false, "G00", "COK"},
      {true, "G00", "COK"},  {false, "I10", "D5"}, {false, "G00", ""},   {true, "I10", "D5"},
      {false, "G00", "COK"}, {false, "G00", ""},
  };
  for (const auto& exchange : kExchanges) {
    if (exchange.clear_first) f.device.ClearTranscript();
    EXPECT_EQ(f.link.TransactCommand(std::string(exchange.command) + "\r"), exchange.reply)
        << exchange.command << " after " << f.device.Transcript().size() << " commands";
  }
  EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"I10", "G00", "G00"}));
}

TEST(TransactCommandTest, CharactersBetweenExchangesNeverReachTheNextReply) {
  LinkFixture f;
  f.answers["G00"] = "COK";
  ASSERT_EQ(f.link.TransactCommand("G00\r"), "COK");
  // Both texts arrive while no exchange is running, and the second even completes a line. Had they
  // been kept, the next reply would begin with them.
  f.device.SendUnprompted(f.Now() + 100, "noise");
  f.device.SendUnprompted(f.Now() + 200, "more\r");
  f.headless.runtime.RunUntil(f.Now() + 1000);
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "COK");
}

// What the device says beyond its answer puts the line out of step: the next command waits for a
// quiet line. The second CR of a reply ending in two, come apart, is no line.
TEST(TransactCommandTest, ALineNobodyAskedForPutsTheLineOutOfStep) {
  const struct {
    const char* name;
    std::function<void(LinkFixture&)> arrange;
    bool out_of_step;
  } kCases[] = {
      {"a line between exchanges", [](auto& f) { f.device.SendUnprompted(f.Now() + 100, "COK\r"); }, true},
      {"a stray character between exchanges", [](auto& f) { f.device.SendUnprompted(f.Now() + 100, "x"); }, true},
      {"a lone CR between exchanges", [](auto& f) { f.device.SendUnprompted(f.Now() + 100, "\r"); }, false},
  };
  for (const auto& test : kCases) {
    LinkFixture f;
    f.answers["G00"] = "COK";
    ASSERT_EQ(f.link.TransactCommand("G00\r"), "COK");
    test.arrange(f);
    // 200 ms is enough for the longest text here: "COK\r" starts after 100 ms and needs 34 ms on
    // the wire.
    f.headless.runtime.RunUntil(f.Now() + 200);
    EXPECT_EQ(f.link.OutOfStep(), test.out_of_step) << test.name;
  }
}

TEST(TransactCommandTest, TwoLinesInOneReplyAreNoReply) {
  LinkFixture f;
  f.answers["G00"] = "COK";
  f.device.InjectFault("G00", 1, devsim::SendInstead("COK\rCOK\r"));
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "");
  EXPECT_TRUE(f.link.OutOfStep());
}

// A doubted reply is kept only when the line stays quiet until its exchange's time-out would end.
TEST(TransactCommandTest, NothingMoreComesListensUntilTheReplyTimeOut) {
  for (const bool answer_follows : {false, true}) {
    LinkFixture f;
    f.answers["G00"] = "COK";
    if (answer_follows) f.device.InjectFault("G00", 1, devsim::SentTwice(1));
    // Listening is measured from the sending, not from the reply: with the reply in at 88 ms and a
    // time-out of 3000 ms, a quiet line is listened to for another 2912 ms.
    const std::int64_t sent_at = f.Now();
    ASSERT_EQ(f.link.TransactCommand("G00\r"), "COK");
    EXPECT_EQ(f.link.NothingMoreComes(), !answer_follows);
    EXPECT_EQ(f.link.OutOfStep(), answer_follows);
    if (answer_follows)
      EXPECT_LT(f.Now(), sent_at + SerialLink::kReplyTimeoutMs) << "the answer ends the listening";
    else
      EXPECT_EQ(f.Now(), sent_at + SerialLink::kReplyTimeoutMs);
    EXPECT_EQ(f.headless.port.RThreshold(), 1);
  }
}

// After a doubted reply, the line that follows it before the exchange's time-out is the reply; a
// line cut off by the time-out or two lines at once are none, and leave the line out of step.
TEST(TransactCommandTest, ReplyThatFollowsIsTheNextWholeLine) {
  const struct {
    const char* name;
    std::vector<devsim::Misbehaviour> faults;
    std::string expected;
    bool out_of_step;
  } kCases[] = {
      {"nothing follows", {}, "", false},
      {"a line follows", {devsim::LineAfter("DZ50\r", 1)}, "DZ50", false},
      {"the reply's second CR apart, then a line", {devsim::LineAfter("\r", 1), devsim::LineAfter("DZ50\r", 1)},
       "DZ50", false},
      {"a line cut off by the time-out", {devsim::LineAfter("DZ5", 1), devsim::LineAfter("0\r", 4'000)}, "", true},
      {"two lines at once", {devsim::LineAfter("COK\rDZ50\r", 1)}, "", true},
  };
  for (const auto& test : kCases) {
    LinkFixture f;
    f.answers["G00"] = "COK";
    // The faults all hang on the one G00, in the order listed. In the cut-off case "DZ5" comes in
    // time but its "0\r" only after the time-out, so the part already received is dropped.
    for (const devsim::Misbehaviour& fault : test.faults) f.device.InjectFault("G00", 1, fault);
    const std::int64_t sent_at = f.Now();
    ASSERT_EQ(f.link.TransactCommand("G00\r"), "COK") << test.name;
    EXPECT_EQ(f.link.ReplyThatFollows(), test.expected) << test.name;
    EXPECT_EQ(f.link.OutOfStep(), test.out_of_step) << test.name;
    EXPECT_LE(f.Now(), sent_at + SerialLink::kReplyTimeoutMs) << test.name;
    EXPECT_EQ(f.headless.port.RThreshold(), 1) << test.name;
    // The line taken is the exchange's reply, which the next exchange's doubts compare with.
    f.answers["G01"] = "COK";
    ASSERT_EQ(f.link.TransactCommand("G01\r"), "COK") << test.name;
    // PreviousReply looks back past the G01 exchange just made. A line that was taken has replaced
    // the "COK" of the G00 exchange; when none was taken, that "COK" still stands.
    EXPECT_EQ(f.link.PreviousReply(), test.expected.empty() ? "COK" : test.expected) << test.name;
  }
}

TEST(TransactCommandTest, ALateReplyToATimedOutAttemptIsNotTakenByTheRetry) {
  LinkFixture f;
  f.answers["I10"] = "D5";
  f.device.InjectFault("I10", 1, Delay(2960));  // lands just after the first attempt gave up
  EXPECT_EQ(f.link.TransactCommand("I10\r"), "");
  // The device now answers differently, so a "D5" from the retry would betray the late reply. The
  // wait that follows lets that reply arrive in full between the two exchanges.
  f.answers["I10"] = "D7";
  f.link.WaitFor(100);
  EXPECT_EQ(f.link.TransactCommand("I10\r"), "D7");
}

TEST(TransactCommandTest, TheLinkCountsTheTimeSpentInItsWaits) {
  LinkFixture f;
  f.answers["G00"] = "COK";
  f.link.WaitFor(500);
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "COK");
  f.link.WaitFor(100);
  EXPECT_EQ(f.link.WaitedMs(), 600) << "the exchange between the waits is not a wait";
}

TEST(TransactCommandTest, ASecondExchangeDuringAWaitIsRefused) {
  LinkFixture f;
  f.answers = {{"G00", "COK"}, {"G01", "COK"}};
  std::string inner = "unset";
  // At 10 ms the outer exchange is still on the wire, so the callback runs inside its wait. The
  // inner call must return empty without sending, or its bytes would mix with the outer command.
  f.headless.runtime.At(10, [&] { inner = f.link.TransactCommand("G01\r"); });
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "COK");
  EXPECT_EQ(inner, "");
  EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"G00"}));
}

TEST(TransactCommandTest, ACommandThatWouldSplitIntoTwoIsRefused) {
  LinkFixture f;
  f.answers["DA"] = "COK";
  // A command must end in a CR and hold no other CR or LF. The device would answer "DA", so an
  // empty reply here means that nothing was sent.
  for (const char* command : {"DA\rG01\r", "DA\nX\r", "DA", ""}) EXPECT_EQ(f.link.TransactCommand(command), "");
  EXPECT_TRUE(f.device.Transcript().empty());
}

TEST(TransactCommandTest, JapaneseTextCrossesTheLineInTheDeviceCodePage) {
  LinkFixture f;
  // The device answers only if the bytes match this key: each of the three characters becomes two
  // bytes, whatever the encoding of the source text.
  f.answers["D\x83\x65\x83\x58\x83\x67"] = "COK";  // "Dテスト" in CP932
  EXPECT_EQ(f.link.TransactCommand("Dテスト\r"), "COK");
}

TEST(TransactCommandTest, ChoosingAMissingPortLeavesItClosedSilently) {
  LinkFixture f;
  f.headless.port.SetPortPresent(3, false);
  f.link.ReopenOnPort(3);
  EXPECT_FALSE(f.headless.port.PortOpen());
  EXPECT_EQ(f.headless.port.CommPort(), 3);
  EXPECT_EQ(f.link.TransactCommand("G00\r"), "");
  EXPECT_EQ(f.Now(), 0);
}

struct PollingCase {
  const char* definition;
  bool slow;
};

TEST(PausePollingTest, SlowDefinitionsLookAtThePortEvery500Ms) {
  for (const PollingCase test : {PollingCase{"QEKD.def", true}, PollingCase{"xD.def", true},
                                 PollingCase{"QDZG.def", true}, PollingCase{"QEKD2.def", false},
                                 PollingCase{"", false}, PollingCase{"qdzg.def", false}}) {
    LinkFixture f;
    f.answers["G00"] = "COK";
    f.link.SlowPollingDefinitionName = [&] { return std::string(test.definition); };
    EXPECT_EQ(f.link.TransactCommand("G00\r"), "COK") << test.definition;
    // The slow look at the port moves the end from 88 to 588 ms. Names must match exactly, case
    // included: "QDZG.def" is slow and "qdzg.def" is not.
    EXPECT_EQ(f.Now(), test.slow ? 500 + kNormalReplyAt : kNormalReplyAt) << test.definition;
  }
}

TEST(ExitRuleTest, AWaitNeverEndsTheProgram) {
  for (const bool writing : {false, true}) {
    LinkFixture f;
    f.globals.ExitRequested = true;
    f.globals.CommBusy = true;
    f.globals.DownloadRunning = writing;
    EXPECT_NO_THROW(f.link.WaitFor(500)) << "writing " << writing;
    EXPECT_EQ(f.Now(), 500);
    EXPECT_TRUE(f.globals.ExitRequested) << "the request waits for the operation's end";
    EXPECT_TRUE(f.headless.port.PortOpen());
  }
}

TEST(ExitRuleTest, ARequestDuringAnOperationEndsTheProgramOnlyAfterItsCleanUp) {
  LinkFixture f;
  f.answers = {{"G01", "COK"}, {"I01", "COK"}, {"D0", "COK"}};
  std::vector<std::string> steps;
  f.link.BeforeDeferredExit = [&] {
    steps.push_back("save prompt");
    return true;
  };
  // The first exchange lasts until 88 ms, so the request comes in the middle of it. The remaining
  // exchanges and the wait must still run; ProgramEnd is thrown only when the scope ends, after
  // the save prompt has returned true. As the throw leaves a destructor, that destructor has to be
  // noexcept(false).
  f.headless.runtime.At(40, [&] { f.globals.ExitRequested = true; });  // the user closes the window mid-exchange
  auto operation = [&] {
    SerialLink::OperationScope scope(f.link);
    steps.push_back(f.link.TransactCommand("G01\r"));
    f.link.WaitFor(500);
    // A statement of its own, because C++ leaves the order of operands of + open and I01 has to
    // reach the device before D0.
    const std::string select = f.link.TransactCommand("I01\r");
    steps.push_back("monitor mode " + select + f.link.TransactCommand("D0\r"));
  };
  EXPECT_THROW(operation(), ProgramEnd);
  EXPECT_EQ(steps, (std::vector<std::string>{"COK", "monitor mode COKCOK", "save prompt"}));
  EXPECT_EQ(f.device.Transcript(), (std::vector<std::string>{"G01", "I01", "D0"}));
}

TEST(ExitRuleTest, ACancelledSavePromptKeepsTheProgramAndDropsTheRequest) {
  LinkFixture f;
  // Returning false stands for the cancelled prompt. The request is cleared too, so the end of the
  // next operation does not ask again.
  f.link.BeforeDeferredExit = [] { return false; };
  f.globals.ExitRequested = true;
  EXPECT_NO_THROW({ SerialLink::OperationScope scope(f.link); });
  EXPECT_FALSE(f.globals.ExitRequested);
}

}  // namespace link_test
}  // namespace virdal
