/*
 * Converts between value texts and the hex digits in which EEPROM fields travel, and tells
 * beforehand whether a value would come back unchanged. Number digits are built most significant
 * first, so SwapHexByteOrder has to run after ToHexField on the way out and before HexToSigned on
 * the way back; text needs no swap. The functions keep no state, and the two fit checks share
 * their parsing with the writing side.
 */
#include "common/eeprom/hex_fields.h"

#include <algorithm>
#include <limits>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"

namespace virdal {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

std::string HexByte(unsigned byte) { return {kDigits[(byte >> 4) & 0xF], kDigits[byte & 0xF]}; }

// The value of a hex digit; nothing for any other character.
std::optional<unsigned> DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The CP932 byte of one character; nothing when the character takes two bytes or has none.
std::optional<unsigned char> SingleByteOf(std::string_view character) {
  const std::string bytes = Utf8ToCp932(character);
  // A "?" counts only when the character itself is "?"; for any other it is taken as a substitute
  // for a character CP932 lacks.
  if (bytes.size() != 1 || (bytes == "?" && character != "?")) return std::nullopt;
  return static_cast<unsigned char>(bytes.front());
}

std::string NumberField(std::string_view value, int width) {
  const auto number = EepromNumberOf(value);
  if (!number || width > kMaxNumberWidth) return "";
  // As unsigned bits, negative numbers are already two's complement. Bytes above the width are
  // dropped without an error: 70000 (11170 hex) in two bytes gives 1170.
  const auto bits = static_cast<std::uint32_t>(*number);
  std::string data;
  for (int byte = width - 1; byte >= 0; --byte) data += HexByte(bits >> (8 * byte));
  return data;
}

std::string TextField(std::string_view text, std::size_t length) {
  if (Utf8Length(text) < length) return "";
  std::string data;
  for (std::size_t n = 1; n <= length; ++n) {
    const auto byte = SingleByteOf(Utf8Mid(text, n, 1));
    if (!byte) return "";
    data += HexByte(*byte);
  }
  return data;
}

// The range a number field of the width reads back in.
bool InReadBackRange(long long value, int width) {
  // These limits must match how HexToSigned reads each width: 1 and 3 bytes signed, 2 bytes
  // unsigned.
  switch (width) {
    case 1:
      return value >= -128 && value <= 127;
    case 2:
      return value >= 0 && value <= 65535;
    case 3:
      return value >= -8388608 && value <= 8388607;
    case 4:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::int32_t> EepromNumberOf(std::string_view value) {
  if (!IsNumeric(value)) return std::nullopt;
  const auto whole = RoundToInteger(LeadingNumber(value));
  // Checked before the cast, which would otherwise change the number: 2147483648 is refused.
  if (!whole || *whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*whole);
}

std::string ToHexField(std::string_view value, int width) {
  return width > 0 ? NumberField(value, width) : TextField(value, static_cast<std::size_t>(-width));
}

bool IsHexData(std::string_view data) {
  return !data.empty() && std::all_of(data.begin(), data.end(), [](char c) { return DigitValue(c).has_value(); });
}

std::string SwapHexByteOrder(std::string_view data, int count) {
  std::string swapped;
  for (int group = count - 1; group >= 0; --group) {
    const auto at = static_cast<std::size_t>(2 * group);
    // Groups past the end are skipped, so 07DD with count 3 still gives DD07.
    if (at < data.size()) swapped += data.substr(at, 2);
  }
  return swapped;
}

std::int32_t HexToSigned(std::string_view data, int sign) {
  constexpr std::size_t kMaxDigits = 8;
  if (data.size() > kMaxDigits) return -1;
  std::uint32_t number = 0;
  for (char c : data) {
    const auto digit = DigitValue(c);
    if (!digit) return -1;
    number = number * 16 + *digit;
  }
  const auto bits = static_cast<unsigned>(4 * data.size());
  const bool twos_complement = sign < 0 && (data.size() == 2 || data.size() == 6);
  // From half the range upwards the full range is subtracted: 80 is 128 - 256 = -128. Testing
  // twos_complement first keeps the shifts to 8 or 24 bits; with no digits, bits - 1 would wrap
  // around.
  if (twos_complement && number >= (1u << (bits - 1))) return static_cast<std::int32_t>(number) - (1 << bits);
  // Eight digits are the 32-bit pattern as it stands.
  return static_cast<std::int32_t>(number);
}

std::string HexToText(std::string_view data) {
  const auto lenient = [](char c) -> unsigned { return c < '0' ? 0 : DigitValue(c).value_or(15); };
  std::string text;
  for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
    const char byte = static_cast<char>(lenient(data[at]) * 16 + lenient(data[at + 1]));
    text += Cp932ToUtf8(std::string_view(&byte, 1));
  }
  return text;
}

bool NumberFitsField(std::string_view value, int width) {
  const auto number = EepromNumberOf(value);
  // Comparing the texts refuses what parsing accepts but a read-back would not repeat: "007"
  // returns as 7, and "2.6" is rounded to 3.
  return number && std::to_string(*number) == value && InReadBackRange(*number, width);
}

bool TextFitsField(std::string_view text, int length) {
  const std::size_t count = Utf8Length(text);
  // The text is converted at its own length, as padding is not part of it. The empty text is
  // accepted separately because TextField also gives "" for length 0.
  return length >= 0 && count <= static_cast<std::size_t>(length) && (count == 0 || !TextField(text, count).empty());
}

}  // namespace virdal
