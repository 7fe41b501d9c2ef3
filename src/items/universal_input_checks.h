#pragma once

#include "files/screen_state.h"

namespace virdal::UniversalInputChecks {

// The CHECK rules of the universal input's screen, judged one definition row at a time. The input
// scale must lie within the input type's limits in the shown temperature unit and span at least
// its least span; the output scale likewise for the output type; alarm setpoints and hysteresis
// widths lie within the input span (in percent or in the input's unit, as the alarm keeps them);
// the fine adjustment, timers and delays have fixed ranges.

// Judges the row and paints its value box: inverted when invalid, normal when valid. When a scale's
// low end fails for too small a span, the box after its own (the high end's) is inverted too; the
// high end's row repaints it when it comes. Rows without a value box, rows not marked for checking
// and locked boxes pass unpainted; an empty value fails. True when the row is valid.
bool ValidateItemValue(ScreenState& screen, int row);

}  // namespace virdal::UniversalInputChecks
