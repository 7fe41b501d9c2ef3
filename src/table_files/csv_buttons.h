#pragma once

#include "files/screen_state.h"

namespace virdal {

// OPEN *.csv and SAVE *.csv on the screens that have them: each does nothing while a device
// operation runs.
void WireTableFileButtons(ScreenState& screen);

}  // namespace virdal
