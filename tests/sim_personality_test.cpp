/*
 * Sends command strings to both simulated devices and compares the answers exactly, with
 * std::nullopt standing for silence. The first two tests hand tables of conversations to Check,
 * which replays them on a device filled by Prepare. The other two use what both devices share:
 * injected answers, the mode item and live readings. A device remembers its selected group and
 * item, so the order of commands is part of what is tested.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devsim/prompt_personality.h"
#include "devsim/reply_code_personality.h"

namespace devsim {
namespace sim_personality_test {

using Answers = std::vector<std::optional<std::string>>;

// An empty tag is answered as ten blanks, the width to which a written "AB" is padded with eight.
const std::string kTen(10, ' ');

struct Conversation {
  const char* name;
  std::vector<std::string> commands;
  Answers answers;
};

void Prepare(Personality& device) {
  device.store().Define("01", "01", {"Prog/Monitor", "0"});
  device.store().Define("01", "10", {"Zero Adjust", "12.5"});
  device.store().Define("01", "50", {"TAG", "", true, "TG:"});
}

template <class P>
void Check(const std::vector<Conversation>& conversations) {
  for (const auto& conversation : conversations) {
    // A new device for each conversation, because selections and written values outlast a command:
    // after an earlier G01, the lone I10 would not get CNG.
    P device;
    Prepare(device);
    Answers answers;
    for (const auto& command : conversation.commands) answers.push_back(device.Answer(command));
    EXPECT_EQ(answers, conversation.answers) << conversation.name;
  }
}

TEST(ReplyCodePersonalityTest, AnswersEachStepWithItsCode) {
  Check<ReplyCodePersonality>({
      {"read and write", {"G01", "I10", "D7"}, {"COK", "D12.5", "D7"}},
      {"a group it lacks", {"G09"}, {"CNG"}},
      {"an item select before any group", {"I10"}, {"CNG"}},
      {"data before any item", {"G01", "D5"}, {"COK", "CNG"}},
      {"an item it lacks", {"G01", "I99"}, {"COK", "CNU"}},
      {"an empty tag", {"G01", "I50"}, {"COK", "DTG:" + kTen}},
      {"a tag written", {"G01", "I50", "DAB"}, {"COK", "DTG:" + kTen, "DTG:AB        "}},
  });
}

TEST(PromptPersonalityTest, AnswersWithThePromptTheNameAndTheValue) {
  Check<PromptPersonality>({
      {"read and write", {"G01", "I10", "D", "D7", "D"}, {"D      enter item", "DZero Adjust", "D12.5", "D7", "D7"}},
      {"a group it lacks", {"G09"}, {std::nullopt}},
      {"an item it lacks names nothing", {"G01", "I99"}, {"D      enter item", "D"}},
      {"data before any item", {"D"}, {std::nullopt}},
      {"an empty tag", {"G01", "I50", "D"}, {"D      enter item", "DTAG", "DTAG not entered!"}},
  });
}

TEST(PersonalityTest, AnInjectedAnswerLeavesTheStateAsItWas) {
  ReplyCodePersonality device;
  Prepare(device);
  // Only the first D1 gets CNG, and its write is dropped, so Mode still reads "0" until D1 comes
  // again.
  device.AnswerInstead("D1", 1, "CNG");
  // Braces evaluate their elements left to right, which keeps the commands in order; plain
  // function arguments would not.
  EXPECT_EQ((Answers{device.Answer("G01"), device.Answer("I01"), device.Answer("D1")}), (Answers{"COK", "D0", "CNG"}));
  EXPECT_EQ(device.Mode(), "0");
  EXPECT_EQ(device.Answer("D1"), "D1") << "the second arrival is answered normally";
  EXPECT_EQ(device.Mode(), "1");
  device.SetModeItem("01", "10");
  EXPECT_EQ(device.Mode(), "12.5");
}

TEST(PersonalityTest, ALiveItemAnswersItsReadingsInTurn) {
  ReplyCodePersonality codes;
  PromptPersonality prompts;
  for (Personality* device : {static_cast<Personality*>(&codes), static_cast<Personality*>(&prompts)}) {
    Prepare(*device);
    device->store().SetReadings("01", "10", {"1.5", "2.5"});
  }
  EXPECT_EQ((Answers{codes.Answer("G01"), codes.Answer("I10"), codes.Answer("I10"), codes.Answer("I10")}),
            (Answers{"COK", "D1.5", "D2.5", "D1.5"}));
  // Here selecting the item answers its name and uses up no reading, so the first D still gets
  // 1.5.
  EXPECT_EQ((Answers{prompts.Answer("G01"), prompts.Answer("I10"), prompts.Answer("D"), prompts.Answer("D")}),
            (Answers{"D      enter item", "DZero Adjust", "D1.5", "D2.5"}));
  EXPECT_THROW(codes.store().SetReadings("01", "77", {"1"}), std::out_of_range);
}

}  // namespace sim_personality_test
}  // namespace devsim
