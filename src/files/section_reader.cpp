/*
 * Fills tables from a numbered text input, line by line. A line starting with '$' ends a section
 * and is pushed back rather than consumed. Both section readers split through SplitIntoRow and
 * differ in the row they fill.
 */
#include "files/section_reader.h"

namespace virdal {

ScopedTextInput::ScopedTextInput(TextReaderState& reader, const std::filesystem::path& path, int file_number,
                                 TextFileCode code)
    : reader_(reader),
      file_number_(file_number),
      opened_(OpenTextInput(reader, path, file_number, code) == OpenTextResult::kOpened) {}

ScopedTextInput::~ScopedTextInput() {
  // A failed opening leaves this object no number to give back.
  if (opened_) CloseTextInput(reader_, file_number_);
}

std::optional<std::string> ReadLineUnlessAtEnd(TextReaderState& reader, int file_number) {
  if (IsEndOfTextInput(reader, file_number)) return std::nullopt;
  return ReadTextLine(reader, file_number);
}

// Each field is split off the front of what is left of the line, so a row is read in one walk.
void SplitIntoRow(TextReaderState& reader, std::string_view line, TextTable& table, int row) {
  std::string_view rest = line;
  for (int field = 0; field < table.fields(); ++field) {
    const bool more = NextCsvField(reader, 1, rest) != -1;
    table.SetCell(row, field, reader.CurrentField);
    // Must leave before the cut below: with no comma left, find gives npos, npos + 1 wraps to 0,
    // and the same text would be split again.
    if (!more) return;
    rest.remove_prefix(rest.find(',') + 1);
  }
}

void ReadRowSection(TextReaderState& reader, int file_number, TextTable& table) {
  for (int row = table.first_row(); row < table.end_row(); ++row) {
    const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, file_number);
    if (!line) return;
    if (IsKeyLine(*line)) {
      PushBackLine(reader, *line);
      return;
    }
    SplitIntoRow(reader, *line, table, row);
  }
}

void ReadLineSection(TextReaderState& reader, int file_number, TextTable& table) {
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, file_number)) {
    if (IsKeyLine(*line)) {
      PushBackLine(reader, *line);
      return;
    }
    // A shorter line overwrites only the fields it has: "4" after "1,2,3" leaves 4, 2, 3.
    SplitIntoRow(reader, *line, table, table.first_row());
  }
}

}  // namespace virdal
