#pragma once

#include "files/screen_state.h"

namespace virdal {

// The blank-field test that opens every CHECK: the first empty field the user has to fill ends the
// check with one message. Each screen runs its own form of it (its check profile): the list boxes,
// the value boxes up to a last index, and on one screen the first linearizer point. Boxes and lists
// the screen does not have are skipped. Each routine returns true when it found and reported a blank
// field.

// True when value box `box` is the box of one of the screen's excluded items (the monitor and
// output-simulation panel); items without a box never match.
bool IsRowExcludedFromCheck(const ScreenState& screen, int box);

// The value boxes, from 0 to the last index. A box is blank when it is visible, empty (and, where
// the screen says so, enabled), not locked, and none of the boxes that may stay empty: the tag's
// (whose value then gets ten blanks), the excluded items', the cold-junction items' and, where the
// screen says so, the boxes of items the model does not use. The blank box found is painted
// inverted, so that the user sees which box the message means.
bool CheckBlankTexts(ScreenState& screen, int last_index);

// The screen's item list boxes up to `Combo`(last_list).
bool CheckBlankCombos(ScreenState& screen, int last_list);

// X and Y of the linearizer grid's first point.
bool CheckBlankLnrCells(ScreenState& screen);

// The screen's whole test in order: its list boxes, its value boxes and, when the screen tests it
// and the linearizer is in use, the first linearizer point.
bool CheckBlankFields(ScreenState& screen, bool linearizer_in_use);

}  // namespace virdal
