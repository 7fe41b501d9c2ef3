#pragma once

#include <string>

#include "devsim/eeprom.h"
#include "devsim/item_store.h"
#include "files/definition_data.h"

namespace devsim {

// Fills a compact first-generation device's EEPROM as the factory leaves it, in agreement with the
// input and output types its items 10 and 11 hold: the model text at 48 ("G2YT-KA-R", the model,
// the types' parts of the model text and "R"), the ADC input type at 77, the input type code at 78
// and the output type code (at 79 on the G2Y models, at 158 on the others), the types' texts at 80
// and 96, the three input and output calibration sets with the set in use copied into the active
// areas, and at 513 the code of the input type whose sensor table the device holds.
void SeedFactoryEeprom(Eeprom& eeprom, const virdal::DefinitionData& definition, const ItemStore& items,
                       const std::string& model_name);

}  // namespace devsim
