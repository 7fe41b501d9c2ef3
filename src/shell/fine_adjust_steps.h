#pragma once

#include "platform/form.h"

namespace virdal {

// The step and reset buttons of the output's zero and span fine adjustment: usable only while the
// adjustment of that end runs (its START/STOP switches them), never at load or after OPEN. A
// screen without them is left as it is.
void EnableOutputZeroSteps(Form& screen, bool flag);
void EnableOutputSpanSteps(Form& screen, bool flag);

}  // namespace virdal
