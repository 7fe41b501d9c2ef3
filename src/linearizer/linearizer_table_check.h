#pragma once

#include <functional>

#include "files/screen_state.h"

namespace virdal {

// The checks of the first-generation screen's linearizer grid that its CHECK runs before values go
// to a device. Each paints the bad cells inverted and returns true when the table is valid.

// The 16-point table (group 1, items 60 to 91).
bool CheckLinearizerTable16(ScreenState& screen);
// The 100-point table (groups 2 and 3).
bool CheckLinearizerTable(ScreenState& screen);

using LinearizerTableCheck = std::function<bool(ScreenState& screen)>;

// The two checks as a caller receives them, so that a test can stand in for them.
struct LinearizerTableChecks {
  LinearizerTableCheck CheckLinearizerTable16;
  LinearizerTableCheck CheckLinearizerTable;
};

// The program's own checks.
inline LinearizerTableChecks ProgramLinearizerTableChecks() { return {CheckLinearizerTable16, CheckLinearizerTable}; }

}  // namespace virdal
