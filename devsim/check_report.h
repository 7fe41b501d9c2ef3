#pragma once

#include <string>

namespace virdal {
class ScreenState;
}

namespace devsim {

// The items CHECK painted invalid on the screen, with what their boxes hold ("01/24 \"0\"", one
// after another with a blank between), so that a tool whose run against a served device fails says
// which of the device's settings to change; "" when CHECK painted none.
std::string ItemsMarkedInvalid(const virdal::ScreenState& screen);

}  // namespace devsim
