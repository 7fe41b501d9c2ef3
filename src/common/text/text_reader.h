#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text_file.h"

namespace virdal {

// The line reader under the key-and-section files (model list, definition files, configuration
// files). Lines are read through one program-wide state with one line of push-back, trimmed of
// blanks, tabs and double quotes at both ends, and split at every comma by NextCsvField. Positions
// count characters, not bytes.
//
// Errors reach the caller as results, never as exceptions: OpenTextInput says whether the file was
// opened, and ReadTextLine gives nothing for a read past the last line or on a number not open.

// The file numbers the readers use; only one of these files is read at a time.
constexpr int kModelListFileNumber = 1;
constexpr int kConfigFileNumber = 2;
constexpr int kDefinitionFileNumber = 3;
constexpr int kTableFileNumber = 4;

// A file opened for line input: its lines, decoded and untrimmed, the next one to read and, when
// ReadTextField has taken fields from its start, the byte position after them.
struct TextInputFile {
  std::vector<std::string> Lines;
  std::size_t NextLine = 0;
  std::size_t LinePosition = 0;
};

// The reader's one state; the application object owns it.
struct TextReaderState {
  std::string LineBuffer;       // the line last read or pushed back
  bool LinePushedBack = false;  // the next read returns LineBuffer again
  std::string CurrentField;     // the field last split off, trimmed
  std::map<int, TextInputFile> OpenInputs;
};

enum class OpenTextResult { kOpened, kCannotOpen, kNumberInUse };

// Opens the file for line input under the number, its bytes decoded by the rule of `code`; a
// pushed-back line is dropped either way.
OpenTextResult OpenTextInput(TextReaderState& state, const std::filesystem::path& path, int file_number,
                             TextFileCode code = TextFileCode::kCp932);

// Closes the file of that number (nothing happens when none is open); a pushed-back line is dropped.
void CloseTextInput(TextReaderState& state, int file_number);

// The end-of-file test: true when the file has no line left (or the number is not open). It looks
// at the file alone, so it reports the end while a pushed-back line still waits.
bool IsEndOfTextInput(const TextReaderState& state, int file_number);

// The pushed-back line if there is one, whatever the number; otherwise the next line of the file,
// trimmed with TrimBlanksQuotes and kept in LineBuffer. Nothing past the last line or when the
// number is not open.
std::optional<std::string> ReadTextLine(TextReaderState& state, int file_number);

// The rest of the next line, as it stands in the file (not trimmed): for a file whose line a
// ReadTextField has begun, what the fields left of it. Nothing past the last line or when the number
// is not open. A pushed-back line is not looked at.
std::optional<std::string> ReadUntrimmedTextLine(TextReaderState& state, int file_number);

// Reads the next field of a file read as a stream of comma-separated fields: blanks and tabs before
// it are skipped; a field that begins with a double quote runs to the next double quote and is taken
// without the quotes (it may hold commas), anything after it up to the comma is dropped; an unquoted
// field runs to the next comma and loses its trailing blanks. A field ends at a comma (the next one
// starts after it, on the same line) or at the line's end (the next one starts on the next line), so
// an empty line is one empty field. Nothing past the last line or when the number is not open.
std::optional<std::string> ReadTextField(TextReaderState& state, int file_number);

// The fields of one line by ReadTextField's rules, for a reader that takes a file line by line:
// "1, \"2,5\" ,3" gives "1", "2,5" and "3"; an empty line gives one empty field.
std::vector<std::string> SplitRecordFields(std::string_view line);

// Makes the next ReadTextLine return this line; a second push-back replaces the first.
void PushBackLine(TextReaderState& state, std::string line);

// Splits off the field that starts at the 1-based character position: CurrentField := the text up
// to the next comma (or the line's end), trimmed. Returns the position after that comma, or -1 when
// the field was the last of the line. Commas between double quotes split too. A position outside
// 1 to the line's length + 1 gives an empty field and -1.
int NextCsvField(TextReaderState& state, int position, std::string_view line);

// Removes tabs, blanks and double quotes at both ends of the text, in place, and returns it.
// Inner characters and every other character (a full-width blank, CR, LF) stay.
std::string& TrimBlanksQuotes(std::string& text);

}  // namespace virdal
