#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// The units that a row's unit column names by marker on the screens whose types are chosen from
// "$I10" (input), "$I11" (output 1) and "$I41" (output 2): "$in" is the unit of the input type,
// "$ou" that of an output.

// The unit of the input type stored whole in group 1, item 10: column 5 of its "$I10" row, or,
// where that is empty (a temperature input), the caption of the first chosen temperature-unit
// button ("" when none is chosen); "" for a value that names no row.
std::string GetInputUnit(const ScreenState& screen, int row);

// "V" for a row whose unit source (column 15) is "$I11"; otherwise column 5 of the "$I41" row named
// by the whole stored value of group 1, item 41 ("" when none is).
std::string GetOutputUnit(const ScreenState& screen, int row);

// The unit the row's unit column names: "$in", "$ou", or the column's text itself.
std::string TypeUnitText(const ScreenState& screen, int row);

}  // namespace virdal
