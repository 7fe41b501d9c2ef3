#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// The tabs after the model's tab flags, with the table tab (the linearizer tab) as the screen's
// item profile says (TableTabRule): by its flag only; also disabled while the linearization option
// is off; or by the option alone, then enabled and captioned for a user thermocouple or RTD table
// that the input-type list (the list box of item 10) shows; or never by its flag but by the first
// ModelTableTab rule naming the model: while its "without" button is not chosen, or while the
// input-type list shows the rule's user table (no rule: disabled). A definition without an item-10
// row or list leaves the type's part out. The item build runs it first; the transfers give the tabs
// back with it.
void ApplyTabFlagsAndTableTab(ScreenState& screen);

// After a linearization choice: on the models whose ModelTableTab rule goes by it, the table tab is
// enabled exactly when its "without" button is not chosen.
void ApplyTableTabOfLinearization(ScreenState& screen);

// After an input-type choice on a screen with ModelTableTab rules and a model whose rule does not go
// by the linearization: the tab is enabled exactly when `type_name` is the type of a rule (of any
// model), and that rule's table is set up on it.
void ApplyTableTabOfType(ScreenState& screen, const std::string& type_name);

}  // namespace virdal
