#include "files/model_list.h"

#include "common/application.h"
#include "common/texts/file_filters.h"
#include "common/texts/program_file_messages.h"
#include "files/program_file.h"
#include "files/section_reader.h"

namespace virdal {

namespace {

constexpr int kFile = kModelListFileNumber;

// Skips lines up to and including the key line; false when the file ends before it.
bool SkipPastTypeLine(TextReaderState& reader) {
  while (const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile))
    if (*line == "$Type") return true;
  return false;
}

// Every line up to "$End" is a row, an empty line or one beginning with "$" too.
void ReadModelRows(TextReaderState& reader, ModelTable& table) {
  for (int row = 0; row < kModelRows; ++row) {
    const std::optional<std::string> line = ReadLineUnlessAtEnd(reader, kFile);
    if (!line || *line == "$End") return;
    SplitIntoRow(reader, *line, table.Rows, row);
  }
}

}  // namespace

bool ReadModelList(TextReaderState& reader, const std::filesystem::path& path, ModelTable& table) {
  table.Rows.Clear();
  const ScopedTextInput input(reader, path, kFile, kProgramFileCode);
  if (!input.opened()) return false;
  if (SkipPastTypeLine(reader)) ReadModelRows(reader, table);
  return true;
}

void LoadModelList(Application& app, ModelTable& table) {
  table.Rows.Clear();
  const std::filesystem::path path = ModelListPath(app.app_folder());
  const ProgramFileLook look = LookIntoProgramFile(path);
  if (look.verdict != ProgramFileLook::Verdict::kReadable) {
    ReportProgramFileLook(app.messages(), path, look);
    return;
  }
  if (!ReadModelList(app.text_reader(), path, table)) {
    MsgProgramFileUnreadable(app.messages(), path.string(), std::make_error_code(std::errc::io_error));
  } else if (table.Rows.IsEmpty()) {
    // A list without any model row (no "$Type" line, or "$End" right after it) lists nothing.
    MsgProgramFileDamaged(app.messages(), path.string());
  }
}

int FindModelRowByDef(const ModelTable& table, std::string_view def_file_name) {
  for (int row = 0; row < kModelRows; ++row)
    if (table.DefFileName(row) == def_file_name) return row;
  return 0;
}

}  // namespace virdal
