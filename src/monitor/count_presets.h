#pragma once

#include <string_view>

namespace virdal {

class ScreenState;

// The count presets of the third generation's counters: a count typed into an item's set box is
// written to the device in programming mode, its echo shown in the item's display box, and the
// device put straight back into monitor mode. Items 03 (OUTPUT on "QDK2.def" and "QDZ3.def"), 04
// (cmdSet2) and 06 (cmdSet3).

// The preset of a count item ("03", "04", "06"): nothing locked or sent unless CheckCountValue
// accepts the set box; a refused programming mode leaves the screen idle with the boxes as they
// were; otherwise the screen ends unlocked with the set box empty, enabled and focused. Does
// nothing for another item, or when the model gives the item's set or display row no box.
void PresetCountItem(ScreenState& screen, std::string_view item);

// True when the item's set box holds a plain number (IsPlainNumber: not empty, no digit groups, no
// letters, no full-width digits) within the item's range; the box is then
// rewritten as its whole number (the fraction dropped toward zero). Otherwise the count range
// message has been shown and the box keeps what was typed.
bool CheckCountValue(ScreenState& screen, std::string_view item);

void cmdSet2_Click(ScreenState& screen);
void cmdSet3_Click(ScreenState& screen);

// Wires cmdSet2 and cmdSet3 behind the busy guard, and the display boxes' blink timers.
void WireCountPresets(ScreenState& screen);

}  // namespace virdal
