#include "files/definition_file.h"

#include "common/application.h"
#include "common/texts/messages.h"
#include "files/definition_check.h"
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
bool ReadSection(TextReaderState& reader, const std::string& key, DefinitionData& data) {
  const DefinitionProfile& profile = data.Profile;
  if (key == "$Data") {
    ReadRowSection(reader, kFile, data.Data);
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
// neither an accepted key nor "$End".
bool ReadSections(TextReaderState& reader, DefinitionData& data) {
  if (!SkipToFirstKey(reader)) return true;
  while (const std::optional<std::string> key = ReadTextLine(reader, kFile)) {
    if (!ReadSection(reader, *key, data)) return *key == "$End";
    if (IsEndOfTextInput(reader, kFile)) return true;
  }
  return true;
}

enum class ReadOutcome { kRead, kNotOpened, kFormatError };

ReadOutcome ReadFile(TextReaderState& reader, const std::filesystem::path& path, DefinitionData& data) {
  const ScopedTextInput input(reader, path, kFile);
  if (!input.opened()) return ReadOutcome::kNotOpened;
  return ReadSections(reader, data) && !FindDefinitionFault(data) ? ReadOutcome::kRead : ReadOutcome::kFormatError;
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

void ReadDefinitionFile(Application& app, std::string_view def_file_name, DefinitionData& data) {
  ClearDefinitionTables(data);
  const std::optional<std::filesystem::path> path =
      BuildDefinitionFilePath(app.app_folder(), data.Profile, def_file_name);
  const ReadOutcome outcome = path ? ReadFile(app.text_reader(), *path, data) : ReadOutcome::kNotOpened;
  if (outcome == ReadOutcome::kNotOpened) MsgFileNotFound(app.messages());
  if (outcome == ReadOutcome::kFormatError) MsgDefFormatError(app.messages());
}

}  // namespace virdal
