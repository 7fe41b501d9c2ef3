#pragma once

#include "files/screen_state.h"

namespace virdal {

// The last test of CHECK: no value box DOWNLOAD sends (a range's second end, which goes with its
// item, included) holds a text the device would read as another number than the one shown, or as
// none: a word where the number belongs ("abc"), a character beyond printable ASCII (full-width
// digits, an input method's "。" or "．", a full-width blank or letter, a pasted line end, a tab), a
// blank inside the number ("5 00" read as 5), a digit group ("1,000" read as 1), letters after the
// number ("2abc" read as 2) where the row takes no unit (a frequency row takes "Hz", "kHz" and
// "mHz"); nor does the value stored for the box begin with no number, which a file's word does that
// the box shows as a number (the fine span box as 100.00). Such a box is painted inverted. Tags are
// texts and are not judged here; a blank box is the blank test's.
// True when no box holds such a text.
bool CheckNumberForms(ScreenState& screen);

}  // namespace virdal
