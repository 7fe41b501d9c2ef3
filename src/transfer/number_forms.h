#pragma once

#include "files/screen_state.h"

namespace virdal {

// The last test of CHECK: no value box DOWNLOAD sends (a range's second end, which goes with its
// item, included) holds a text the device would read as another quantity than the one shown, or as
// none: anything but a number in the form its row takes (ReadTypedNumber with the row's units,
// TypedUnitsOf), such as a word, an exponent ("2e1"), a second field ("0 -3"), a unit the row does
// not take ("5kHz" on a row in Hz, "500 %") or any unit where a unit list beside the box holds it
// ("1000MHZ"), a digit group, a blank inside the number, a character beyond printable ASCII; nor
// does the value stored for the box begin with no number, which a box showing a part of its item
// may show as a number. A box the user cannot type in (a fixed output's scale, a value its type
// locks) is judged where it shows digits, since its number is sent as well. Such a box is painted
// inverted. Tags are texts and are not judged here; a blank box is the blank test's.
// True when no box holds such a text.
bool CheckNumberForms(ScreenState& screen);

// A step of CHECK before its rules: each value box in view that the test above judges, whose text
// holds a number in its row's form, puts that number into the value image as an edit of the box
// stores it (StoreShownNumber). The rules and DOWNLOAD then take the number the box shows, whatever put its
// text there: a key, a paste, or a file opened over a box that already showed that text, which
// raised no change.
void StoreNumberBoxes(ScreenState& screen);

}  // namespace virdal
