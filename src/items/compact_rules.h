#pragma once

#include "files/definition_lookups.h"
#include "files/screen_state.h"

namespace virdal {

// The compact screens' model rules of a list choice, after its text is stored at `address`. A type
// list of the profile (TypeDefaults) writes the chosen type's default scale into the value image
// and shows those two items again (unit labels, then value boxes); the input type first chooses
// deg C (which converts the shown temperatures), and afterwards resets the profile's unit-freed
// item. On the universal input the kind (item 0) switches its items (input_kind_rules.h), and the
// input type chooses the table of the table tab: the user thermocouple or RTD table, or the
// linearizer. False when the chosen type is in no row of its section: then only its text was
// stored and the choice counts as no edit.
bool ApplyCompactComboRules(ScreenState& screen, ItemAddress address, int combo);

}  // namespace virdal
