#pragma once

#include "files/screen_state.h"

namespace virdal {

// The linearization option: a pair of option buttons (0 off, 1 on) that is a parameter item of the
// device and decides whether the linearizer tab can be used.

// A button of the option chosen, by the user or by code (the item screen selecting the stored
// value): the button's row of the option section goes into the value image, and the linearizer tab
// follows the option (LinearizerTabFollowsOption). Whether the data counts as modified is the
// unsaved-changes rule's to say, not this routine's.
void Opt_Lnr_Click(ScreenState& screen, int index);

// Gives the option buttons of the screens whose option is stored by a click their Click handler.
void WireLinearizationOption(ScreenState& screen);

// The linearizer tab enabled exactly when the off button is not selected and the model has a table
// (ModelTakesLinearizerTable).
void LinearizerTabFollowsOption(ScreenState& screen);

// After an UPLOAD on the universal compact screen: the linearizer tab follows the option again,
// unless the option's item frame is hidden (the input type does not use it), which leaves the tab.
void EnableLinearizerTab(ScreenState& screen);

// True exactly when the on button of the screen's option pair is selected: the one query of the
// option for the CHECK and DOWNLOAD steps that depend on it.
bool GetLinearizationOption(const ScreenState& screen);
// True exactly when the off button of the pair is selected.
bool LinearizationOff(const ScreenState& screen);

}  // namespace virdal
