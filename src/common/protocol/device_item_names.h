#pragma once

#include <array>
#include <string>
#include <string_view>

namespace virdal {

// The item names of the model chosen last on a prompt-dialect screen, taken from its definition
// table. Slots that the current model does not fill keep what an earlier model put there; all are
// "" at start. Shared by every screen.
inline constexpr int kDeviceItemNameSlots = 34;
using DeviceItemNames = std::array<std::string, kDeviceItemNameSlots>;

// Names the prompt dialect accepts for every model.
inline constexpr std::array<std::string_view, 14> kFixedItemNames = {
    "maintenance sw",      "Maintenance SW",   "Status 1",        "Status",         "Sensor Comp.",
    "unit frequency",      "prms initializer", "Linearize Table", "TC Table",       "RTD Table",
    "Linearization Table", "Output Mode",      "Output Trim",     "Output Up/Down",
};

// True when the name is one of the fixed names or equals a slot of the list (exact text, case
// included). The empty name never counts: it is what a select without an answer leaves, and
// unfilled slots are empty too.
bool IsKnownItemName(const DeviceItemNames& names, std::string_view name);

}  // namespace virdal
