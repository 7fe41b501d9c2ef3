#include "table_files/csv_dialogs.h"

#include "common/texts/file_filters.h"
#include "files/data_folder.h"

namespace virdal {

namespace {

// The folder the path field shows, as the path itself: the field holds only its text.
void StartInFolderField(ScreenState& screen, CommonDialog& dialog, bool for_save) {
  const std::string folder = screen.DataFolder.string();
  if (folder.empty()) return;
  MakeProposedFolderWhenMissing(screen, for_save);
  dialog.InitDir = folder;
}

}  // namespace

std::string AskCsvOpenPath(ScreenState& screen) {
  CommonDialog& dialog = screen.CsvDialog;
  // This screen's open dialog stays where it was last left.
  if (screen.id() != ScreenId::g2QyConfig_V3) StartInFolderField(screen, dialog, false);
  dialog.CancelError = true;
  dialog.Flags = CommonDialog::kHideReadOnly;
  dialog.Filter = FilterCsvFiles();
  dialog.FilterIndex = 0;
  if (dialog.ShowOpen() != DialogOutcome::Chosen) return "";
  return dialog.FileName;
}

bool AskCsvSavePath(ScreenState& screen) {
  CommonDialog& dialog = screen.app().shared_dialog();
  StartInFolderField(screen, dialog, true);
  dialog.CancelError = true;
  dialog.Flags = CommonDialog::kOverwritePrompt;
  dialog.Filter = FilterCsvFiles();
  dialog.FileName.clear();
  if (dialog.ShowSave() != DialogOutcome::Chosen) return false;
  screen.CsvSavePath = dialog.FileName;
  return true;
}

}  // namespace virdal
