#pragma once

#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// The edit rules of the third generation's item screen. The alarm item switches the block of
// alarm items; the models are chosen by their definition names, compared exactly.

// The alarm block, items 22 to 24 ("QWX2.def": 22 to 23): "NO ALARM" empties and locks their boxes
// (which empties their values); any other alarm frees them in the button-text colour, leaving
// their texts. Items without a box are skipped.
void ApplyAlarmItemState(ScreenState& screen, std::string_view alarm_value);

// False exactly when the first row of the group and item (texts, exact) marks the item "N" in its
// download column: a monitored value, not a setting. An item without a row counts as used.
bool IsItemUsed(const ScreenState& screen, std::string_view group, std::string_view item);

}  // namespace virdal
