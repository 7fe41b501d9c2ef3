#pragma once

#include <string>
#include <vector>

#include "devsim/personality.h"

namespace devsim {

// Gives the device's items the values of settings written "GROUP/ITEM=VALUE" ("01/14=0"); throws
// std::runtime_error for a malformed setting or an item the device does not have.
void ApplyItemSettings(Personality& device, const std::vector<std::string>& settings);

// Fills user tables of the device from settings written "ITEM=POINTS" ("60=300"): that many points
// at step 1 from base 0, rising within what the screens accept (a thermocouple table from 0 mV by
// 0.05 mV, an RTD table from 100 ohm by 0.35 ohm, the linearizer's X and Y together from 0 % to
// 100 %). Throws std::runtime_error for a malformed setting or an item that holds no table.
void ApplyTableSettings(Personality& device, const std::vector<std::string>& settings);

}  // namespace devsim
