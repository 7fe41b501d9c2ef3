#pragma once

#include "files/screen_state.h"

namespace virdal {

// A test of CHECK: no list box DOWNLOAD sends from shows a value that none of its entries holds
// (a text from a file, a code the list has no row for, which the box shows blank). The device would
// be sent a code for another entry, or nothing it takes. Such a box is painted inverted; a judged
// box that holds an entry again loses that paint. Lists the user cannot change (locked, disabled,
// hidden, without entries), rows DOWNLOAD does not send and a blank list without a stored value
// (the blank test's) are not judged. True when every judged box holds an entry.
bool CheckListValues(ScreenState& screen);

}  // namespace virdal
