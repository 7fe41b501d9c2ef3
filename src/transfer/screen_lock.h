#pragma once

namespace virdal {

class ScreenState;

// The lock of a screen while a device operation runs: its command buttons and tabs disabled (the
// model list stays enabled; the busy guard keeps its clicks out) and, where a loop writes into
// them, some item boxes read-only. The tabs' states at the lock replace the definition's tab flags,
// so the unlock, and every later rebuild that applies the flags, gives back what the user had.

// Locks the screen: buttons off, live-adjust boxes read-only, tab states saved, every tab disabled.
void DisableTabsForTransfer(ScreenState& screen);

// Unlocks it: buttons on, live-adjust boxes editable, tabs back by the screen's restore rule; where
// the screen says so, the linearizer tab then follows the linearization option.
void RestoreTabsAfterTransfer(ScreenState& screen);

// Enables or disables every command button the screen's lock switches.
void SetCommandButtonsEnabled(ScreenState& screen, bool enabled);

// Writes each tab's enabled state ("True"/"False") into the screen's tab flags.
void SaveTabStates(ScreenState& screen);

// Makes the live-adjust boxes read-only (or editable again). A box whose definition row is missing
// is left alone.
void DisableLiveAdjustBoxes(ScreenState& screen, bool locked);

}  // namespace virdal
