#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/text_reader.h"
#include "files/text_table.h"

namespace virdal {

// A file opened for line input under a number for as long as the object lives, so that the number
// is free again however the reading ends.
class ScopedTextInput {
 public:
  ScopedTextInput(TextReaderState& reader, const std::filesystem::path& path, int file_number,
                  TextFileCode code = TextFileCode::kCp932);
  ~ScopedTextInput();
  ScopedTextInput(const ScopedTextInput&) = delete;
  ScopedTextInput& operator=(const ScopedTextInput&) = delete;

  bool opened() const { return opened_; }

 private:
  TextReaderState& reader_;
  int file_number_;
  bool opened_;
};

inline bool IsKeyLine(std::string_view line) { return line.starts_with('$'); }

// The next line, or nothing when the file is at its end. The end test looks at the file alone, so
// a pushed-back line is not returned once the file has no line left.
std::optional<std::string> ReadLineUnlessAtEnd(TextReaderState& reader, int file_number);

// Splits the line at its commas into fields 0, 1, ... of the row, up to the table's last field;
// fields the line does not have keep their text.
void SplitIntoRow(TextReaderState& reader, std::string_view line, TextTable& table, int row);

// Fills the table row by row, one line per row, until a key line (pushed back), the end of the
// file or the last row; after the last row no further line is read.
void ReadRowSection(TextReaderState& reader, int file_number, TextTable& table);

// Each line up to the next key line (pushed back) or the end of the file fills the table's first
// row again from field 0.
void ReadLineSection(TextReaderState& reader, int file_number, TextTable& table);

}  // namespace virdal
