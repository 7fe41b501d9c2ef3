#pragma once

#include <optional>
#include <string>

#include "files/screen_state.h"

namespace virdal {

// The range items of the micro screen (ValueText::kRangePairs): their value holds two numbers, the
// low end, one blank and the high end. Each end has a definition row of its own: the low end's key
// ends in "_0" or "_Min", the high end's in "_100" or "_Max". Their boxes are joined into the value again when the
// value is checked or saved, so an edit of one end stores nothing by itself.

// The row's stored value as its box shows it: an end of a two-part item with three decimals (the
// input scale's ends rounded again to the display resolution of the input type the type list
// shows); any other value as the compact screens show it (compact_values.h: the fine span as its
// percentage).
std::string RangePairBoxText(const ScreenState& screen, int row);

// What an edit of the row's box stores for `text`; nothing for an end of a two-part item and for
// the calibration pair (item 34), whose boxes are joined elsewhere; any other row as on the compact
// screens (compact_values.h: the number of a unit row, the fine span's difference from 100).
std::optional<std::string> RangePairStoredText(const ScreenState& screen, int row, const std::string& text);

}  // namespace virdal
