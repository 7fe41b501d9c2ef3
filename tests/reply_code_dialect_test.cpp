/*
 * Runs the dialect's item reads and writes against a simulated device and compares the result, the
 * commands the device received, LastErrorReply and, where a case asks for it, the virtual time.
 * RunCases gives each case a new fixture with the same four items, arranges its fault and makes
 * one call. A read selects a group and then an item, whose reply carries the value; a write adds a
 * data command, whose echo is the result. Both stop at the first step that fails.
 */
#include "common/protocol/reply_code_dialect.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devsim/reply_code_personality.h"
#include "support/device_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace reply_code_dialect_test {

using devsim::Silence;
using Fixture = test_support::DialectFixture<devsim::ReplyCodePersonality>;
using test_support::Repeated;
using test_support::Transcript;

const std::string kTen(10, ' ');

// Cases are filled by position, so the two fields with defaults stand last. A case that leaves
// them out expects LastErrorReply untouched and checks no time.
struct ReplyCodeCase {
  const char* name;
  std::function<void(Fixture&)> arrange;
  std::function<std::string(ReplyCodeDialect&)> run;
  std::string expected;
  Transcript transcript;
  // LastErrorReply afterwards; it holds "before" when the case starts.
  std::string last_error = "before";
  // Virtual time at the end; -1: not looked at.
  std::int64_t ends_at = -1;
};

void NoFault(Fixture&) {}

// Occurrence 0 swaps the reply every time the command comes, 1 only the first time: D7.5 refused
// with 1 goes through on the second attempt, with 0 it fails all four. The lambda copies its
// arguments because it runs after this function has returned.
auto Refuse(const char* command, const char* reply, int occurrence = 0) {
  return [=](Fixture& f) { f.personality.AnswerInstead(command, occurrence, reply); };
}

// Counts occurrences as Refuse does. The device still hears the command, so it stays in the
// transcript.
auto Mute(const char* command, int occurrence = 0) {
  return [=](Fixture& f) { f.device.InjectFault(command, occurrence, Silence()); };
}

void RunCases(const std::vector<ReplyCodeCase>& cases) {
  for (const auto& test : cases) {
    Fixture f;
    auto& store = f.personality.store();
    store.Define("01", "10", {"", "12.5"});
    store.Define("01", "11", {"", "  12.5 "});
    store.Define("01", "20", {"", ""});
    store.Define("01", "50", {"", "", true, "TG:"});
    // A marker that lets a case tell an untouched LastErrorReply from one cleared to an empty
    // string.
    f.globals.LastErrorReply = "before";
    test.arrange(f);
    ReplyCodeDialect dialect(f.link, f.globals);
    EXPECT_EQ(test.run(dialect), test.expected) << test.name;
    EXPECT_EQ(f.device.Transcript(), test.transcript) << test.name;
    EXPECT_EQ(f.globals.LastErrorReply, test.last_error) << test.name;
    if (test.ends_at >= 0) {
      EXPECT_EQ(f.Now(), test.ends_at) << test.name;
    }
  }
}

// Only COK lets a read go on to the item select, and a failed read leaves LastErrorReply alone.
// ReadItemRetry repeats while the result is empty, each time from the group select; ERROR and
// NEEDLESS are not empty, so they end it. With count 3 a silent device takes 4 x 3000 = 12000 ms.
TEST(ReplyCodeDialectTest, Reads) {
  const Transcript read10 = {"G01", "I10"};
  RunCases({
      {"a value", NoFault, [](auto& d) { return d.ReadItem("01", "10"); }, "12.5", read10},
      {"a refused group select sends no item select",
       Refuse("G01", "CNG"),
       [](auto& d) { return d.ReadItem("01", "10"); },
       "",
       {"G01"}},
      {"any group reply but COK fails",
       Refuse("G01", "CNU"),
       [](auto& d) { return d.ReadItemRetry(0, "01", "10"); },
       "",
       {"G01"}},
      {"a group the device lacks", NoFault, [](auto& d) { return d.ReadItem("07", "10"); }, "", {"G07"}},
      {"a refused item reads ERROR and is not retried", Refuse("I10", "CNG"),
       [](auto& d) { return d.ReadItemRetry(3, "01", "10"); }, "ERROR", read10},
      {"an item the model lacks reads NEEDLESS and is not retried",
       NoFault,
       [](auto& d) { return d.ReadItemRetry(3, "01", "99"); },
       "NEEDLESS",
       {"G01", "I99"}},
      {"an empty value fails", NoFault, [](auto& d) { return d.ReadItem("01", "20"); }, "", {"G01", "I20"}},
      {"an empty value is tried count + 1 times", NoFault, [](auto& d) { return d.ReadItemRetry(3, "01", "20"); }, "",
       Repeated(4, {"G01", "I20"})},
      {"blanks before the value stay in a single read",
       NoFault,
       [](auto& d) { return d.ReadItem("01", "11"); },
       "  12.5",
       {"G01", "I11"}},
      {"the retrying read trims them",
       NoFault,
       [](auto& d) { return d.ReadItemRetry(3, "01", "11"); },
       "12.5",
       {"G01", "I11"}},
      {"an empty tag keeps its blanks in a single read",
       NoFault,
       [](auto& d) { return d.ReadItem("01", "50"); },
       "TG:" + kTen,
       {"G01", "I50"}},
      {"the retrying read trims the empty tag",
       NoFault,
       [](auto& d) { return d.ReadItemRetry(3, "01", "50"); },
       "TG:",
       {"G01", "I50"}},
      {"a silent group select is retried at once",
       Mute("G01", 1),
       [](auto& d) { return d.ReadItemRetry(3, "01", "10"); },
       "12.5",
       {"G01", "G01", "I10"}},
      {"count 0 makes one attempt",
       Mute("G01"),
       [](auto& d) { return d.ReadItemRetry(0, "01", "10"); },
       "",
       {"G01"},
       "before",
       3000},
      {"a silent device costs 3 s per attempt", Mute("G01"), [](auto& d) { return d.ReadItemRetry(3, "01", "10"); }, "",
       Repeated(4, {"G01"}), "before", 12000},
  });
}

