#pragma once

#include "files/screen_state.h"

namespace virdal {

// The input-type rules of the fifth compact generation. The input type (item 07, list 3, "$I07")
// decides which input ranges (list 2) and sensitivities (list 5) are offered; its fifth type fixes
// the sensitivity to the first row of "$I08" and the threshold (item 09) to "0", and switches off
// the sensitivity list, the threshold's box and frame and the button that starts the threshold
// adjustment, until another type is chosen or the screen is built again.

// After a choice of the input type: the range and scale items it decides (boxes 5 and 6, their unit
// labels, items 11, 14 and 15) emptied, then CheckInputType.
void InputTypeChosen(ScreenState& screen);

// The two lists refilled for the shown input type, then the fifth type's settings, or the controls
// in use again with the sensitivity the type fixes.
void CheckInputType(ScreenState& screen);

// At the end of a successful UPLOAD: the fifth type's settings when the device reported that type;
// nothing otherwise.
void ApplyUploadedInputType(ScreenState& screen);

}  // namespace virdal
