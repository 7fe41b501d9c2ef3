#include "shell/config_file_dialogs.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/text/path_text.h"
#include "common/text/utf8_chars.h"
#include "common/texts/file_filters.h"
#include "files/data_folder.h"
#include "platform/controls.h"
#include "shell/config_screen.h"

namespace virdal {

namespace {

constexpr char kSeparator = std::filesystem::path::preferred_separator;
// The open dialog starts with its second filter, the configuration files.
constexpr int kConfigFilesFilter = 2;

struct ConfigDialogUse {
  ScreenId screen;
  bool own_dialog;
  // The save dialog starts in the folder of the path field; otherwise where the dialog was left.
  bool save_starts_in_field_folder;
};

constexpr ConfigDialogUse kDialogUses[] = {
    {ScreenId::QyConfig, false, true},      {ScreenId::UnivConfig, false, true},
    {ScreenId::QyConfig_V2, false, true},   {ScreenId::QyConfig_V3, true, true},
    {ScreenId::g2QyConfig, false, true},    {ScreenId::g2UnivConfig, false, true},
    {ScreenId::g2QyConfig_V2, false, true}, {ScreenId::g2QyConfig_V3, false, false},
    {ScreenId::g2QyConfig_V4, false, true}, {ScreenId::g2QyConfig_V5, false, true},
    {ScreenId::g8QyConfig, false, true},
};

const ConfigDialogUse& DialogUseOf(ScreenId screen) {
  return RowForScreen(kDialogUses, screen);
}

enum class DialogKind { kOpen, kSave };

// Sets what every use of the dialog sets, shows it and, when a file was chosen, takes it as the
// current configuration file. Whatever the dialog does not set here stays as its last use left it.
bool RunConfigDialog(ConfigScreen& screen, DialogKind kind, bool starts_in_field_folder) {
  CommonDialog& dialog = ConfigDialog(screen);
  // The folder the path field shows, as the path itself: the field holds only its text.
  const std::string field_folder = screen.DataFolder.string();
  if (starts_in_field_folder && !field_folder.empty()) {
    MakeProposedFolderWhenMissing(screen, kind == DialogKind::kSave);
    dialog.InitDir = field_folder;
  }
  dialog.CancelError = true;
  if (kind == DialogKind::kSave) {
    dialog.Flags = CommonDialog::kOverwritePrompt;
    dialog.Filter = FilterCfgFiles();
  } else {
    dialog.Flags = CommonDialog::kHideReadOnly;
    dialog.Filter = FilterOpenFiles();
    dialog.FilterIndex = kConfigFilesFilter;
  }
  const DialogOutcome outcome = kind == DialogKind::kSave ? dialog.ShowSave() : dialog.ShowOpen();
  if (outcome != DialogOutcome::Chosen) return false;
  AppGlobals& globals = screen.app().globals();
  globals.ConfigFilePath = dialog.FileName;
  globals.ConfigFileTitle = dialog.FileTitle;
  return true;
}

// True when the folder holds an ordinary file (or a link to one) of exactly that name. The entries
// are compared by name, so a folder that ignores case still finds only the exact name.
bool FolderHoldsFile(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename().string() == name) return entry->is_regular_file(error);
  }
  return false;
}

}  // namespace

bool HasOwnConfigDialog(ScreenId screen) { return DialogUseOf(screen).own_dialog; }

CommonDialog& ConfigDialog(ConfigScreen& screen) {
  return screen.OwnConfigDialog ? *screen.OwnConfigDialog : screen.app().shared_dialog();
}

bool ShowSaveConfigDialog(ConfigScreen& screen) {
  return RunConfigDialog(screen, DialogKind::kSave, DialogUseOf(screen.id()).save_starts_in_field_folder);
}

bool ShowOpenConfigDialog(ConfigScreen& screen) { return RunConfigDialog(screen, DialogKind::kOpen, true); }

namespace {

// The fields show the path's text; the path itself stays in DataFolder and ConfigFileTitle.
void ShowPathFields(ConfigScreen& screen, const std::string& folder, const std::string& title) {
  screen.DataFolder = folder;
  screen.Get<TextBox>("txtFileTitle").SetText(PathText(title));
  screen.Get<TextBox>("txtDirName").SetText(PathText(folder));
}

}  // namespace

void ShowFilePathInFields(ConfigScreen& screen) {
  const AppGlobals& globals = screen.app().globals();
  const std::string& path = globals.ConfigFilePath;
  const std::string& title = globals.ConfigFileTitle;
  const std::size_t path_length = Utf8Length(path);
  const std::size_t title_length = Utf8Length(title);
  // The path without the file name, then without the separator before it.
  const std::string folder_and_separator = Utf8Left(path, path_length > title_length ? path_length - title_length : 0);
  ShowPathFields(screen, std::string(Utf8DropLast(folder_and_separator)), title);
}

bool CheckConfigFileExists(ConfigScreen& screen) {
  AppGlobals& globals = screen.app().globals();
  const std::string folder = screen.DataFolder.string();
  globals.ConfigFilePath =
      folder.ends_with(kSeparator) ? folder + globals.ConfigFileTitle : folder + kSeparator + globals.ConfigFileTitle;
  if (!FolderHoldsFile(std::filesystem::path(globals.ConfigFilePath).parent_path(), globals.ConfigFileTitle))
    return false;
  ShowPathFields(screen, folder, globals.ConfigFileTitle);
  return true;
}

}  // namespace virdal
