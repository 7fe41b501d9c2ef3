#pragma once

#include <string_view>

#include "files/definition_lookups.h"
#include "files/screen_state.h"

namespace virdal {

// The edit rules of the first generation's item screen. Some items steer others: the input type
// sets the input scale, the temperature unit, the range list and, on some models, which items the
// device uses; the filter switches the items of the filter tab. The models are chosen by their
// definition names, compared exactly.

// The models whose input types are temperatures with limits in deg C.
inline constexpr std::string_view kTemperatureInputModels[] = {"QK.def", "QW.def", "QLB.def"};

// The models whose input types have range lists (voltage and current inputs).
bool IsRangeListModel(const ScreenState& screen);

// What a list box's choice does after its text is stored at `address` and the units and the filter
// block have followed it (item_events.h), in this order: the rules of the range lists, the
// temperature inputs, the voltage ranges, and of the models QLB, QH and QHC.
void ApplyComboRules(ScreenState& screen, ItemAddress address, int combo);

// The items 24 to 30 of the filter tab: "0:NO FILTER" empties and locks their boxes (which empties
// their values); any other filter frees the boxes, leaving them empty. Items without a box are
// skipped.
void ApplyFilterItemState(ScreenState& screen, std::string_view filter_value);

}  // namespace virdal
