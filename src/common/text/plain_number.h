#pragma once

#include <string_view>

namespace virdal {

// A number as a user types it into a value box: blanks at either end, an optional sign, digits with
// at most one decimal point. Any other text (letters, a digit group separator, a tab or blank inside,
// an exponent, full-width digits) would reach the device as another number than the one shown.
bool IsPlainNumber(std::string_view text);

}  // namespace virdal
