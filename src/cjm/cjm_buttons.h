#pragma once

#include "files/screen_state.h"

namespace virdal {

// Wires `cmdChangeCJM` and the frame's four buttons, each behind the busy guard, on the screens
// with the cold-junction frame.
void WireCjmButtons(ScreenState& screen);

}  // namespace virdal
