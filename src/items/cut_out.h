#pragma once

#include "files/screen_state.h"

namespace virdal {

// The cut-out item (group 1, item 11) of the screens with the buttons `cmdSetCutOut` and
// `cmdDisableCutOut`: an editable value starting at "0", or disabled, which the box shows as
// "Disable" while the device gets "-10". A model without a box for the item leaves the buttons
// without effect.

// Connects the two buttons where the screen has them.
void WireCutOutButtons(ScreenState& screen);

// The box unlocked in the normal colours, showing "0" (which its edit stores).
void cmdSetCutOut_Click(ScreenState& screen);

// The box locked and grey, showing "Disable"; the item holds "-10".
void cmdDisableCutOut_Click(ScreenState& screen);

}  // namespace virdal
