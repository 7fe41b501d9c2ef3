#pragma once

#include <string>

namespace virdal {

class ScreenState;

// The unit labels of the monitored values, refreshed from the device's settings when monitoring
// starts. Each label named by the screen's refresh is highlighted, blinks through its item's unit
// timer while its unit is read, takes the unit as its caption and ends in the normal colour. A
// missing row or label is left alone. No routine here changes the value image, the data flag or
// the device's settings.

// The unit step of the screen's monitor start: its monitor units, its frequency unit, or its
// output then its frequency unit; nothing on the screens and models without one.
void RunMonitorUnitStep(ScreenState& screen);

// The units of items 04, 06 (and 07) of the first-generation, universal-input, compact, micro and
// third-generation screens.
void ShowMonitorUnits(ScreenState& screen);
// The unit of item 06, also shown beside the measured frequency, on the frequency and pulse screens.
void ShowFrequencyUnit(ScreenState& screen);
// The unit of item 04 on the pulse screens.
void ShowOutputUnit(ScreenState& screen);

// The unit of the input monitor (item 06), by the screen's model rules; "" when none.
std::string GetInputMonitorUnit(ScreenState& screen);
// The third generation's output-type unit of the two-output models; "" for the others.
std::string GetOutputTypeUnit(ScreenState& screen);

}  // namespace virdal
