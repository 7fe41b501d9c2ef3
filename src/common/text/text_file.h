#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace virdal {

// Whole text files in CP932, as the program's files are kept.

// How a file's bytes are taken. The program's own files are CP932. Files a user brings from other
// tools (table point files from a spreadsheet, configuration files from a text editor) may be UTF-8
// instead: a file that begins with the UTF-8 byte-order mark is UTF-8 (the mark dropped), and so is
// one whose bytes are all valid UTF-8, unless they are CP932 as well and hold no character of three
// or more UTF-8 bytes (CP932 half-width katakana can pair up as two-byte UTF-8 characters, while
// every Japanese character takes three bytes in UTF-8); any other is CP932.
enum class TextFileCode { kCp932, kUtf8OrCp932 };

// The lines of the file as UTF-8, untrimmed. A line ends at CR LF, at CR or at LF, and at CR CR LF,
// the end a mail program leaves when it doubles the CR of a CR LF; the end mark is not part of the
// line, and a mark at the very end of the file starts no further line. Nothing when the file cannot
// be opened or read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path,
                                                          TextFileCode code = TextFileCode::kCp932);

// The bytes of a file as UTF-8 text, decoded by the rule of `code`.
std::string DecodeTextFile(std::string_view bytes, TextFileCode code);

// True when DecodeTextFile takes every byte as part of a character, replacing none: CP932 throughout
// for kCp932; for kUtf8OrCp932, UTF-8 throughout after the UTF-8 mark, and without it UTF-8 or
// CP932 throughout.
bool IsTextFileUnder(std::string_view bytes, TextFileCode code);

// True when the bytes are UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

// UTF-8 text with every byte that is not part of a valid sequence shown as U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes);

// A run of bytes: where it starts and how many bytes it has.
struct ByteRun {
  std::size_t at;
  std::size_t size;
};

// The first character of three or more bytes in bytes that are UTF-8 throughout: such bytes are
// taken as UTF-8 also where they are CP932 as well. Nothing when the bytes are not UTF-8 throughout
// or hold no such character.
std::optional<ByteRun> FirstLongUtf8Character(std::string_view bytes);

// The whole content of the file; nothing when it cannot be opened or read, with the reason in `error`.
// Only a regular file is read: a folder gives is_a_directory, anything else (a named pipe, a device, a
// socket) NotARegularFileError, without waiting for a writer and without reading.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::error_code& error);

// The error of a path that names neither a regular file nor a folder.
std::error_code NotARegularFileError();

// The lines of the decoded text, cut as ReadTextFileLines cuts them.
std::vector<std::string> SplitTextLines(std::string_view text);

// Writes the UTF-8 text to the file in CP932, creating it or replacing its whole content; line ends
// are written as they stand in the text. A character CP932 cannot hold is written as "?". False
// when the file cannot be created or written.
bool WriteTextFile(const std::filesystem::path& path, std::string_view utf8_text);

}  // namespace virdal
