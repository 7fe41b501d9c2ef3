#pragma once

#include <string>

namespace virdal {

class ScreenState;

// The trigger threshold of the pulse inputs (the frequency and pulse screens): START writes the
// threshold box's value, then each pass reads the threshold (applying the last step pressed) and
// the measured frequency; the six step buttons move the threshold in volts.

// Applies the step the user pressed last, if any; the monitor's read of the threshold item calls it.
void ApplyQueuedThresholdStep(ScreenState& screen);

// One step: the device's threshold read, the step added, checked against the range and written;
// the reply becomes the item's value and is shown in its box (KeepAdjustedValue). When the present
// value or the range cannot be read, nothing is written and the communication error is shown.
void StepThreshold(ScreenState& screen, const std::string& step);
// A whole value checked and written as a step is (nothing for an empty text); when the device's
// range cannot be read, nothing is written and the communication error is shown.
void WriteThreshold(ScreenState& screen, const std::string& value);
// The range the device's range item chooses, as the range label's caption (frequency screen).
void ShowThresholdRange(ScreenState& screen);
// The measured frequency read once into its box, highlighted for 500 ms.
void ReadMeasuredFrequency(ScreenState& screen);

// Wires START/STOP and the step buttons where the screen has a threshold frame.
void WireThresholdAdjustment(ScreenState& screen);

}  // namespace virdal
