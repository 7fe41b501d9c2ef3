#pragma once

#include <string_view>

namespace virdal {

class ScreenState;

// The zero and span capture of the third generation's two-point model: "Zero adj." and "Span adj."
// make the device take its present input as item 12 or 13 (a write without data in programming
// mode) and show the value it answers, which becomes the item's value in the configuration.

// The capture of item "12" or "13": the screen is locked like a transfer for its run (so a close
// waits for it), both buttons disabled, the item's box blinking; then the device's answer becomes
// the item's value (KeepAdjustedValue: stored, shown in the box), the device is put back into
// monitor mode, and the box left on the window colour. A
// refused programming mode writes nothing and keeps the box's text. Does nothing for another item
// or when the model gives the item no box.
void CaptureAdjustmentPoint(ScreenState& screen, std::string_view item);

void Command_I12_Click(ScreenState& screen);
void Command_I13_Click(ScreenState& screen);

// Wires both buttons behind the busy guard, and their boxes' blink timers.
void WireZeroSpanCapture(ScreenState& screen);

}  // namespace virdal
