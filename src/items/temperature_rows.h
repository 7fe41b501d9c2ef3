#pragma once

#include <string>

#include "files/screen_state.h"
#include "items/item_profile.h"

namespace virdal {

// The temperature rows of a screen (the profile's TemperatureRows): the scale and limit ends and
// the monitor values that a temperature-unit choice relabels and converts.

// Relabels one temperature row with `unit` and converts the value its box shows from the unit its
// label showed (when that is "deg C", "deg F" or "K"; a box without a number counts as 0), written
// as a plain decimal; a converted monitor value gets the read-only colours again, since the box's
// edit has just given it the normal ones. A row that is not one of the screen's temperature rows of
// group "01", has no value box, or is -1, is left alone.
void ApplyRowTemperatureUnit(ScreenState& screen, int row, const std::string& unit);

// The temperature-unit click on the models that convert: stores the button's value text, then
// converts the temperature rows in order to the button's caption. While the item screen is being
// built it only stores and relabels: the build shows stored values in their stored unit. On the
// other models the click does nothing.
void TemperatureRowsUnit_Click(ScreenState& screen, const OptionGroupProfile& group, int index);

}  // namespace virdal
