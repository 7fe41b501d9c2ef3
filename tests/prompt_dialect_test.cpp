#include "common/protocol/prompt_dialect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "devsim/prompt_personality.h"
#include "support/device_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace prompt_dialect_test {

using devsim::Silence;
using Fixture = test_support::DialectFixture<devsim::PromptPersonality>;
using test_support::Repeated;
using test_support::Transcript;

// What a read returns for an empty answer. It keeps that case apart from "", which means the
// request failed.
const std::string kTen(10, ' ');

// One row of a table: arrange changes the fixture before the dialect is built, run makes the
// request, and both its result and the lines the device received are compared.
struct PromptCase {
  const char* name;
  std::function<void(Fixture&)> arrange;
  std::function<std::string(PromptDialect&)> run;
  std::string expected;
  Transcript transcript;
  // Virtual time at the end; -1: not looked at.
  std::int64_t ends_at = -1;
};

// For rows that need no change. Calling an empty std::function would throw, so arrange has to hold
// something.
void NoFault(Fixture&) {}

auto Prompt(const char* prompt) {
  return [=](Fixture& f) { f.personality.SetPrompt(prompt); };
}

// Occurrence 0 silences the command every time, so Mute("G01") makes all attempts fail. Occurrence
// 1 silences only the first, so the second attempt gets its answer.
auto Mute(const char* command, int occurrence = 0) {
  return [=](Fixture& f) { f.device.InjectFault(command, occurrence, Silence()); };
}

void RunCases(const std::vector<PromptCase>& cases) {
  for (const auto& test : cases) {
    Fixture f;
    auto& store = f.personality.store();
    store.Define("00", "99", {"QEKD", "1"});
    store.Define("01", "10", {"Zero Adjust", "12.5"});
    store.Define("01", "11", {"Input Type3", "2"});
    store.Define("01", "12", {"Input Type", "3"});
    store.Define("01", "13", {"Output Trim", "0"});
    store.Define("01", "14", {"Unknown Thing", "4"});
    store.Define("01", "15", {"Blank", ""});
    store.Define("01", "50", {"TAG", "", true});
    // The list leaves out three names the store defines. "Input Type3" is still accepted while
    // "Input Type" is listed, "Output Trim" counts as a fixed name, and "Unknown Thing" is
    // refused.
    f.names[0] = "Zero Adjust";
    f.names[1] = "Input Type";
    f.names[2] = "Blank";
    f.names[3] = "TAG";
    test.arrange(f);
    PromptDialect dialect(f.link, f.names);
    EXPECT_EQ(test.run(dialect), test.expected) << test.name;
    EXPECT_EQ(f.device.Transcript(), test.transcript) << test.name;
    if (test.ends_at >= 0) {
      EXPECT_EQ(f.Now(), test.ends_at) << test.name;
    }
  }
}

// A data command goes out only after the prompt and then the item name have been accepted. The
// prompt may begin with "e" or "E" but must otherwise match exactly. A silent item select yields
// an empty name, which must not match the empty slots of the list. A retry count of n allows n + 1
// attempts: with a silent device, count 0 ends at 3000 and count 3 at 4 x 3000 = 12000. An empty
// value is an answer, so it ends the retries.
TEST(PromptDialectTest, Reads) {
  const Transcript read10 = {"G01", "I10", "D"};
  RunCases({
      {"a value", NoFault, [](auto& d) { return d.PromptReadItem("01", "10"); }, "12.5", read10},
      {"the prompt with a capital E", Prompt("Enter item"), [](auto& d) { return d.PromptReadItem("01", "10"); },
       "12.5", read10},
      {"the prompt in other capitals sends no item select",
       Prompt("ENTER ITEM"),
       [](auto& d) { return d.PromptReadItem("01", "10"); },
       "",
       {"G01"}},
      {"the prompt with another capital I",
       Prompt("Enter Item"),
       [](auto& d) { return d.PromptReadItem("01", "10"); },
       "",
       {"G01"}},
      {"a known name with Type and a digit",
       NoFault,
       [](auto& d) { return d.PromptReadItem("01", "11"); },
       "2",
       {"G01", "I11", "D"}},
      {"the same name without the digit",
       NoFault,
       [](auto& d) { return d.PromptReadItem("01", "12"); },
       "3",
       {"G01", "I12", "D"}},
      {"a fixed name, whatever the list holds",
       NoFault,
       [](auto& d) { return d.PromptReadItem("01", "13"); },
       "0",
       {"G01", "I13", "D"}},
      {"an unknown name sends no data command",
       NoFault,
       [](auto& d) { return d.PromptReadItem("01", "14"); },
       "",
       {"G01", "I14"}},
      {"an item the device lacks names nothing",
       NoFault,
       [](auto& d) { return d.PromptReadItem("01", "77"); },
       "",
       {"G01", "I77"}},
      {"a silent item select is no known name, though free slots are empty",
       Mute("I10"),
       [](auto& d) { return d.PromptReadItem("01", "10"); },
       "",
       {"G01", "I10"}},
      {"an empty value is an answer and is not retried",
       NoFault,
       [](auto& d) { return d.PromptReadItemRetry(3, "01", "15"); },
       kTen,
       {"G01", "I15", "D"}},
      {"an empty tag", NoFault, [](auto& d) { return d.PromptReadItem("01", "50"); }, kTen, {"G01", "I50", "D"}},
      {"a silent data command is retried", Mute("D", 1), [](auto& d) { return d.PromptReadItemRetry(3, "01", "10"); },
       "12.5", Repeated(2, read10)},
      {"an unknown name is tried count + 1 times", NoFault,
       [](auto& d) { return d.PromptReadItemRetry(3, "01", "14"); }, "", Repeated(4, {"G01", "I14"})},
      {"count 0 makes one attempt",
       Mute("G01"),
       [](auto& d) { return d.PromptReadItemRetry(0, "01", "10"); },
       "",
       {"G01"},
       3000},
      {"a silent device costs 3 s per attempt", Mute("G01"),
       [](auto& d) { return d.PromptReadItemRetry(3, "01", "10"); }, "", Repeated(4, {"G01"}), 12000},
  });
}

