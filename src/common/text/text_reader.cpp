/*
 * Reads open text files by number, as whole lines or field by field, from lines loaded in full
 * when the file is opened. Each open file keeps its line and its position within that line, so
 * field and line reads can be mixed. One pushed-back line, shared by all file numbers, takes
 * precedence in ReadTextLine; opening or closing a file discards it. NextCsvField works apart from
 * the files, on a line the caller holds.
 */
#include "common/text/text_reader.h"

#include <algorithm>

#include "common/text/utf8_chars.h"

namespace virdal {

namespace {
constexpr std::string_view kTrimmedChars = "\t \"";
// What the field reader skips before a field and drops after an unquoted one.
constexpr std::string_view kFieldBlanks = " \t";
}

OpenTextResult OpenTextInput(TextReaderState& state, const std::filesystem::path& path, int file_number,
                             TextFileCode code) {
  // Discarded even when the opening then fails.
  state.LinePushedBack = false;
  if (state.OpenInputs.contains(file_number)) return OpenTextResult::kNumberInUse;
  std::optional<std::vector<std::string>> lines = ReadTextFileLines(path, code);
  if (!lines) return OpenTextResult::kCannotOpen;
  state.OpenInputs[file_number] = TextInputFile{std::move(*lines)};
  return OpenTextResult::kOpened;
}

void CloseTextInput(TextReaderState& state, int file_number) {
  state.OpenInputs.erase(file_number);
  state.LinePushedBack = false;
}

// A number that is not open counts as at its end, so the readers that ask here first can look the
// file up without a throw. A pushed-back line is not considered.
bool IsEndOfTextInput(const TextReaderState& state, int file_number) {
  const auto input = state.OpenInputs.find(file_number);
  return input == state.OpenInputs.end() || input->second.NextLine >= input->second.Lines.size();
}

// A pushed-back line comes back as it was given, untrimmed, whatever the file number. Otherwise
// the line is trimmed in LineBuffer itself, so the buffer and the result agree.
std::optional<std::string> ReadTextLine(TextReaderState& state, int file_number) {
  if (state.LinePushedBack) {
    state.LinePushedBack = false;
    return state.LineBuffer;
  }
  if (IsEndOfTextInput(state, file_number)) return std::nullopt;
  state.LineBuffer = *ReadUntrimmedTextLine(state, file_number);
  return TrimBlanksQuotes(state.LineBuffer);
}

std::optional<std::string> ReadUntrimmedTextLine(TextReaderState& state, int file_number) {
  if (IsEndOfTextInput(state, file_number)) return std::nullopt;
  TextInputFile& input = state.OpenInputs.at(file_number);
  // After ReadTextField has taken part of the line, this gives what is left of it: after "a" from
  // "a,b" it gives "b".
  std::string rest = input.Lines[input.NextLine++].substr(input.LinePosition);
  input.LinePosition = 0;
  return rest;
}

namespace {

struct RecordField {
  std::string text;
  std::size_t next;  // where the next field of the line starts; npos when this one ended the line
};

// Commas between quotes do not split, because the comma is looked for from the closing quote on;
// text between that quote and the comma is dropped. A quote left open runs to the end of the line.
// From `12 , "a,b"` come `12` and then `a,b`.
RecordField TakeRecordField(std::string_view line, std::size_t from) {
  const std::size_t start = std::min(line.find_first_not_of(kFieldBlanks, from), line.size());
  const bool quoted = start < line.size() && line[start] == '"';
  const std::size_t closing = quoted ? std::min(line.find('"', start + 1), line.size()) : start;
  const std::size_t comma = std::min(line.find(',', closing), line.size());
  std::string field(quoted ? line.substr(start + 1, closing - start - 1) : line.substr(start, comma - start));
  if (!quoted) field.erase(std::min(field.find_last_not_of(kFieldBlanks) + 1, field.size()));
  // A comma at the very end gives a start equal to the line's size, which the next call reads as
  // an empty last field.
  return {std::move(field), comma < line.size() ? comma + 1 : std::string_view::npos};
}

}  // namespace

std::optional<std::string> ReadTextField(TextReaderState& state, int file_number) {
  if (IsEndOfTextInput(state, file_number)) return std::nullopt;
  TextInputFile& input = state.OpenInputs.at(file_number);
  RecordField field = TakeRecordField(input.Lines[input.NextLine], input.LinePosition);
  if (field.next != std::string_view::npos) {
    input.LinePosition = field.next;
  } else {
    ++input.NextLine;
    input.LinePosition = 0;
  }
  return std::move(field.text);
}

// An empty line gives one empty field, and "a," gives two.
std::vector<std::string> SplitRecordFields(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t from = 0; from != std::string_view::npos;) {
    RecordField field = TakeRecordField(line, from);
    fields.push_back(std::move(field.text));
    from = field.next;
  }
  return fields;
}

void PushBackLine(TextReaderState& state, std::string line) {
  state.LineBuffer = std::move(line);
  state.LinePushedBack = true;
}

// Puts the field at `position`, counted in characters from 1, into CurrentField and returns where
// the next one starts, or -1 after the last. Quotes are trimmed but do not protect a comma. `line`
// must not view CurrentField, which is cleared first.
int NextCsvField(TextReaderState& state, int position, std::string_view line) {
  state.CurrentField.clear();
  if (position < 1) return -1;
  // A position past the line's end starts at the end, which gives the empty last field, so the line
  // is walked only up to the field's end (never over all of it on each call).
  const std::string_view rest = line.substr(Utf8ByteOffset(line, position - 1));
  const std::size_t comma = rest.find(',');
  const std::string_view field = rest.substr(0, comma);
  state.CurrentField = field;
  TrimBlanksQuotes(state.CurrentField);
  if (comma == std::string_view::npos) return -1;
  // Counts the field before trimming, since the position refers to the line: "ab,cd" from 1 gives
  // 1 + 2 + 1 = 4.
  return position + static_cast<int>(Utf8Length(field)) + 1;
}

std::string& TrimBlanksQuotes(std::string& text) {
  const std::size_t last = text.find_last_not_of(kTrimmedChars);
  text.erase(last == std::string::npos ? 0 : last + 1);
  // A text of blanks and quotes alone is already empty here, and erasing from it does nothing.
  text.erase(0, text.find_first_not_of(kTrimmedChars));
  return text;
}

}  // namespace virdal
