#pragma once

#include <string_view>

#include "platform/controls.h"

namespace virdal {

class ScreenState;

// The unit labels beside the monitored values and their blink while a unit is read from the device.

// The `lbl_unit` element of a definition row: the whole number of its unit-label column (0 when
// that column is empty); -1 for a row outside the table, which is what an absent item finds.
int GetRowUnitLabelIndex(const ScreenState& screen, int row);

// The unit label of an item of group 01; nullptr when the item has no row or the screen no such
// label.
Label* UnitLabelOfItem(const ScreenState& screen, std::string_view item);

// Toggles an `lbl_unit` element between the highlight and the normal colour, by the colour value
// it was given; a missing element is left alone.
void BlinkUnitLabel(const ScreenState& screen, int index);

// The timer that blinks an item's unit label ("Item04_lblUnitTimer"); nullptr where the screen has
// none.
TimerControl* UnitLabelTimer(const ScreenState& screen, std::string_view item);

// Each unit-label timer of the screen blinks its item's label at every tick, looked up afresh.
void WireUnitLabelTimers(ScreenState& screen);

}  // namespace virdal
