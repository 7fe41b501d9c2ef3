#pragma once

#include "files/screen_state.h"

namespace virdal {

// The tabs after the model's tab flags, with the table tab (the linearizer tab) as the screen's
// item profile says (TableTabRule): by its flag only; also disabled while the linearization option
// is off; or by the option alone, then enabled and captioned for a user thermocouple or RTD table
// that the input-type list (the list box of item 10) shows. A definition without an item-10 row or
// list leaves that last step out. The item build runs it first; the transfers give the tabs back
// with it.
void ApplyTabFlagsAndTableTab(ScreenState& screen);

}  // namespace virdal