// A failed write, unlike a read, puts the reply that stopped it in LastErrorReply, or an empty
// string after silence. Success does not reset it, so the CNU of a first attempt is still there
// after the second works. An item the model lacks gives an empty result here, where a read gives
// NEEDLESS.
TEST(ReplyCodeDialectTest, Writes) {
  const Transcript write10 = {"G01", "I10", "D7.5"};
  RunCases({
      {"the echo; LastErrorReply is left as it was", NoFault, [](auto& d) { return d.WriteItem("01", "10", "7.5"); },
       "7.5", write10},
      {"a refused group select",
       Refuse("G01", "CNG"),
       [](auto& d) { return d.WriteItem("01", "10", "7.5"); },
       "",
       {"G01"},
       "CNG"},
      {"a group select answered with other text",
       Refuse("G01", "D5"),
       [](auto& d) { return d.WriteItem("01", "10", "7.5"); },
       "",
       {"G01"},
       "D5"},
      {"a silent group select", Mute("G01"), [](auto& d) { return d.WriteItem("01", "10", "7.5"); }, "", {"G01"}, ""},
      {"a refused item select sends no data",
       Refuse("I10", "CNG"),
       [](auto& d) { return d.WriteItem("01", "10", "7.5"); },
       "",
       {"G01", "I10"},
       "CNG"},
      {"an item the model lacks",
       NoFault,
       [](auto& d) { return d.WriteItem("01", "99", "1"); },
       "",
       {"G01", "I99"},
       "CNU"},
      {"a silent item select",
       Mute("I10"),
       [](auto& d) { return d.WriteItem("01", "10", "7.5"); },
       "",
       {"G01", "I10"},
       ""},
      {"data not applicable is retried; success keeps the old LastErrorReply", Refuse("D7.5", "CNU", 1),
       [](auto& d) { return d.WriteItemRetry(3, "01", "10", "7.5"); }, "7.5", Repeated(2, write10), "CNU"},
      {"data refused on every attempt", Refuse("D7.5", "CNG"),
       [](auto& d) { return d.WriteItemRetry(3, "01", "10", "7.5"); }, "", Repeated(4, write10), "CNG"},
      {"blanks of the echo stay in a single write",
       NoFault,
       [](auto& d) { return d.WriteItem("01", "10", " 5 "); },
       " 5",
       {"G01", "I10", "D 5 "}},
      {"the retrying write trims them",
       NoFault,
       [](auto& d) { return d.WriteItemRetry(3, "01", "10", " 5 "); },
       "5",
       {"G01", "I10", "D 5 "}},
      {"the empty tag echo stays untrimmed",
       NoFault,
       [](auto& d) { return d.WriteItemRetry(3, "01", "50", ""); },
       "TG:" + kTen,
       {"G01", "I50", "D"}},
      {"count 0 makes one attempt",
       Mute("G01"),
       [](auto& d) { return d.WriteItemRetry(0, "01", "10", "7.5"); },
       "",
       {"G01"},
       "",
       3000},
      {"a silent device costs 3 s per attempt", Mute("G01"),
       [](auto& d) { return d.WriteItemRetry(3, "01", "10", "7.5"); }, "", Repeated(4, {"G01"}), "", 12000},
  });
}

// The value is checked before the group select, so nothing is sent, the result is empty and
// LastErrorReply is cleared. A carriage return ends a command, so "1\r2" would otherwise split the
// data command in two.
TEST(ReplyCodeDialectTest, AValueWithAControlCharacterIsNeverSent) {
  for (const char* value : {"1\r2", "1\n", "\t5", "5\x1f"}) {
    // The lambdas may hold value by reference because RunCases finishes within the same pass of
    // the loop.
    RunCases({
        {"a single write", NoFault, [&](auto& d) { return d.WriteItem("01", "10", value); }, "", {}, ""},
        {"the retrying write", NoFault, [&](auto& d) { return d.WriteItemRetry(3, "01", "10", value); }, "", {}, ""},
    });
  }
  // The code 0x7f lies above 0x1f, the highest one refused in the loop, so all three commands go
  // out.
  RunCases({{"DEL is no control character and is sent",
             NoFault,
             [](auto& d) { return d.WriteItem("01", "10", "a\x7f"); },
             "a\x7f",
             {"G01", "I10", "Da\x7f"}}});
}

}  // namespace reply_code_dialect_test
}  // namespace virdal
