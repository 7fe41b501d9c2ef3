#pragma once

#include "files/screen_state.h"

namespace virdal {

// On the screens whose values partly live only in their controls (a range as two boxes, a list
// choice as its row), CHECK first copies them into the value image, so that the rules and a
// following DOWNLOAD see what the screen shows. The screen's check profile lists the copies in the
// order they are written; a copy whose box or list the screen lacks is skipped.
void CopyScreenValuesToImage(ScreenState& screen);

}  // namespace virdal
