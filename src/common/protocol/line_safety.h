#pragma once

#include <string_view>

namespace virdal {

// A value may go onto the line only when it holds no control character (below 32): CR or LF would
// end the command early and turn the rest into a second command, and the device reads no other
// control character as part of a value.
bool SafeOnTheLine(std::string_view value);

}  // namespace virdal