// A successful write returns the text sent after D, with the code before the argument: code "R"
// and argument "5" give "R5". Text holding a control character is refused before the G line, so
// the transcript stays empty and no retry follows.
TEST(PromptDialectTest, Writes) {
  RunCases({
      {"a value", NoFault, [](auto& d) { return d.PromptWriteItem("01", "10", "7.5"); }, "7.5", {"G01", "I10", "D7.5"}},
      {"a pair with code Z and no argument",
       NoFault,
       [](auto& d) { return d.PromptWriteItemPair("01", "10", "", "Z"); },
       "Z",
       {"G01", "I10", "DZ"}},
      {"a pair puts the code before the argument",
       NoFault,
       [](auto& d) { return d.PromptWriteItemPairRetry(3, "01", "10", "5", "R"); },
       "R5",
       {"G01", "I10", "DR5"}},
      {"an unknown name is tried count + 1 times", NoFault,
       [](auto& d) { return d.PromptWriteItemRetry(3, "01", "14", "1"); }, "", Repeated(4, {"G01", "I14"})},
      {"a silent data command is retried", Mute("D7.5", 1),
       [](auto& d) { return d.PromptWriteItemRetry(3, "01", "10", "7.5"); }, "7.5",
       Repeated(2, {"G01", "I10", "D7.5"})},
      {"a value with CR is never sent",
       NoFault,
       [](auto& d) { return d.PromptWriteItemRetry(3, "01", "10", "1\r2"); },
       "",
       {}},
      {"an argument with LF is never sent",
       NoFault,
       [](auto& d) { return d.PromptWriteItemPair("01", "10", "1\n", "R"); },
       "",
       {}},
      {"a code with a control character is never sent",
       NoFault,
       [](auto& d) { return d.PromptWriteItemPairRetry(3, "01", "10", "1", "\x01"); },
       "",
       {}},
  });
}

TEST(PromptDialectTest, ItemNames) {
  RunCases({
      {"the name, not compared with any list",
       NoFault,
       [](auto& d) { return d.PromptReadItemName("01", "14"); },
       "Unknown Thing",
       {"G01", "I14"}},
      {"only the lower-case prompt is accepted",
       Prompt("Enter item"),
       [](auto& d) { return d.PromptReadItemName("00", "99"); },
       "",
       {"G00"}},
      {"an empty name is an answer of a single read",
       NoFault,
       [](auto& d) { return d.PromptReadItemName("00", "77"); },
       kTen,
       {"G00", "I77"}},
      {"the retrying read takes an empty name as a failure", NoFault,
       [](auto& d) { return d.PromptReadItemNameRetry(3, "00", "77"); }, "", Repeated(4, {"G00", "I77"})},
      {"the retrying read gives the model name",
       NoFault,
       [](auto& d) { return d.PromptReadItemNameRetry(3, "00", "99"); },
       "QEKD",
       {"G00", "I99"}},
  });
}

TEST(IsKnownItemNameTest, FixedNamesAndTheListCompareExactly) {
  DeviceItemNames names{};
  // Checked while the list is still empty, so the fixed names are known without any entry in it.
  for (std::string_view fixed : kFixedItemNames) EXPECT_TRUE(IsKnownItemName(names, fixed)) << fixed;
  names[0] = "Zero Adjust";
  // Slots 1 to 32 stay empty, so the search must not stop at the first free slot, and an empty
  // name must still be unknown.
  names[33] = "Last Slot";
  const struct {
    const char* name;
    bool known;
  } cases[] = {
      {"Zero Adjust", true},   {"Last Slot", true},     {"Output Trim", true}, {"output trim", false},
      {"Output Trim ", false}, {" Zero Adjust", false}, {"Zero", false},       {"", false},
  };
  // The quotes make a leading or trailing space visible in a failure message.
  for (const auto& test : cases) EXPECT_EQ(IsKnownItemName(names, test.name), test.known) << '"' << test.name << '"';
}

}  // namespace prompt_dialect_test
}  // namespace virdal
