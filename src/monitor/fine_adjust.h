#pragma once

#include <string>

namespace virdal {

class ScreenState;

// The fine zero and span adjustment of the micro screen's two outputs: four groups (output 1 zero,
// output 1 span, output 2 zero, output 2 span), one running at a time. START re-reads the group's
// item every 1.3 s; its steps (+-0.01 %, +-0.1 %) and RESET are applied in the order pressed, each
// step followed by monitor mode again. Zero values are shown as the device holds them, span values
// as 100 + the device's deviation. What the device answers a step or RESET with becomes the item's
// value (KeepAdjustedValue), so that SAVE and DOWNLOAD keep the adjustment.

// Wires the four groups where the screen has them.
void WireFineAdjustment(ScreenState& screen);

}  // namespace virdal
