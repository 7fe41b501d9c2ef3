#pragma once

namespace virdal {

class ScreenState;

// Monitoring: ON reads the screen's live items over and over into their boxes until OFF.
//
// ON (served only when the model has something to monitor) marks a live device operation, sets the
// busy flag, puts the device into monitor mode (a failure shows its message once and leaves the
// screen unlocked, nothing read), locks the screen with only OFF enabled, refreshes the unit labels,
// resets the colours and (universal input) enters I/O check mode; then it runs passes until OFF
// (or a close of the window) and ends with the device back in monitor mode where it left it, the
// busy flag cleared, the screen unlocked and the wait label hidden. A close requested meanwhile is
// taken as OFF after the item being read; it is honoured once the loop has ended (the save
// prompt then asks about the shown values).
void cmdMonitorON_Click(ScreenState& screen);

// OFF: while this screen's loop runs, asks it to stop after its pass and shows the wait label.
void cmdMonitorOFF_Click(ScreenState& screen);

// Wires ON (through the busy guard), OFF, the unit-label timers, the adjustment loops and the I/O
// check's device commands (output simulation, count presets, zero/span capture, compensation),
// where the screen has them.
void WireMonitorEvents(ScreenState& screen);

}  // namespace virdal
