#include "table_files/csv_dialogs.h"

#include "common/texts/file_filters.h"

namespace virdal {

namespace {

// The folder the path field shows, as the path itself: the field holds only its text.
void StartInFolderField(const ScreenState& screen, CommonDialog& dialog) {
  const std::string folder = screen.DataFolder.string();
  if (!folder.empty()) dialog.InitDir = folder;
}

}  // namespace

std::string AskCsvOpenPath(ScreenState& screen) {
  CommonDialog& dialog = screen.CsvDialog;
  // This screen's open dialog stays where it was last left.
  if (screen.id() != ScreenId::g2QyConfig_V3) StartInFolderField(screen, dialog);
  dialog.CancelError = true;
  dialog.Flags = CommonDialog::kHideReadOnly;
  dialog.Filter = FilterCsvFiles();
  dialog.FilterIndex = 0;
  if (dialog.ShowOpen() != DialogOutcome::Chosen) return "";
  return dialog.FileName;
}

bool AskCsvSavePath(ScreenState& screen) {
  CommonDialog& dialog = screen.app().shared_dialog();
  StartInFolderField(screen, dialog);
  dialog.CancelError = true;
  dialog.Flags = CommonDialog::kOverwritePrompt;
  dialog.Filter = FilterCsvFiles();
  dialog.FileName.clear();
  if (dialog.ShowSave() != DialogOutcome::Chosen) return false;
  screen.CsvSavePath = dialog.FileName;
  return true;
}

}  // namespace virdal
