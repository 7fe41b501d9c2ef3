#pragma once

#include "files/screen_state.h"

namespace virdal {

// The controls outside the item lines that a model decides (monitoring and count buttons, value
// boxes of the monitoring frame, adjustment buttons), set after the rows of every build: the
// screen's defaults first, then the first rule of its profile that names the model. Because it
// runs after the rows, it overrides what the definition rows said about these controls. A control
// the screen lacks is skipped.
void ApplyModelControls(ScreenState& screen);

}  // namespace virdal
