#pragma once

#include "files/screen_state.h"

namespace virdal {

// The last test of CHECK: every value box DOWNLOAD sends whose text is meant as a number holds it
// in the plain form the device is sent (IsPlainNumber), followed on a frequency row by its unit
// ("1.5kHz"). A text the rules would read by its leading digits ("1,000" as 1, "2abc" as 2, "5<tab>6"
// as 56) or as no number at all (full-width digits) is painted inverted. Tags are texts and are not
// judged here. True when every such box passes.
bool CheckNumberForms(ScreenState& screen);

}  // namespace virdal
