#pragma once

#include <string_view>

#include "files/definition_lookups.h"
#include "files/screen_state.h"

namespace virdal {

// The screen's item-state rule (item_profile.h, ItemStateRuleUse): the model rule that locks or
// frees a block of items by the value of one item.

// Runs the rule with `value` standing for the value of its item; nothing on a screen without one.
void ApplyItemStateRule(ScreenState& screen, std::string_view value);

// After a list choice stored at `address`: runs the rule with the stored value when the address is
// the rule's item, whatever the model.
void ApplyItemStateRuleOfChoice(ScreenState& screen, ItemAddress address);

}  // namespace virdal
