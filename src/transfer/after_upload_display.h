#pragma once

#include "transfer/upload_routines.h"

namespace virdal {

class ScreenState;

// What some screens show anew once UPLOAD has rebuilt their item screen from the read values.

// The micro screen: the unit labels of the input and both outputs, named by the unit index their
// type items carry as second part ("1 0": unit 0 of UnitNameTable); then, for a device whose code
// (group 01 item 00) is 1, the cold-junction boxes.
void MicroUnitLabelsAndCjm(ScreenState& screen, const UploadRoutines& routines);

// The micro temperature models "G8YR2.def" and "G8YT2.def": item 15 takes the range of the input
// type the first list shows ("$I10" fields 2 and 3; a type not listed keeps the read range), and its
// two rows are shown again: unit labels and boxes, first in "deg C", then in the unit of the input
// type's unit index.
void MicroItem15Steps(ScreenState& screen, const UploadRoutines& routines);

// The pulse screen: the unit labels of the frequency (unit index in item 03) and of the output
// (unit index as second part of item 20).
void PulseUnitLabels(ScreenState& screen);

// The third compact generation with input code "B" (group 01 item 40) and ">= 6V" chosen: the
// boxes of setpoints 38 and 39 show their value times 5 with two decimals.
void ScaleSetpointsForInputB(ScreenState& screen);

}  // namespace virdal
