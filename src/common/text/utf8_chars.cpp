/*
 * Walks UTF-8 text one code point at a time. Utf8CharSizeAt alone decides how many bytes a
 * character takes, and the counting, cutting and searching functions step by its result, so they
 * agree on where characters begin. Inside the text it returns at least 1, which is what makes
 * their loops end. Nothing is cached: a character position is found by walking from the start of
 * the text, so repeated lookups in a long text cost a new walk each time.
 */
#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

// Continuation bytes have the top bits 10, which is the range 0x80 to 0xBF.
bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that a lead byte announces, 1 for a byte that cannot lead one.
std::size_t AnnouncedLength(unsigned char lead) {
  // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards would lie above U+10FFFF, so
  // they fall through to 1 like a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Range of the byte after the lead byte; it excludes overlong forms, surrogates and code points
// above U+10FFFF, as iconv does.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  // Four lead bytes narrow the range of their successor: E0 80 would be overlong, ED A0 would
  // begin the surrogate U+D800, F0 80 would be overlong and F4 90 would be U+110000.
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuationByte(second);
  }
}

}  // namespace

std::size_t Utf8CharSizeAt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return 1;  // ASCII, most of what the program walks, takes one test
  const std::size_t length = AnnouncedLength(lead);
  // Must come before the reads below, which rely on the whole sequence lying inside the text. A
  // sequence cut off by the end counts byte by byte: a final E3 81 makes two characters.
  if (length == 1 || offset + length > text.size()) return 1;
  if (!SecondByteFits(lead, static_cast<unsigned char>(text[offset + 1]))) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuationByte(static_cast<unsigned char>(text[offset + i]))) return 1;
  }
  return length;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += Utf8CharSizeAt(text, offset)) ++count;
  return count;
}

std::size_t Utf8ByteOffset(std::string_view text, std::size_t char_count) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < char_count && offset < text.size(); ++i) offset += Utf8CharSizeAt(text, offset);
  return offset;
}

std::string Utf8Left(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, Utf8ByteOffset(text, count)));
}

std::string Utf8Right(std::string_view text, std::size_t count) {
  const std::size_t length = Utf8Length(text);
  // The comparison keeps the unsigned subtraction from wrapping; a count of the whole length or
  // more skips nothing.
  const std::size_t skipped = count < length ? length - count : 0;
  return std::string(text.substr(Utf8ByteOffset(text, skipped)));
}

std::string Utf8Mid(std::string_view text, std::size_t first, std::size_t count) {
  // Also keeps first - 1 below from wrapping to a huge number. For "aあb" with first 2 and count 1,
  // the rest starts at byte 1 and its first character is "あ".
  if (first == 0) return {};
  const std::string_view rest = text.substr(Utf8ByteOffset(text, first - 1));
  return std::string(rest.substr(0, Utf8ByteOffset(rest, count)));
}

std::size_t Utf8Find(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty() || from == 0) return 0;
  std::size_t position = from;
  // Offset counts bytes and position counts characters, and both advance together. The needle is
  // compared at character starts only, so it cannot match from the middle of a valid character.
  // "う" in "あいう" is found at byte 6 and reported as 3.
  for (std::size_t offset = Utf8ByteOffset(text, from - 1); offset < text.size();
       offset += Utf8CharSizeAt(text, offset), ++position) {
    if (text.substr(offset).starts_with(needle)) return position;
  }
  return 0;
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Utf8DropLast(std::string_view text) {
  const std::size_t length = Utf8Length(text);
  if (length == 0) return text;
  return text.substr(0, Utf8ByteOffset(text, length - 1));
}

std::string_view Utf8DropFirst(std::string_view text) { return text.substr(Utf8CharSizeAt(text, 0)); }

bool HasControlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += Utf8CharSizeAt(text, at)) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // C1 codes are encoded as C2 80 to C2 9F, while C2 A0 is already a no-break space. The size
    // test makes sure a second byte exists before it is read.
    const bool c1 = byte == 0xC2 && Utf8CharSizeAt(text, at) == 2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) return true;
  }
  return false;
}

}  // namespace virdal
