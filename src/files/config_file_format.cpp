#include "files/config_file_format.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/text_file.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "files/section_reader.h"

namespace virdal {

CfgRecord SplitCfgRecord(TextReaderState& reader, std::string_view line) {
  CfgRecord record;
  int position = 1;
  while (record.count < 3 && position != -1) {
    position = NextCsvField(reader, position, line);
    record.fields[record.count++] = reader.CurrentField;
  }
  record.more = position != -1;
  return record;
}

std::optional<int> CfgFieldNumber(std::string_view field) {
  const std::optional<long long> number = LeadingInteger(field);
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

void ReadCfgRecordSection(TextReaderState& reader, MessageBoxHost& host,
                          const std::function<bool(const CfgRecord&)>& apply) {
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kConfigFileNumber)) {
    if (IsKeyLine(*line)) {
      PushBackLine(reader, *line);
      return;
    }
    const CfgRecord record = SplitCfgRecord(reader, *line);
    if (record.count < 3 || !apply(record) || record.more) {
      MsgCfgGroupItemFormatError(host);
      return;
    }
  }
}

bool IsCfgSectionKey(std::string_view line, std::string_view table_key) {
  return line == kCfgKeyDefFile || line == kCfgKeyData || line == kCfgKeyMemo || line == kCfgKeyEnd ||
         (!table_key.empty() && line == table_key);
}

