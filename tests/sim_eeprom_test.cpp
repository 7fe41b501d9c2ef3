/*
 * Talks to a simulated EEPROM through its text dialogue and checks the reply to each command. A
 * table of exchanges goes through Converse to the one dialogue of a SimEeprom, so an open access
 * or a set address carries over to the next command. ConverseInAccess opens the access first;
 * before that the dialogue leaves DS and D to others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devsim/eeprom.h"
#include "devsim/eeprom_dialogue.h"

namespace devsim {
namespace sim_eeprom_test {

struct Exchange {
  std::string command;
  // nullopt: the item dialogue takes the command; a Reply holding nullopt: silence.
  std::optional<Reply> answer;
};

const std::vector<Exchange> kEnterAccess = {
    {"G99", Reply("D      enter item")},
    {"I10", Reply("D   EEPROM Access")},
};

struct SimEeprom {
  Eeprom eeprom;
  EepromDialogue dialogue{eeprom};

  void Converse(const std::vector<Exchange>& exchanges) {
    for (const auto& exchange : exchanges)
      EXPECT_EQ(dialogue.Take(exchange.command), exchange.answer) << exchange.command;
  }
  void ConverseInAccess(const std::vector<Exchange>& exchanges) {
    Converse(kEnterAccess);
    Converse(exchanges);
  }
};

TEST(SimEepromTest, TheAccessDialogueAndItsEnd) {
  SimEeprom sim;
  sim.Converse({
      {"DS0030-1", std::nullopt},
      {"G99", Reply("D      enter item")},
      {"I11", Reply("D")},
      {"I10", Reply("D   EEPROM Access")},
      {"DS0030-1", Reply("COK")},
      {"D41", Reply("COK")},
      {"D", Reply("D41")},
      {"I10", Reply()},
      {"G01", std::nullopt},
      {"D", std::nullopt},
  });
  EXPECT_FALSE(sim.dialogue.InAccess());
}

// Address 000C is 12: bytes 01 to 04 fill 12 to 15, then 05 to 08 start again at 0. The read runs
// straight on past 15 and finds 16 to 19 still FF.
TEST(SimEepromTest, AWriteThatCrossesAPageWrapsInsideIt) {
  SimEeprom sim;
  sim.ConverseInAccess({
      {"DS000C-8", Reply("COK")},
      {"D0102030405060708", Reply("COK")},
      {"D", Reply("D01020304FFFFFFFF")},
  });
  EXPECT_EQ(sim.eeprom.Peek(0, 4), "\x05\x06\x07\x08");
}

TEST(SimEepromTest, RefusedCommands) {
  SimEeprom sim;
  sim.ConverseInAccess({
      {"D", Reply("CNG")},
      {"D41", Reply("CNG")},
      {"DS0030-17", Reply("CNG")},
      {"DS0030-08", Reply("CNG")},
      {"DS003g-1", Reply("CNG")},
      {"DS1FFF-2", Reply("CNG")},
      {"DS1FFF-1", Reply("COK")},
      {"D4", Reply("CNG")},
      {"D4a", Reply("CNG")},
      {"X", Reply()},
  });
}

// 48 is the 0030 of the commands. The second argument counts the DS commands for that address, so
// the fourth one meets no fault.
TEST(SimEepromTest, Faults) {
  SimEeprom sim;
  sim.eeprom.Seed(48, "\xAB");
  sim.dialogue.InjectFault(48, 1, EepromFault::kRefuseAddress);
  sim.dialogue.InjectFault(48, 2, EepromFault::kSilence);
  sim.dialogue.InjectFault(48, 3, EepromFault::kLowerCaseReadBack);
  sim.ConverseInAccess({
      {"DS0030-1", Reply("CNG")},
      {"DS0030-1", Reply()},
      {"DS0030-1", Reply("COK")},
      {"D", Reply("Dab")},
      {"DS0030-1", Reply("COK")},
      {"D", Reply("DAB")},
  });
}

}  // namespace sim_eeprom_test
}  // namespace devsim
