/*
 * Reads decimal numbers from the front of a text and writes doubles back as text. On the way in,
 * DecimalNumberLength finds where the number ends and DecimalNumberValue converts that part;
 * FindLeadingNumber joins the two, and LeadingNumber and LeadingInteger build on it. On the way
 * out, FormatNumber and FormatWholeNumber leave the rounding to the standard library, while the
 * fixed and shortest decimal forms cut and pad the 15 digits that FifteenDigits delivers. The
 * functions share no state.
 */
#include "common/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace virdal {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

// Length of an exponent part ("E+05") at `from`, 0 when there is none.
std::size_t ExponentLength(std::string_view text, std::size_t from) {
  if (from >= text.size() || (text[from] != 'E' && text[from] != 'e')) return 0;
  std::size_t digits_from = from + 1;
  if (digits_from < text.size() && IsSign(text[digits_from])) ++digits_from;
  const std::size_t digits = CountDigits(text, digits_from);
  // Without a digit the E is not part of the number: "1e" and "1E+" both end after the 1.
  return digits == 0 ? 0 : digits_from + digits - from;
}

// Decimal exponent of the first significant digit of an unsigned number known to lie outside the
// double range: at least 0 means the number is too large, below 0 that it is too small. A written
// exponent is taken at most to a quarter of the long long range, which any text's digit count
// leaves far from overflowing and which still lies far beyond the double range.
long long LeadingDigitExponent(std::string_view number) {
  constexpr long long kExponentLimit = std::numeric_limits<long long>::max() / 4;
  const std::size_t exponent_at = number.find_first_of("Ee");
  long long exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::string_view digits = number.substr(exponent_at + 1);
    // DecimalNumberLength accepts an exponent only with a digit in it, so there is a first
    // character to look at.
    const bool negative = digits.front() == '-';
    if (IsSign(digits.front())) digits.remove_prefix(1);
    // When the exponent overflows, from_chars leaves the variable as it was, so the limit is put
    // in by hand; the sign is applied afterwards.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc() ||
        exponent > kExponentLimit) {
      exponent = kExponentLimit;
    }
    if (negative) exponent = -exponent;
  }
  const std::string_view mantissa = number.substr(0, exponent_at);
  const std::string_view whole = mantissa.substr(0, mantissa.find('.'));
  const std::size_t first_significant = whole.find_first_not_of('0');
  if (first_significant != std::string_view::npos) {
    // "1234e400" gives 400 + 4 - 1 = 403.
    return exponent + static_cast<long long>(whole.size() - first_significant) - 1;
  }
  const std::string_view fraction = mantissa.substr(std::min(whole.size() + 1, mantissa.size()));
  // "0.001e-400" gives -400 - 2 - 1 = -403. The search finds a digit because a mantissa of zeros
  // is in range and does not come here.
  return exponent - static_cast<long long>(fraction.find_first_not_of('0')) - 1;
}

// Negative zero compares equal to 0, so the "-0" that to_chars would leave is caught here too.
std::string WithoutNegativeZero(double value, std::string text) {
  return value == 0 ? std::string("0") : text;
}

// A double holds 15 decimal digits faithfully. Cutting there hides the binary remainder: 2.675 is
// stored slightly below that value, but its 15 digits are 2.67500000000000, so it rounds up as
// written.
constexpr int kSignificantDigits = 15;

// The 15 significant digits of a finite magnitude and the decimal exponent of the first one:
// 1234.5 gives "123450000000000" and 3; zero gives fifteen zeros and 0.
struct SignificantDigits {
  std::string digits;
  int exponent;
};

// The magnitude must not be negative: the digits are picked by position from a text such as
// "1.23450000000000e+03", with the point at index 1.
SignificantDigits FifteenDigits(double magnitude) {
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1).ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t exponent_at = text.find('e');
  std::string digits = std::string(1, text[0]) + std::string(text.substr(2, exponent_at - 2));
  std::string_view exponent_text = text.substr(exponent_at + 1);
  const bool negative = exponent_text.front() == '-';
  // from_chars takes no plus sign for an integer, and to_chars writes one.
  if (IsSign(exponent_text.front())) exponent_text.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  return {std::move(digits), negative ? -exponent : exponent};
}

// Adds one to a whole number written in decimal digits.
void IncrementDigits(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  // Reached when the digits were all nines: "99" has become "00" and now "100".
  digits.insert(digits.begin(), '1');
}

// The magnitude times 10^decimals as a whole number in decimal digits, rounded at its last digit
// with halves going up; the magnitude is taken to its 15 significant digits first.
std::string ScaledDigits(double magnitude, int decimals) {
  const auto [digits, exponent] = FifteenDigits(magnitude);
  // The digits read as a whole number, times 10^shift, are the scaled magnitude.
  const int shift = exponent - (kSignificantDigits - 1) + decimals;
  if (shift >= 0) return digits + std::string(static_cast<std::size_t>(shift), '0');
  // How many of the 15 digits stand before the rounding place. For 2.675 with 2 decimals the shift
  // is 0 - 14 + 2 = -12, which keeps 3: "267", and the next digit 5 makes it "268".
  const int kept = kSignificantDigits + shift;
  std::string scaled = kept > 0 ? digits.substr(0, static_cast<std::size_t>(kept)) : "0";
  // With none kept, the first digit still decides: 0.005 with 2 decimals goes from "0" to "1".
  // Below that the value is less than a tenth of the last place and stays "0".
  if (kept >= 0 && digits[static_cast<std::size_t>(kept)] >= '5') IncrementDigits(scaled);
  return scaled;
}

}  // namespace

