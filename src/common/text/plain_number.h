#pragma once

#include <string_view>

namespace virdal {

// A number as a user types it into a value box: blanks at either end, an optional sign, digits with
// at most one decimal point. Any other text (letters, a digit group separator, a tab or blank inside,
// an exponent, full-width digits) would reach the device as another number than the one shown.
bool IsPlainNumber(std::string_view text);

// The text of a number box or table cell shows the number the device reads, as far as its
// characters go. Every character is a printable ASCII one (blank to "~"): a control character (the
// line end or tab of a pasted spreadsheet cell) cannot go onto the line and is not seen in the box,
// and a character beyond ASCII (an input method's "。" or "．", a full-width blank, digit or letter)
// reaches the device as bytes it reads as no part of the number shown. And no blank stands inside
// the number the text begins with: the checks read a number with its blanks skipped ("5 00" as
// 500, "- 5" as -5), the device and the table writes up to the blank (5, no number). Blanks at the
// ends pass, and so does a blank between the number and a unit ("5 Hz", "100 mV"). The empty text
// passes.
bool ShowsNumberAsRead(std::string_view text);

}  // namespace virdal
