#include "files/config_file_reader.h"

#include <optional>
#include <string>

#include "common/application.h"
#include "common/text/text_file.h"
#include "common/texts/messages.h"
#include "files/config_file_format.h"
#include "files/section_reader.h"
#include "files/table_sections.h"

namespace virdal {

namespace {

constexpr int kFile = kConfigFileNumber;
// Configuration files are kept and edited outside the program, and today's editors save UTF-8.
constexpr TextFileCode kCfgCode = TextFileCode::kUtf8OrCp932;
constexpr std::string_view kLineBreak = "\r\n";

// What the key loop does after a line that should be a key.
enum class AfterKey { kGoOn, kStop, kNotAKey };

ScreenId ScreenOf(const ConfigFileContext& screen) { return screen.Definition.Profile.screen; }

bool IsKeyOfScreen(std::string_view line, ScreenId screen) { return IsCfgSectionKey(line, TableSectionKey(screen)); }

// Reads lines up to the next key line, which it pushes back, and returns the last line before it
// ("" when there is none). At the end of the file nothing is pushed back.
std::string ReadLinesToKey(TextReaderState& reader) {
  std::string last;
  while (std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile)) {
    if (IsKeyLine(*line)) {
      PushBackLine(reader, std::move(*line));
      break;
    }
    last = std::move(*line);
  }
  return last;
}

// "$DefFile": its last line names the definition file. False when the reading stops here.
bool ReadDefFileSection(Application& app, const ConfigFileContext& screen) {
  const std::string name = ReadLinesToKey(app.text_reader());
  const int row = FindModelRowByDef(screen.Models, name);
  app.globals().SavedListIndex = row;
  if (row != 0) screen.DefFileName = name;
  // The screen with one fixed definition names it in its own files, and the list has no such name.
  const bool own_files_unlisted = !screen.Definition.Profile.fixed_file.empty();
  if (!own_files_unlisted) return row != 0;
  if (row != 0) return false;
  screen.ModelListClick();
  return true;
}

void ReadDataSection(TextReaderState& reader, MessageBoxHost& host, ConfigImage& image) {
  ReadCfgRecordSection(reader, host, [&](const CfgRecord& record) {
    const std::optional<int> group = CfgFieldNumber(record.fields[0]);
    const std::optional<int> item = CfgFieldNumber(record.fields[1]);
    if (!group || !item || !image.Holds(*group, *item)) return false;
    image.SetValue(*group, *item, record.fields[2]);
    return true;
  });
}

// The text of an author or memo record: the rest of the line after its first comma, trimmed.
std::string RecordText(std::string_view line) {
  std::string text(line.substr(line.find(',') + 1));
  return TrimBlanksQuotes(text);
}

// Records "0", author and "1", memo. A line without a comma continues the memo on a new line, and
// so do every line after the memo record and a "$" line that is no key of the screen.
void ReadMemoSection(TextReaderState& reader, ScreenId screen, AuthorMemoTexts& texts) {
  bool memo_record_read = false;
  while (std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile)) {
    if (IsKeyOfScreen(*line, screen)) {
      PushBackLine(reader, std::move(*line));
      return;
    }
    if (memo_record_read || IsKeyLine(*line) || line->find(',') == std::string::npos) {
      texts.Memo.append(kLineBreak).append(*line);
      continue;
    }
    NextCsvField(reader, 1, *line);
    const std::optional<int> kind = CfgFieldNumber(reader.CurrentField);
    if (kind == 0) texts.Author = RecordText(*line);
    if (kind == 1) {
      texts.Memo = RecordText(*line);
      memo_record_read = true;
    }
  }
}

// The table section places its points by the model and the values read before it, and the writer
// saves them by where they were placed: a model or values read after it could make the file say
// another table than the one it holds, which a save would not read back. The writer never puts
// them there.
bool DecidesTablePlacement(const std::string& key) { return key == kCfgKeyDefFile || key == kCfgKeyData; }

AfterKey ReadSection(Application& app, const ConfigFileContext& screen, const std::string& key,
                     bool table_read) {
  TextReaderState& reader = app.text_reader();
  const std::string_view table_key = TableSectionKey(ScreenOf(screen));
  if (table_read && DecidesTablePlacement(key)) return AfterKey::kNotAKey;
  if (key == kCfgKeyDefFile) return ReadDefFileSection(app, screen) ? AfterKey::kGoOn : AfterKey::kStop;
  if (key == kCfgKeyData) {
    ReadDataSection(reader, app.messages(), screen.Image);
  } else if (!table_key.empty() && key == table_key) {
    ReadCfgTableSection(reader, app.messages(), screen);
  } else if (key == kCfgKeyMemo) {
    ReadMemoSection(reader, ScreenOf(screen), screen.AuthorMemo);
  } else {
    return AfterKey::kNotAKey;
  }
  return AfterKey::kGoOn;
}

}  // namespace

void ReadConfigFile(Application& app, const ConfigFileContext& screen) {
  TextReaderState& reader = app.text_reader();
  MessageBoxHost& host = app.messages();
  screen.TableSizeText.clear();
  screen.Image.Clear();
  screen.AuthorMemo.Clear();
  const ScopedTextInput input(reader, app.globals().ConfigFilePath, kFile, kCfgCode);
  if (!input.opened()) {
    MsgFileNotFound(host);
    return;
  }
  ReadLinesToKey(reader);
  if (!reader.LinePushedBack) {
    MsgCfgFormatError(host);
    return;
  }
  // The end of the file after a section ends the reading before the line that ended the section is
  // looked at: a key on the very last line is not acted on.
  bool table_read = false;
  while (const std::optional<std::string> key = ReadTextLine(reader, kFile)) {
    const AfterKey next = ReadSection(app, screen, *key, table_read);
    table_read = table_read || (*key == TableSectionKey(ScreenOf(screen)) && TableTabLayoutOf(ScreenOf(screen)));
    if (next == AfterKey::kNotAKey && *key != kCfgKeyEnd) MsgCfgFormatError(host);
    if (next != AfterKey::kGoOn || IsEndOfTextInput(reader, kFile)) return;
  }
}

ConfigFileLook LookIntoConfigFile(TextReaderState& reader, const std::filesystem::path& path) {
  using Verdict = ConfigFileLook::Verdict;
  ConfigFileLook look;
  const std::optional<std::string> bytes = ReadFileBytes(path, look.error);
  if (!bytes) return {Verdict::kCannotRead, look.error, std::nullopt};
  if (!IsTextFileUnder(*bytes, kCfgCode)) return {Verdict::kNotText, {}, std::nullopt};
  const ScopedTextInput input(reader, path, kFile, kCfgCode);
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile)) {
    if (*line != kCfgKeyDefFile) continue;
    std::string name = ReadLinesToKey(reader);
    if (look.def_file_name && *look.def_file_name != name) return {Verdict::kModelsDiffer, {}, std::nullopt};
    look.def_file_name = std::move(name);
  }
  return look;
}

void SelectModelOfConfigFile(MessageBoxHost& host, const ModelTable& models, std::string_view def_file_name,
                             const std::function<void(int row)>& select_row) {
  for (int row = 0; row < kModelRows; ++row) {
    if (models.DefFileName(row) == def_file_name) {
      select_row(row);
      return;
    }
  }
  MsgModelTypeVerifyError(host);
}

}  // namespace virdal
