#pragma once

#include "common/screen_id.h"
#include "devsim/personality.h"
#include "files/definition_data.h"

namespace devsim {

// The frequency devices answer a value with its row's unit after the number ("100%", "50ms"), and
// take the unit of a frequency value from a code written to group 01 item 11 before it (each family
// with its own code table): a value written in programming mode keeps the unit of the last code
// written and answers its number with that unit (the row's unit until a code has been written). The unit item is added where the model's definition has none. Nothing for the
// other families.
void BindFrequencyUnits(Personality& device, virdal::ScreenId screen, const virdal::DefinitionData& definition);

}  // namespace devsim
