#pragma once

#include <string>
#include <string_view>

namespace virdal {

class ScreenState;

// Replies that single models give in a form of their own, brought into the form the screen keeps
// while UPLOAD's item loop stores them.

// The counter models "QDK2.def" and "QDZ3.def": after the value of group 01 `item` was stored, a
// value that carries a unit loses it (the unit's 2 or 1 characters; a shorter value becomes "") and
// the count direction the device reports becomes the text the screen keeps ("$I09QDK2": field 1 to
// field 2; any other value stays). Other models and items are left alone.
void ConvertModelItemReply(ScreenState& screen, int item);

// The micro temperature models "G8YR2.def" and "G8YT2.def" report their input range and scale
// (item codes "15_Min" and "14_0") as two numbers, which the screen keeps for a device in "deg C".
bool IsMicroRangeRow(const ScreenState& screen, std::string_view item);
// The value of such a row: when the device's range unit (GetInputRangeUnit) is "deg F", each of the
// two numbers less 25.6, joined by one blank ("125.6 225.6" gives "100 200"); otherwise, and for an
// empty value, as it is.
std::string ConvertMicroRange(ScreenState& screen, const std::string& value);

}  // namespace virdal
