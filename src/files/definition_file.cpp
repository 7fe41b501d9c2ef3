#include "files/definition_file.h"

#include "common/application.h"
#include "common/texts/messages.h"
#include "common/texts/program_file_messages.h"
#include "files/definition_check.h"
#include "files/program_file.h"
#include "files/section_reader.h"

namespace virdal {

namespace {

constexpr int kFile = kDefinitionFileNumber;

// "$I11" as the container of its title line and body rows: other data lines inside it are ignored,
// body lines beyond its rows among them.
void ReadI11Section(TextReaderState& reader, DefinitionData& data) {
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile)) {
    if (*line == "$I11Title") {
      ReadLineSection(reader, kFile, data.I11Title);
    } else if (*line == "$I11Body") {
      ReadRowSection(reader, kFile, data.I11Body);
    } else if (IsKeyLine(*line)) {
      PushBackLine(reader, *line);
      return;
    }
  }
}

// Reads the section of a key the screen accepts; false when it accepts no such key.
bool ReadSection(TextReaderState& reader, const std::string& key, DefinitionData& data, bool& data_read) {
  const DefinitionProfile& profile = data.Profile;
  if (key == "$Data") {
    ReadRowSection(reader, kFile, data.Data);
    data_read = true;
  } else if (key == "$SSTab" && profile.tab_flags_from_file) {
    ReadLineSection(reader, kFile, data.TabFlags);
  } else if (key == "$I11" && profile.i11_title_and_body) {
    ReadI11Section(reader, data);
  } else if (const auto option = data.Options.find(key); option != data.Options.end()) {
    ReadRowSection(reader, kFile, option->second);
  } else {
    return false;
  }
  return true;
}

// Skips the free lines before the first key line and leaves that line pushed back; false when the
// file has no key line.
bool SkipToFirstKey(TextReaderState& reader) {
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile)) {
    if (IsKeyLine(*line)) {
      PushBackLine(reader, *line);
      return true;
    }
  }
  return false;
}

// Reads section after section. The end of the file after a section ends the reading before the
// line that ended the section is looked at. Returns false when reading stopped at a line that is
// neither an accepted key nor "$End". `data_read` tells whether a "$Data" section was read.
bool ReadSections(TextReaderState& reader, DefinitionData& data, bool& data_read) {
  if (!SkipToFirstKey(reader)) return true;
  while (const std::optional<std::string> key = ReadTextLine(reader, kFile)) {
    if (!ReadSection(reader, *key, data, data_read)) return *key == "$End";
    if (IsEndOfTextInput(reader, kFile)) return true;
  }
  return true;
}

enum class ReadOutcome { kRead, kNotOpened, kFormatError, kNoDataSection };

ReadOutcome ReadFile(TextReaderState& reader, const std::filesystem::path& path, DefinitionData& data) {
  const ScopedTextInput input(reader, path, kFile, kProgramFileCode);
  if (!input.opened()) return ReadOutcome::kNotOpened;
  bool data_read = false;
  if (!ReadSections(reader, data, data_read) || FindDefinitionFault(data)) return ReadOutcome::kFormatError;
  // A definition exists for its items: one without a "$Data" section is a damaged file.
  return data_read ? ReadOutcome::kRead : ReadOutcome::kNoDataSection;
}

// The one message for a reading that failed, naming the file.
void ReportOutcome(MessageBoxHost& host, const std::filesystem::path& path, ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::kRead: break;
    case ReadOutcome::kNotOpened:
      MsgProgramFileUnreadable(host, path.string(), std::make_error_code(std::errc::io_error));
      break;
    case ReadOutcome::kFormatError: MsgDefFormatError(host, path.string()); break;
    case ReadOutcome::kNoDataSection: MsgProgramFileDamaged(host, path.string()); break;
  }
}

// Reads the file at the path, which exists for the name; false after the message of a failure.
bool ReadNamedFile(Application& app, const std::filesystem::path& path, DefinitionData& data) {
  const ProgramFileLook look = LookIntoProgramFile(path);
  if (look.verdict != ProgramFileLook::Verdict::kReadable) {
    ReportProgramFileLook(app.messages(), path, look);
    return false;
  }
  const ReadOutcome outcome = ReadFile(app.text_reader(), path, data);
  ReportOutcome(app.messages(), path, outcome);
  return outcome == ReadOutcome::kRead;
}

}  // namespace

bool IsSafeDefinitionName(std::string_view def_file_name) {
  return def_file_name.find_first_of("/\\") == std::string_view::npos &&
         def_file_name.find("..") == std::string_view::npos;
}

std::optional<std::filesystem::path> BuildDefinitionFilePath(const std::filesystem::path& app_folder,
                                                             const DefinitionProfile& profile,
                                                             std::string_view def_file_name) {
  const std::string_view name = profile.fixed_file.empty() ? def_file_name : profile.fixed_file;
  if (!IsSafeDefinitionName(name)) return std::nullopt;
  return app_folder / profile.folder / name;
}

namespace {

bool ReadFileOfName(Application& app, const std::string& name, DefinitionData& data) {
  const std::optional<std::filesystem::path> path = BuildDefinitionFilePath(app.app_folder(), data.Profile, name);
  if (path && !name.empty()) return ReadNamedFile(app, *path, data);
  // A refused name, or none (a model row without a file), names no file there is.
  MsgProgramFileUnreadable(app.messages(), path ? path->string() : name,
                           std::make_error_code(std::errc::no_such_file_or_directory));
  return false;
}

}  // namespace

bool ReadDefinitionFile(Application& app, std::string_view def_file_name, DefinitionData& data) {
  ClearDefinitionTables(data);
  const std::string name(data.Profile.fixed_file.empty() ? def_file_name : data.Profile.fixed_file);
  const bool read = ReadFileOfName(app, name, data);
  data.NotRead = read ? std::nullopt : std::optional<std::string>(name);
  return read;
}

}  // namespace virdal
