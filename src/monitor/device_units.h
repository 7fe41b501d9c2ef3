#pragma once

#include <string>

namespace virdal {

class ScreenState;

// The temperature unit the device measures in ("deg C", "deg F", "K"), on the first-generation and
// the universal-input screens: group 01 item 21 read (up to six attempts), the "$I21" row holding
// the reply, its unit field; "" when the device does not answer or no row holds the reply. Reads
// only: the value image, the data flag and the device's settings stay as they are.
std::string GetTemperatureUnit(ScreenState& screen);

// The unit field of the first row of an option section whose field 1 holds the reply of one
// device item of group 01, read with the screen's dialect and retries; "" when none.
std::string DeviceOptionUnit(ScreenState& screen, const std::string& item, int retries, const std::string& section,
                             int unit_field);

}  // namespace virdal
