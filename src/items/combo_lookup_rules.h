#pragma once

#include <string>

#include "files/definition_lookups.h"
#include "files/screen_state.h"

namespace virdal {

// The list-choice rules of the later compact generations (ComboRules::kLookupRules): the chosen
// text is looked up in the rule's section, the row's codes go into the items the rule writes, the
// rows of the dependent items are shown again and the rule's follow-up runs.

// Runs the rule of the choice of `address` with the list's text; true when there was no rule or it
// ran, false when its lookup found no row (then nothing was written).
bool ApplyComboLookupRule(ScreenState& screen, ItemAddress address, const std::string& text);

}  // namespace virdal
