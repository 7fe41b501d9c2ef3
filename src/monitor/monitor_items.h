#pragma once

#include <string>

namespace virdal {

class ScreenState;

// The reads of the monitored items (group 01) into their boxes, by the screen's monitor profile.

// True when none of the items the screen tests is shown on the current model's screen (an item
// without a definition row counts as not shown).
bool HasNoMonitorItems(const ScreenState& screen);

// One pass: each item of the screen's pass (those limited to some models only on them) read once
// into its box. A close requested meanwhile ends the pass after the item being read. A pass that
// read nothing waits as one read would, so the loop keeps serving OFF and the window.
void ReadMonitorItems(ScreenState& screen);

// One item read once into its box: the box highlighted for 500 ms. Skipped, without a read or a
// wait, when the item has no row, no box, a hidden box, or (where the screen gates by unit) a unit
// label without a caption. The read of the screen's threshold item first applies the threshold
// step pressed last. The shown text goes through the box's change handling. True when the item was
// read.
bool ReadMonitorItem(ScreenState& screen, const std::string& group, const std::string& item);

// The normal colour for the screen's monitored boxes and unit labels; missing ones are skipped.
void ResetMonitorColours(ScreenState& screen);

}  // namespace virdal
