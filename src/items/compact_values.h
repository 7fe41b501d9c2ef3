#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// How the compact screens show a stored value in its value box. A row marked "VAL" in its value-form
// column shows the number of its value without the row's unit ("12.5mV" shows "12.5" on a row in
// mV, NumberInRowForm). The fine span adjustment (group 1, item 20) is stored as the difference
// from 100 and shown as a percentage around 100 with two decimals ("-2" shows "98.00"). Any other
// value of those rows, such as a file's "1e2", "1 0", a word or another unit, shows whole, for CHECK
// to judge; an empty value shows "".
std::string CompactShownValue(const ScreenState& screen, int row);

// What an edit of the row's value box stores for the box's text: a row with a unit stores the
// numeric head without the typed unit or letters (not on the profile's item that keeps its text);
// the fine span stores the typed percentage minus 100 with two decimals ("100.5" stores "0.50").
// An empty text stores "".
std::string CompactStoredValue(const ScreenState& screen, int row, const std::string& text);

}  // namespace virdal
