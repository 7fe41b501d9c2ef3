#pragma once

#include <string_view>

namespace virdal {

// A number as a user types it into a value box: blanks at either end, an optional sign, digits with
// at most one decimal point. Any other text (letters, a digit group separator, a tab or blank inside,
// an exponent, full-width digits) would reach the device as another number than the one shown.
bool IsPlainNumber(std::string_view text);

// Every character of the text is a printable ASCII one (blank to "~"). A number box must hold no
// other: a control character (the line end or tab of a pasted spreadsheet cell) cannot go onto the
// line and is not seen in the box, and a character beyond ASCII (an input method's "。" or "．", a
// full-width blank, digit or letter) reaches the device as bytes it reads as no part of the number
// shown. The empty text passes.
bool IsPrintableAscii(std::string_view text);

}  // namespace virdal
