/*
 * Checks a typed number strictly and splits it into number and unit. ReadTypedNumber trims the
 * blanks, NumberLength measures the number at the front, and whatever follows must be empty or one
 * of the given units.
 */
#include "common/text/plain_number.h"

#include <algorithm>

namespace virdal {

namespace {

constexpr char kBlank = ' ';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `at` may equal the size of the text but not exceed it, as substr would throw.
std::size_t DigitsFrom(std::string_view text, std::size_t at) {
  const std::size_t end = std::ranges::find_if_not(text.substr(at), IsDigit) - text.begin();
  return end - at;
}

// The length of the sign, digits and point the text begins with; 0 when it holds no digit.
std::size_t NumberLength(std::string_view text) {
  std::size_t length = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
  std::size_t digits = DigitsFrom(text, length);
  length += digits;
  if (length < text.size() && text[length] == '.') {
    const std::size_t fraction = DigitsFrom(text, length + 1);
    digits += fraction;
    length += 1 + fraction;
  }
  return digits == 0 ? 0 : length;
}

std::string_view WithoutEndBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

std::optional<TypedNumber> ReadTypedNumber(std::string_view text, std::span<const std::string> units) {
  const std::string_view shown = WithoutEndBlanks(text);
  const std::size_t length = NumberLength(shown);
  if (length == 0) return std::nullopt;
  const std::string_view unit = WithoutEndBlanks(shown.substr(length));
  // The unit must match exactly, case included. "2e1" stops after the "2", and "e1" is then
  // refused unless it is listed.
  if (!unit.empty() && std::ranges::find(units, unit) == units.end()) return std::nullopt;
  return TypedNumber{std::string(shown.substr(0, length)), std::string(unit)};
}

// With no units given, anything after the number but blanks makes it fail.
bool IsPlainNumber(std::string_view text) { return ReadTypedNumber(text).has_value(); }

}  // namespace virdal
