#pragma once

#include "files/screen_state.h"

namespace virdal {

// WRITE IN and DEFAULT of the cold-junction frame: the values (or the default marker "-999.9")
// written into the device inside one device operation, with `CJM_ProgressBar` and one closing
// message; the boxes then show what the device holds. Nothing happens on a screen without the frame.

// How a write ended: every step answered, or where it failed; a box that holds no number in its
// row's form is refused before anything is sent.
enum class CjmWriteOutcome { kDone, kNotANumber, kNoCommunication, kModeRefused, kItemFailed };

void cmdWriteInCJM_Click(ScreenState& screen);
// The first series only: both boxes set to the default marker and locked, then written.
void cmdDefaultCJM_Click(ScreenState& screen);

// The device exchange of a write: communication check, programming mode, the items with their
// read-back (or the pair and its echo), monitor mode.
CjmWriteOutcome WriteCjmData(ScreenState& screen);

}  // namespace virdal
