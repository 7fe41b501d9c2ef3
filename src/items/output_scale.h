#pragma once

#include "files/screen_state.h"

namespace virdal {

// The output scale items 12 and 13 of group 1 (their lock by model: compact_units.h).

// A newly chosen model's output scale: items 12 and 13 both take the default range of the first
// output type ("$I11" row 0), then the rows showing their ends ("12_0", "12_100", "13_Min",
// "13_Max") get their unit labels, and after that their value boxes, again.
void ShowOutputScaleLabels(ScreenState& screen);

}  // namespace virdal
