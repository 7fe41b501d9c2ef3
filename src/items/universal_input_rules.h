#pragma once

#include "files/definition_lookups.h"
#include "files/screen_state.h"

namespace virdal {

// The edit rules of the universal input's item screen: the input and output types steer the scales,
// the unit labels, the locks of the scale boxes and the linearizer controls.

// What a list box's choice does after its text is stored at `address`. The input type (group 1,
// item 10): the temperature unit goes to deg C (converting the temperatures shown), the input scale
// takes the type's limits, the labels and locks follow the type, then the linearizer controls and
// the grid headers follow its linearizer mode. The output type (item 11): the output scale takes
// the type's limits, and its labels and locks follow. Any other list only stores its choice.
void ApplyUniversalComboRules(ScreenState& screen, ItemAddress address, int combo);

// The controls that the stored input type's linearizer mode switches. "L" (a table in percent):
// the linearization frame in place of the temperature-unit and burnout frames, and the linearizer
// tab when linearization is on. "T" and "R" (a user thermocouple or RTD table): the temperature-unit
// and burnout frames, the hint to make the table and the linearizer tab. Any other mode ("N" for a
// type "$I10" does not name): those frames, no hint, no linearizer tab. A frame whose item has no
// definition row is left alone.
void ApplyLinearizerMode(ScreenState& screen);

}  // namespace virdal
