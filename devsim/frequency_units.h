#pragma once

#include "common/screen_id.h"
#include "devsim/personality.h"
#include "files/definition_data.h"

namespace devsim {

// The frequency devices keep one unit for their frequency values, chosen by a code written to
// group 01 item 11 (each family with its own code table): every value whose row is in a frequency
// unit answers with its number in the unit of the last code written (the row's unit until then).
// Nothing for a family without such a unit item.
void BindFrequencyUnits(Personality& device, virdal::ScreenId screen, const virdal::DefinitionData& definition);

}  // namespace devsim
