#pragma once

#include <string>
#include <vector>

#include "devsim/personality.h"

namespace devsim {

// Gives the device's items the values of settings written "GROUP/ITEM=VALUE" ("01/14=0"); throws
// std::runtime_error for a malformed setting or an item the device does not have.
void ApplyItemSettings(Personality& device, const std::vector<std::string>& settings);

}  // namespace devsim
