#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace virdal {

// Whole text files in CP932, as the program's files are kept.

// The lines of the file as UTF-8, untrimmed. A line ends at CR LF, at CR or at LF; the end mark is
// not part of the line, and a mark at the very end of the file starts no further line. Nothing
// when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path);

// Writes the UTF-8 text to the file in CP932, creating it or replacing its whole content; line ends
// are written as they stand in the text. A character CP932 cannot hold is written as "?". False
// when the file cannot be created or written.
bool WriteTextFile(const std::filesystem::path& path, std::string_view utf8_text);

}  // namespace virdal
