#pragma once

#include "files/screen_state.h"
#include "transfer/check_routines.h"

namespace virdal {

// CHECK: the values of a screen judged before anything goes to a device. It talks to no device and
// sets no busy flag. The screen's check profile gives its form; the routines, the rules and table
// checks of the other parts (the program's own unless a caller hands others).

// The gate of every DOWNLOAD and the core of the CHECK button: the blank-field test (a blank field
// ends it with its message), the copy of the screen's values into the value image, the item rules
// (every rule runs, so every bad box is painted; the per-row screens move the progress bar after
// each row), the screen's table check; one invalid-data message when a rule or the table failed.
// True when everything passed. `linearizer_in_use` is the enabled state of the linearizer tab as
// the caller noted it before locking the screen: the screens whose table check (or first-point
// blank test) depends on that tab read it, since the lock has disabled the tab.
bool CheckAllItems(ScreenState& screen, bool linearizer_in_use, const CheckRoutines& routines);
bool CheckAllItems(ScreenState& screen, bool linearizer_in_use);
// The same with the linearizer tab as it is now.
bool CheckAllItems(ScreenState& screen);

// The CHECK button: CheckAllItems in the screen's form (under the screen lock, or followed by the
// linearizer table), the progress bar at 100 and the completion message when all passed; then both
// progress bars at 0 and, on the screens with a linearizer grid, the grid marked as repainted by
// CHECK, whatever the result.
void cmdCheck_Click(ScreenState& screen, const CheckRoutines& routines);
void cmdCheck_Click(ScreenState& screen);

// Whether the screen's linearizer tab is enabled; false on a screen without one.
bool LinearizerTabEnabled(const ScreenState& screen);

}  // namespace virdal
