/*
 * Composes a screen's whole configuration in memory and writes it to disk only when the composed
 * text holds nothing the file cannot carry. WriteConfigFile gets the path through the save dialog,
 * ComposeConfigFile gathers the sections in a CfgWriter, and the first refusal that writer noted
 * stops the save before the target file is touched.
 */
#include "files/config_file_writer.h"

#include <string>

#include "common/application.h"
#include "common/text/cp932.h"
#include "common/texts/captions.h"
#include "common/texts/messages.h"
#include "files/config_file_format.h"
#include "files/file_error_box.h"
#include "files/save_file_name.h"
#include "files/table_sections.h"

namespace virdal {

namespace {

constexpr const char* kSaveTitle = "ﾌｧｲﾙに保存";

void WriteCfgMemoSection(CfgWriter& out, const AuthorMemoTexts& texts) {
  out.WriteKeyLine(kCfgKeyMemo);
  // The author must come before the memo: once the reader has met record "1", it adds every line
  // up to a section key to the memo, so a later "0" record would become memo text.
  out.WriteRecordLine({"0"}, texts.Author, TextAuthor, CfgTextForm::kAuthor);
  out.WriteRecordLine({"1"}, texts.Memo, TextNotes, CfgTextForm::kMemo);
  out.WriteKeyLine(kCfgKeyEnd);
}

CfgWriter ComposeConfigFile(const ConfigFileContext& screen) {
  CfgWriter out(TableSectionKey(screen.Definition.Profile.screen));
  // The definition name comes first because the reader places table points by the model already
  // read, and rejects "$DefFile" after a table section.
  out.WriteKeyLine(kCfgKeyDefFile);
  const std::string_view fixed_definition = screen.Definition.Profile.fixed_file;
  out.WriteRecordLine({}, fixed_definition.empty() ? std::string_view(screen.DefFileName) : fixed_definition,
                      [] { return std::string(kCfgKeyDefFile); });
  WriteCfgDataSection(out, screen);
  WriteCfgMemoSection(out, screen.AuthorMemo);
  return out;
}

void TellRefusal(MessageBoxHost& host, const CfgWriter::Refusal& refusal) {
  if (refusal.why)
    MsgCfgTextUnsavable(host, refusal.place, *refusal.why);
  else
    MsgCfgCharacterUnsavable(host, refusal.place, refusal.character);
}

}  // namespace

bool WriteConfigFile(Application& app, const ConfigFileContext& screen, const ChunkWriter& write) {
  if (!screen.ShowSaveConfigDialog()) return false;
  const std::string& path = app.globals().ConfigFilePath;
  if (path.empty() || !AcceptSaveFileName(app.messages(), path, kSaveTitle)) return false;
  const CfgWriter file = ComposeConfigFile(screen);
  // The format has no escape and the code page not every character: a file with such a text would
  // not open again as it was, so none is written.
  if (const auto& refusal = file.FirstRefusal()) {
    TellRefusal(app.messages(), *refusal);
    return false;
  }
  // Converting is left until after the refusal check, which has already turned away characters
  // that CP932 lacks or changes.
  if (const std::error_code error = WriteFileAtomically(path, Utf8ToCp932(file.Text()), write)) {
    MsgFileWriteError(app.messages(), path, error, MsgStyle::kExclamation, kSaveTitle);
    return false;
  }
  screen.ShowFilePathInFields();
  MsgSaveComplete(app.messages());
  // Cleared only here, so a cancelled, refused or failed save still counts as unsaved changes.
  screen.DataModified = false;
  return true;
}

}  // namespace virdal