std::size_t DecimalNumberLength(std::string_view text) {
  std::size_t length = !text.empty() && IsSign(text.front()) ? 1 : 0;
  const std::size_t whole_digits = CountDigits(text, length);
  length += whole_digits;
  std::size_t fraction_digits = 0;
  if (length < text.size() && text[length] == '.') {
    fraction_digits = CountDigits(text, length + 1);
    length += 1 + fraction_digits;
  }
  // A sign or a point alone is no number, but "5." and ".5" are, with a length of 2 each.
  if (whole_digits + fraction_digits == 0) return 0;
  return length + ExponentLength(text, length);
}

double DecimalNumberValue(std::string_view number) {
  if (number.empty()) return 0;
  const bool negative = number.front() == '-';
  std::string_view unsigned_number = number;
  // The sign is taken off here and put back at the end, since from_chars refuses a leading plus.
  if (IsSign(number.front())) unsigned_number.remove_prefix(1);
  double magnitude = 0;
  const auto result = std::from_chars(unsigned_number.data(), unsigned_number.data() + unsigned_number.size(), magnitude);
  // from_chars reports too large and too small with the same error and leaves the magnitude unset,
  // so the decimal exponent tells the two apart.
  if (result.ec == std::errc::result_out_of_range) {
    magnitude = LeadingDigitExponent(unsigned_number) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -magnitude : magnitude;
}

double LeadingNumber(std::string_view text) { return FindLeadingNumber(text).value_or(0); }

std::optional<double> FindLeadingNumber(std::string_view text) {
  std::string compact;
  // Blanks go before the length is measured, so digits on both sides of a gap join into one
  // number.
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact), [](char c) { return c != ' ' && c != '\t'; });
  const std::size_t length = DecimalNumberLength(compact);
  if (length == 0) return std::nullopt;
  const double value = DecimalNumberValue(std::string_view(compact).substr(0, length));
  constexpr double kLargest = std::numeric_limits<double>::max();
  // Turns the infinity of an overflowing text into the largest finite double, so callers get a
  // finite number.
  return std::clamp(value, -kLargest, kLargest);
}

double RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction < 0.5) return lower;
  if (fraction > 0.5) return lower + 1;
  // An exact half. For -2.5 the floor is -3, whose remainder is -1 and not 0, so the result is -2.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<long long> RoundToInteger(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  const double rounded = RoundHalfEven(value);
  // The upper bound is excluded because 2^63 itself does not fit, while -2^63 does. Written as a
  // negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(rounded >= -kLimit && rounded < kLimit)) return std::nullopt;
  return static_cast<long long>(rounded);
}

std::optional<long long> LeadingInteger(std::string_view text) { return RoundToInteger(LeadingNumber(text)); }

std::string FormatNumber(double value) {
  if (!std::isfinite(value)) return {};
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return WithoutNegativeZero(value, std::move(text));
}

std::string FormatWholeNumber(double value) {
  if (!std::isfinite(value)) return {};
  const double rounded = std::round(value);
  // Room for the 309 digits of the largest double and a sign.
  char buffer[std::numeric_limits<double>::max_exponent10 + 8];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0).ptr;
  // The rounded value is tested, not the original: -0.4 is not zero but rounds to negative zero.
  return WithoutNegativeZero(rounded, std::string(buffer, end));
}

// Builds the digits without a point first, then pads and places the point by counting from the
// end. `decimals` must not be negative, as it serves as a length.
std::string FormatFixedDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  std::string text = ScaledDigits(std::fabs(value), decimals);
  // Drops leading zeros but leaves the last digit, so a zero value still has one.
  text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
  const auto width = static_cast<std::size_t>(decimals) + 1;
  // Ensures a digit before the point: 0.05 with 2 decimals arrives as "5" and becomes "005", then
  // "0.05".
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  // Tested after rounding, so that -0.001 with 2 decimals loses its sign and gives "0.00".
  const bool zero = text.find_first_not_of('0') == std::string::npos;
  if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
  return value < 0 && !zero ? "-" + text : text;
}

std::string FormatOneDecimal(double value) { return FormatFixedDecimals(value, 1); }
std::string FormatTwoDecimals(double value) { return FormatFixedDecimals(value, 2); }
std::string FormatFourDecimals(double value) { return FormatFixedDecimals(value, 4); }

std::string FormatShortestDecimal(double value) {
  if (!std::isfinite(value)) return {};
  // Zero has no significant digit; stripping its trailing zeros below would leave nothing.
  if (value == 0) return "0";
  auto [digits, exponent] = FifteenDigits(std::fabs(value));
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text;
  if (exponent < 0) {
    // 0.00001 has exponent -5, so four zeros stand between the point and the "1".
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    // 1234.5 has digits "12345" and 4 whole digits, so the point falls after the "4"; 1500 has
    // digits "15" and is filled up to "1500".
    const auto whole_digits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole_digits)
      text = digits + std::string(whole_digits - digits.size(), '0');
    else
      text = digits.substr(0, whole_digits) + "." + digits.substr(whole_digits);
  }
  return value < 0 ? "-" + text : text;
}

}  // namespace virdal