namespace {

// A line of the memo after its first that the reader, trimming it as every line, would take for the
// start of a section, which ends the memo there.
bool HasSectionKeyLine(std::string_view memo, std::string_view table_key) {
  constexpr std::string_view kTrimmed = " \t\"";
  for (std::size_t at = memo.find_first_of("\r\n"); at != std::string_view::npos;) {
    const std::size_t end = memo.find_first_of("\r\n", at + 1);
    std::string_view line = memo.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
    line.remove_prefix(std::min(line.find_first_not_of(kTrimmed), line.size()));
    line.remove_suffix(line.size() - std::min(line.find_last_not_of(kTrimmed) + 1, line.size()));
    if (IsCfgSectionKey(line, table_key)) return true;
    at = end;
  }
  return false;
}

// Whether the reader, trimming the text as a line or field, gives back less than the text: for a
// value, less than the text without its blanks at the ends.
bool LosesItsEnds(std::string_view text, CfgTextForm form) {
  std::string trimmed(text);
  TrimBlanksQuotes(trimmed);
  if (form != CfgTextForm::kValue) return trimmed != text;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  return trimmed != text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The first line of the memo (counted from 1) that the reader would give back trimmed; 0 for none.
// The reader's lines end at a carriage return, with or without a line feed after it.
int FirstMemoLineLosingItsEnds(std::string_view memo) {
  int number = 1;
  for (std::size_t start = 0;; ++number) {
    const std::size_t end = memo.find('\r', start);
    if (LosesItsEnds(memo.substr(start, end == std::string_view::npos ? end : end - start), CfgTextForm::kMemo))
      return number;
    if (end == std::string_view::npos) return 0;
    start = end + (memo.substr(end, 2) == "\r\n" ? 2 : 1);
  }
}

}  // namespace

std::optional<UnsavableCfgText> FindUnsavableCfgText(std::string_view text, CfgTextForm form,
                                                     std::string_view table_key) {
  if (form == CfgTextForm::kMemo) {
    if (HasSectionKeyLine(text, table_key)) return UnsavableCfgText{UnsavableText::kKeyLine};
    if (const int line = FirstMemoLineLosingItsEnds(text)) return UnsavableCfgText{UnsavableText::kEdgeBlanks, line};
    return std::nullopt;
  }
  if (form == CfgTextForm::kValue && text.find(',') != std::string_view::npos)
    return UnsavableCfgText{UnsavableText::kComma};
  if (text.find_first_of("\r\n") != std::string_view::npos) return UnsavableCfgText{UnsavableText::kLineBreak};
  if (LosesItsEnds(text, form)) return UnsavableCfgText{UnsavableText::kEdgeBlanks};
  return std::nullopt;
}

std::optional<std::string> FirstCharactersReadAsUtf8(std::string_view text) {
  const std::optional<ByteRun> run = FirstLongUtf8Character(Utf8ToCp932(text));
  if (!run) return std::nullopt;
  // The characters whose code-page bytes the run overlaps.
  std::string characters;
  std::size_t byte = 0;
  for (std::size_t at = 0; at < text.size() && byte < run->at + run->size; at += Utf8CharSizeAt(text, at)) {
    const std::string_view character = text.substr(at, Utf8CharSizeAt(text, at));
    const std::size_t end = byte + Utf8ToCp932(character).size();
    if (end > run->at) characters += character;
    byte = end;
  }
  return characters;
}

void DropCfgSeparatorKey(int& key) {
  if (key == ',') key = 0;
}

namespace {

// A line of a box's text as the user finds it: "メモの3行目"; the box alone for line 0.
std::string LinePlace(std::string box, int line) {
  if (line == 0) return box;
  return box + "の" + std::to_string(line) + "行目";
}

}  // namespace

void CfgWriter::WriteRecordLine(std::initializer_list<std::string_view> leading, std::string_view text,
                                const PlaceName& place, CfgTextForm form) {
  if (!refusal_) {
    if (const std::optional<UnsavableCfgText> unsavable = FindUnsavableCfgText(text, form, table_key_))
      refusal_ = Refusal{LinePlace(place(), unsavable->line), unsavable->why, ""};
    else if (const std::optional<std::string> character = FirstCharacterCp932Changes(text))
      refusal_ = Refusal{place(), std::nullopt, *character};
  }
  if (!read_as_utf8_) {
    if (const std::optional<std::string> characters = FirstCharactersReadAsUtf8(text))
      read_as_utf8_ = Refusal{place(), std::nullopt, *characters};
  }
  std::vector<std::string_view> fields(leading);
  fields.push_back(text);
  out_.WriteRecordLine(fields);
}

std::optional<CfgWriter::Refusal> CfgWriter::FirstRefusal() const {
  if (refusal_) return refusal_;
  // A file whose code-page bytes are UTF-8 throughout, with a character of three bytes or more,
  // would open as UTF-8.
  if (read_as_utf8_ && FirstLongUtf8Character(Utf8ToCp932(Text()))) return read_as_utf8_;
  return std::nullopt;
}

void WriteCfgNumberedRecord(CfgWriter& out, int first, int second, std::string_view text,
                            const CfgWriter::PlaceName& place) {
  out.WriteRecordLine({std::to_string(first), std::to_string(second)}, text, place);
}

std::string CfgTableRowPlace(int row) { return "ﾃｰﾌﾞﾙの" + std::to_string(row) + "行目"; }

std::string CfgItemPlace(const DefinitionData& definition, const TableRowOfItem& table_row, int group, int item) {
  char code[16];
  std::snprintf(code, sizeof code, "%02d-%02d", group, item);
  const int title_field = ColumnIndex(definition.Profile.layout, DefinitionColumn::kTitle);
  const TextTable& rows = definition.Data;
  for (int row = rows.first_row(); row < rows.end_row(); ++row) {
    const ItemAddress address = ItemAddressOf(rows, row);
    const std::string& title = rows.Cell(row, title_field);
    if (address.group == group && address.item == item && !title.empty()) return std::string(code) + " " + title;
  }
  // No row names a cell of the linearizer table: the user finds it by its row of the grid.
  if (const std::optional<int> row = table_row ? table_row({group, item}) : std::nullopt) return CfgTableRowPlace(*row);
  return code;
}

void WriteCfgValueRecords(CfgWriter& out, const ConfigImage& image, int group_count, const DefinitionData& definition,
                          const TableRowOfItem& table_row) {
  for (int group = 0; group < group_count; ++group)
    for (int item = 0; item < ConfigImage::kItems; ++item)
      if (const std::string& value = image.Value(group, item); !value.empty())
        WriteCfgNumberedRecord(out, group, item, value, [&] { return CfgItemPlace(definition, table_row, group, item); });
}

}  // namespace virdal
