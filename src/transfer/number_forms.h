#pragma once

#include "files/screen_state.h"

namespace virdal {

// The last test of CHECK: no value box DOWNLOAD sends holds a number in a form the device would
// read as another number or as none: full-width digits, a tab, a digit group ("1,000" read as 1),
// letters after it ("2abc" read as 2) where the row takes no unit (a frequency row takes "Hz",
// "kHz" and "mHz"). Such a box is painted inverted. Tags are texts and are not judged here. True
// when no box holds such a number.
bool CheckNumberForms(ScreenState& screen);

}  // namespace virdal
