#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// The units of the compact screens' items, and the output scale that some models fix.

// The unit of the stored input type: its row's unit column, or for a temperature type (empty unit)
// the caption of the first chosen temperature-unit button ("" when none is chosen). "" when the
// type is in no row of its section, and on the universal input when the stored input kind is in no
// "$I00" row; a kind naming no known section counts as a temperature type.
std::string GetCompactInputUnit(const ScreenState& screen);

// The unit column of the "$I11" row of the stored output type (group 1, item 11); "" for none.
std::string GetCompactOutputUnit(const ScreenState& screen);

// The unit a row's unit column names: "$in" and "$ou" the units above, any other text as written.
std::string CompactUnitText(const ScreenState& screen, const std::string& unit_column);

// Once an output type is stored, the output scale boxes (items 12 and 13 of group 1) show their
// values without the row's unit (ShowNumberWithoutRowUnit), locked on the models the profile names
// and editable on the others.
// Nothing while no output type is stored; an item without a value box is skipped.
void LockOutputScaleForModel(ScreenState& screen);

// After a temperature unit was chosen: the input scale ends and the monitor values (items 14, 15,
// 04 and 07 of group 1, where they have a row and a value box) take the unit on their labels. Out
// of an item build, a value whose label showed a temperature unit is converted into its box, whose
// change stores it; the build shows stored values in their stored unit and converts nothing. The
// monitor values keep the read-only colours.
void ApplyScaleTemperatureUnit(ScreenState& screen, const std::string& unit);

}  // namespace virdal
