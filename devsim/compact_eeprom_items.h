#pragma once

#include "devsim/eeprom.h"
#include "devsim/eeprom_dialogue.h"
#include "devsim/personality.h"

namespace devsim {

// A compact first-generation device whose identity items follow its EEPROM, as the real device
// reads them from there: group 01 item 00 is named by the model text at 48, items 10 and 11 show
// the input and output type texts at 80 and 96, each trimmed of blanks. The EEPROM access dialogue
// takes its commands first; every other command sees the items as the EEPROM holds them then.
void FollowEepromModelData(Personality& device, EepromDialogue& dialogue, const Eeprom& eeprom);

}  // namespace devsim
