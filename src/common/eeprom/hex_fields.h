#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace virdal {

// How EEPROM fields travel as text: a data text holds two upper-case hex digits per byte. A number
// field of 1 to 4 bytes is little-endian on the device; a text field holds one CP932 byte per
// character, without terminator or length byte.

inline constexpr int kMaxNumberWidth = 4;

// The whole 32-bit number a value text stands for: a decimal number (blanks at its ends allowed),
// a fraction rounded to the nearest whole number with halves to even. Nothing for any other text
// or a number outside the 32-bit range.
std::optional<std::int32_t> EepromNumberOf(std::string_view value);

// The data text of a field. width > 0: the number's two's complement in exactly 2 x width digits
// (2013 with width 2 gives 07DD, -1 with width 3 FFFFFF, 300 with width 1 2C), most significant
// first. width <= 0: the first -width characters of the text, two digits each ("A" gives 41).
// "" when the field cannot hold the value: a number field given no number or a width above 4, a
// text field given fewer characters than its length or a character that is not one CP932 byte.
std::string ToHexField(std::string_view value, int width);

// True when the text is nothing but upper-case hex digits (0-9, A-F) and has at least one.
bool IsHexData(std::string_view data);

// The first count two-digit groups in reverse order (07DD with count 2 gives DD07); digits past
// the first 2 x count are dropped, missing groups are simply absent.
std::string SwapHexByteOrder(std::string_view data, int count);

// The number the digits give, most significant first; -1 when a character is not 0-9 or A-F
// (lower-case letters included) or when there are more than 8 digits; 0 for "". With sign < 0, 2
// and 6 digits are two's complement (80 gives -128, FFFFFF gives -1); 4 digits never are (FFFF
// gives 65535), as the device's 2-byte fields are unsigned; 8 digits are the 32-bit pattern.
std::int32_t HexToSigned(std::string_view data, int sign);

// One character per pair of digits, the pair's value taken as a CP932 byte; a character below 0
// counts as 0, any other that is no hex digit as 15 (so "0a" gives the byte 0F). A last unpaired
// digit is dropped. A byte that is no character of its own in CP932 gives U+FFFD.
std::string HexToText(std::string_view data);

// True when the value, written into a number field of that width, reads back as the same text:
// a plain decimal integer (no "+", no leading zeros, no blanks) within -128 to 127 for 1 byte,
// 0 to 65535 for 2 bytes, -8388608 to 8388607 for 3 bytes, any 32-bit number for 4 bytes.
bool NumberFitsField(std::string_view value, int width);

// True when the text, padded on the left with blanks to the length, reads back as itself: at most
// length characters, each a single CP932 byte.
bool TextFitsField(std::string_view text, int length);

}  // namespace virdal
