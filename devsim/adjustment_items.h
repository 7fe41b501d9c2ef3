#pragma once

#include "devsim/personality.h"

namespace devsim {

// Items of single models that act on the device's present input instead of storing what is
// written.

// The third generation's two-point model: a write without data to group 01 item 12 (zero point) or
// 13 (span point) makes the item take the present input (group 01 item 06, the input signal) and
// answers it as any write does.
void AddZeroSpanCapture(Personality& device);

// The micro models' sensor compensation at group 01 item 27 ("Sensor Comp."), two values "x y":
// "Z" takes the present input as the first (the line resistance, or the 0 % position), "S" as the
// second (the 100 % position), "R" resets both to 0; each is answered with the command itself, and
// "D" reports the values.
void AddSensorCompensation(Personality& device);

// What the compensation commands take from the present input: "Z" the first value (ohms of line
// resistance, or the zero compensation in percent), "S" the second (the span compensation).
inline constexpr const char* kCapturedFirstValue = "12.3";
inline constexpr const char* kCapturedSecondValue = "0.45";

}  // namespace devsim
