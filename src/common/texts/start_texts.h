#pragma once

#include <string>

namespace virdal {

// Texts of the catalogue that the program prints on its error output before it has a window.

// No graphical display can be reached: which variable to set, and the value it could not use
// (empty: the variable is not set).
std::string NoDisplayText(const std::string& display);

}  // namespace virdal
