#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace virdal {

// Numbers read from and written to text. Nothing here depends on the process locale: the decimal
// point is always ".", and no digit grouping is read or written.

// Length in bytes of the longest front part of `text` that forms a decimal number: an optional
// sign, digits with at most one point (at least one digit), then optionally an exponent (E or e,
// an optional sign, at least one digit). 0 when the text does not begin with a number.
std::size_t DecimalNumberLength(std::string_view text);

// Value of a text that DecimalNumberLength accepts whole. A value too large for a double gives an
// infinity of its sign; one too small to tell from zero gives zero.
double DecimalNumberValue(std::string_view number);

// The number that the text's leading characters form, blanks and tabs anywhere in it skipped;
// 0 when it begins with no number. "12.5mA" gives 12.5, " 1 2" gives 12, "1e3x" gives 1000,
// "1e" gives 1. A magnitude beyond the double range gives the largest double of its sign.
double LeadingNumber(std::string_view text);

// As LeadingNumber, but nothing when the text begins with no number (a text of letters, or of
// blanks only), which a check must tell from a 0.
std::optional<double> FindLeadingNumber(std::string_view text);

// Nearest integer, halves to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2, -2.5 gives -2.
double RoundHalfEven(double value);

// RoundHalfEven as an integer; nothing when the value is not finite or the integer does not fit.
std::optional<long long> RoundToInteger(double value);

// The leading number of a numeric field made an integer, halves to the even neighbour:
// "05" gives 5, "1.5" and "2.5" give 2, "x" gives 0.
std::optional<long long> LeadingInteger(std::string_view text);

// Shortest text of the value with at most 15 significant digits; exponent form ("1E-05",
// "1.5E+20") below 0.0001 and from 1E+15 on; never "-0". Empty for infinities and NaN.
std::string FormatNumber(double value);

// The value rounded to a whole number, halves away from zero, written without decimals; never
// "-0" (-0.4 gives "0"). Empty for infinities and NaN.
std::string FormatWholeNumber(double value);

// The value with a fixed number of decimals, as the patterns "0.00" and "0.000" write it: the value
// taken to 15 significant digits, then rounded at the last decimal with halves away from zero
// (1.0005 gives "1.001" with 3 decimals); at least one digit before the point; never "-0.000".
// Empty for infinities and NaN.
std::string FormatFixedDecimals(double value, int decimals);
// "0.0", "0.00" and "0.0000": FormatFixedDecimals with one, two and four decimals (2.675 gives
// "2.68" with two, -0.5 gives "-0.50").
std::string FormatOneDecimal(double value);
std::string FormatTwoDecimals(double value);
std::string FormatFourDecimals(double value);

// The shortest decimal text of the value taken to 15 significant digits, never with an exponent
// (0.00001 gives "0.00001", 1E+20 gives "100000000000000000000"); no trailing zeros, never "-0".
// Empty for infinities and NaN.
std::string FormatShortestDecimal(double value);

}  // namespace virdal
