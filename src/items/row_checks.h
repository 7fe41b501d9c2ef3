#pragma once

#include "files/screen_state.h"

namespace virdal {

// CHECK's rule for one definition row of a screen with a key table (row_check_profile.h). A row is
// judged only when it names a value box, its download condition is "Y" and that box is not locked;
// any other row passes untouched. A judged row's box is painted inverted when its key's rule fails,
// normal (or as the screen marks a valid box) when it passes, which clears an earlier CHECK's paint.
bool ValidateItemRow(ScreenState& screen, int row);

}  // namespace virdal
