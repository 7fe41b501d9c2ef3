#pragma once

#include <optional>
#include <string>

#include "files/screen_state.h"

namespace virdal {

// The value boxes of the later compact screens whose stored values keep their device's form
// (ValueText::kTwoPartItems). Items 09, 26 and 90 hold two parts, "first second", each shown by
// its own row ("09_100" the first, "09_0" the second); item 28 holds the zero and span trims as
// fractions, shown in percent in boxes 13 and 14; item 30, the trigger threshold, shows "0" when
// empty, and that "0" is stored as an edit would store it; a row marked "VAL" shows the number of its value
// without the row's unit (NumberInRowForm), and any other value whole, for CHECK to judge.

// Puts the row's stored value into value box `text_box` in that form.
void ShowTwoPartValue(ScreenState& screen, int row, int text_box);

// What an edit of the row's box stores: the text without a typed unit where the row has a unit;
// nothing for a box that shows one part of a two-part item (the item is made from its boxes
// elsewhere).
std::optional<std::string> TwoPartStoredText(const ScreenState& screen, int row, const std::string& text);

}  // namespace virdal
