#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace virdal {

// Character-wise access to UTF-8 text, for every rule that counts characters (left, mid, right,
// length, position) on text that may hold Japanese. A character is one Unicode code point; a byte
// that starts no valid UTF-8 sequence counts as one character of its own, so malformed text is
// still cut only between whole characters. Counts and positions past the text are clamped: they
// give the empty text or the whole text, never an error.

// Byte length of the character that starts at `offset` (0 at or past the end).
std::size_t Utf8CharSizeAt(std::string_view text, std::size_t offset);

// Number of characters in the text.
std::size_t Utf8Length(std::string_view text);

// Byte offset at which character number `char_count` (0-based) starts; the text's size when the
// text has no more characters than that.
std::size_t Utf8ByteOffset(std::string_view text, std::size_t char_count);

// The first `count` characters.
std::string Utf8Left(std::string_view text, std::size_t count);

// The last `count` characters.
std::string Utf8Right(std::string_view text, std::size_t count);

// Up to `count` characters from the 1-based character position `first` on; empty when `first` is
// 0 or lies past the end.
std::string Utf8Mid(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);

// 1-based character position of the first occurrence of `needle` at or after position `from`;
// 0 when there is none, when `needle` is empty or when `from` is 0.
std::size_t Utf8Find(std::string_view text, std::string_view needle, std::size_t from = 1);

// The text without its last character.
std::string_view Utf8DropLast(std::string_view text);

// The text without its first character.
std::string_view Utf8DropFirst(std::string_view text);

// Whether the text holds a control character: a C0 code (a line feed, a carriage return, a tab
// ...), DEL, or a C1 code U+0080 to U+009F.
bool HasControlCharacter(std::string_view text);

}  // namespace virdal
