#pragma once

namespace virdal {

class ScreenState;

// The output trim of the compact frequency screen: a zero and a span group. START (the zero group
// first puts the device into monitor mode) locks the screen, sends the one step that moves the
// device's trim to a value typed into the group's box, then re-reads the trims about once a second;
// the last step pressed (+-0.01 %, +-0.1 %) or RESET goes to the device as a relative trim command
// at the next pass, at most once (a step without answer is told with the communication error).
// STOP unlocks the screen at once; the busy flag stays until the loop has ended. The trims read
// after a step (at the next pass, or at the end when STOP came first) become the trim item's value
// (KeepAdjustedValue), so that SAVE and DOWNLOAD keep them.

// Wires both groups where the screen has them.
void WireOutputTrim(ScreenState& screen);

}  // namespace virdal
