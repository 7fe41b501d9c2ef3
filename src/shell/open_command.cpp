#include "shell/open_command.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "common/texts/messages.h"
#include "files/config_file_reader.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "files/table_controls.h"
#include "platform/controls.h"
#include "shell/config_file_dialogs.h"
#include "shell/config_screen.h"
#include "shell/deferred_table_controls.h"
#include "shell/screen_registry.h"
#include "shell/shell_profile.h"

namespace virdal {

namespace {

using S = ScreenStep;

// What OPEN does differently on each screen.
struct OpenProfile {
  ScreenId screen;
  // After the item screen shows the opened values.
  std::span<const ScreenStep> after_open;
  // After the message that the chosen file is missing.
  std::span<const ScreenStep> after_missing_file;
  // DataModified at the end of OPEN, also after a missing file.
  bool modified_after_open;
};

constexpr std::span<const ScreenStep> kNoSteps{};
// The linearizer grid is reset, then filled and its tab set as the opened values say.
constexpr ScreenStep kRestoreLinearizerTab[] = {S::ResetLinearizerGrid, S::LinearizerTabAfterOpen};
constexpr ScreenStep kUnivAfterOpen[] = {S::ApplyLinearizerMode, S::FillLinearizerGrid};
constexpr ScreenStep kUnivAfterMissingFile[] = {S::FillLinearizerGrid};
constexpr ScreenStep kCompactAfterOpen[] = {S::ShowFilePathInFields, S::LinearizerTabAfterOpen};
constexpr ScreenStep kUniversalCompactAfterOpen[] = {S::ApplyInputTypeAfterOpen, S::ShowTableTabForInputType};
constexpr ScreenStep kMicroAfterOpen[] = {S::ShowTableTabForInputType, S::DisableFineAdjustButtons};
constexpr ScreenStep kSecondCompactAfterOpen[] = {S::ResetLinearizerGrid, S::LinearizerTabAfterOpen,
                                                  S::DisableOutputZeroSteps, S::DisableOutputSpanSteps,
                                                  S::DisableThresholdSteps};
constexpr ScreenStep kFourthCompactAfterOpen[] = {S::ShowLinearizerGrid16};
constexpr ScreenStep kFifthCompactAfterOpen[] = {S::LinearizerTabAfterOpen};
constexpr ScreenStep kThirdGenerationAfterOpen[] = {S::ResetLinearizerGrid, S::LinearizerTabAfterOpen,
                                                    S::RefreshTypeCombo};
constexpr ScreenStep kThirdGenerationAfterMissingFile[] = {S::RefreshTypeCombo};

constexpr OpenProfile kOpenProfiles[] = {
    {ScreenId::QyConfig, kRestoreLinearizerTab, kNoSteps, false},
    {ScreenId::UnivConfig, kUnivAfterOpen, kUnivAfterMissingFile, false},
    {ScreenId::QyConfig_V2, kNoSteps, kNoSteps, false},
    {ScreenId::QyConfig_V3, kThirdGenerationAfterOpen, kThirdGenerationAfterMissingFile, true},
    {ScreenId::g2QyConfig, kCompactAfterOpen, kNoSteps, false},
    {ScreenId::g2UnivConfig, kUniversalCompactAfterOpen, kNoSteps, false},
    {ScreenId::g2QyConfig_V2, kSecondCompactAfterOpen, kNoSteps, false},
    {ScreenId::g2QyConfig_V3, kRestoreLinearizerTab, kNoSteps, false},
    {ScreenId::g2QyConfig_V4, kFourthCompactAfterOpen, kNoSteps, false},
    {ScreenId::g2QyConfig_V5, kFifthCompactAfterOpen, kNoSteps, false},
    {ScreenId::g8QyConfig, kMicroAfterOpen, kNoSteps, false},
};

const OpenProfile& OpenProfileOf(ScreenId screen) {
  return RowForScreen(kOpenProfiles, screen);
}

void RunSteps(ConfigScreen& screen, std::span<const ScreenStep> steps) {
  for (ScreenStep step : steps) screen.RunStep(step);
}

enum class FileChoice { kCancelled, kMissing, kFound };

// The open dialog, the chosen file shown in the path fields, and the check that it is there.
FileChoice ChooseConfigFile(ConfigScreen& screen) {
  if (!ShowOpenConfigDialog(screen)) return FileChoice::kCancelled;
  ShowFilePathInFields(screen);
  return CheckConfigFileExists(screen) ? FileChoice::kFound : FileChoice::kMissing;
}

// Sets the model list to the row and runs its click, also when the row was selected already.
void SelectListRow(ConfigScreen& screen, int row) {
  auto& list = screen.Get<ListBox>("lst_TypeSelect");
  if (list.ListIndex() == row)
    screen.lst_TypeSelect_Click();
  else
    list.SetListIndex(row);
}

// The screen of another family that owns a listed model row; none for this screen's own family.
std::optional<ScreenId> OtherFamilyOf(const ConfigScreen& screen, int model_row) {
  const auto family = ScreenForFamilyTag(screen.Models.FamilyTag(model_row));
  if (model_row == 0 || !family || *family == screen.id()) return std::nullopt;
  return family;
}

// The model-list row whose choice shows the screen that opens a file naming this definition: the
// model's own row; for the one definition of the screen that has a fixed one (its files name it,
// the list does not), the first row of that screen's family. 0 when no screen opens such a file.
int RowOpeningFile(const ConfigScreen& screen, const std::string& def_file_name) {
  const int row = FindModelRowByDef(screen.Models, def_file_name);
  if (row != 0 || def_file_name.empty()) return row;
  for (const auto& identity : kScreens) {
    if (DefinitionProfileOf(identity.id).fixed_file != def_file_name) continue;
    for (int family_row = 1; family_row < kModelRows; ++family_row)
      if (ScreenForFamilyTag(screen.Models.FamilyTag(family_row)) == identity.id) return family_row;
  }
  return 0;
}

// Whether the screen's current model is the one a file of this definition name is for.
bool HoldsModelOf(const ConfigScreen& screen, const std::string& def_file_name) {
  const std::string_view fixed = screen.Definition.Profile.fixed_file;
  return fixed.empty() ? screen.DefFileName == def_file_name : fixed == def_file_name;
}

// The screen that the model selection showed in place of this one, when it now holds the file's
// model and no unsaved changes (the user may have kept its changes at its own prompt); nullptr
// when this screen kept the model.
ConfigScreen* ScreenShowingOpenedModel(ConfigScreen& screen, int model_row, const std::string& def_file_name) {
  const auto family = OtherFamilyOf(screen, model_row);
  if (!family) return nullptr;
  ConfigScreen* shown = ExistingScreen(screen.app(), *family);
  if (!shown || !shown->Visible() || shown->DataModified || !HoldsModelOf(*shown, def_file_name)) return nullptr;
  return shown;
}

// A file of another family's model is read once, by that family's screen: this screen only selects
// the model, which shows that screen, and keeps its own model and values. Reading it here first
// would show this screen's format messages for sections that belong to the other screen.
ConfigScreen* HandOverToItsFamily(ConfigScreen& screen, const std::string& def_file_name, int model_row) {
  if (!OtherFamilyOf(screen, model_row)) return nullptr;
  screen.app().globals().SavedListIndex = model_row;
  SelectListRow(screen, model_row);
  return ScreenShowingOpenedModel(screen, model_row, def_file_name);
}

// The file named by the path fields and what they show, put back when OPEN reads nothing.
struct OpenedFileFields {
  std::string path, title, folder_text, title_text;
  std::filesystem::path data_folder;

  static OpenedFileFields Of(ConfigScreen& screen) {
    const AppGlobals& globals = screen.app().globals();
    return {globals.ConfigFilePath, globals.ConfigFileTitle, screen.Get<TextBox>("txtDirName").Text(),
            screen.Get<TextBox>("txtFileTitle").Text(), screen.DataFolder};
  }
  void Restore(ConfigScreen& screen) const {
    AppGlobals& globals = screen.app().globals();
    globals.ConfigFilePath = path;
    globals.ConfigFileTitle = title;
    screen.Get<TextBox>("txtDirName").SetText(folder_text);
    screen.Get<TextBox>("txtFileTitle").SetText(title_text);
    screen.DataFolder = data_folder;
  }
};

// Reads the file of ConfigFilePath into the screen, selects its model and shows what was read.
// Returns the screen of another family that the selection showed for the file's model, if any.
ConfigScreen* LoadChosenFile(ConfigScreen& screen) {
  const OpenProfile& profile = OpenProfileOf(screen.id());
  FormTableControls controls(screen);
  DeferredTableControls table(controls);
  ReadConfigFile(screen.app(), screen.ConfigFile(table));
  const ActiveTableKind read_table = screen.ActiveTable;
  const int model_row = screen.app().globals().SavedListIndex;
  const bool listed_model = model_row != 0;
  // The screen with one fixed definition opens only its own files, which name no model of the list,
  // and selects the model of any other file instead. A file of an unlisted model never comes here;
  // the other screens select the no-model row only for a file without a model name opened while
  // the list shows no model.
  if (listed_model == ShellProfileOf(screen.id()).fixed_definition) {
    SelectListRow(screen, model_row);
    return ScreenShowingOpenedModel(screen, model_row, screen.DefFileName);
  }
  if (listed_model) screen.SelectModelOfConfigFile();
  screen.RunStep(S::BuildItemControls);
  screen.Get<TextBox>("txtAuthor").SetText(screen.AuthorMemo.Author);
  screen.Get<TextBox>("txtMemo").SetText(screen.AuthorMemo.Memo);
  RunSteps(screen, profile.after_open);
  // The grids are laid out now; the table the points go to is the one the reader chose for them,
  // whatever the layouts since have named.
  if (table.HoldsWrites()) {
    table.Apply();
    screen.ActiveTable = read_table;
  }
  screen.DataModified = profile.modified_after_open;
  return ScreenShowingOpenedModel(screen, model_row, screen.DefFileName);
}

// Rebuilds the item screen and the author and memo boxes from the value image and texts the answer
// No emptied; the rebuild is no edit of the configuration.
void RebuildItemScreen(ConfigScreen& screen) {
  const bool modified = screen.DataModified;
  screen.RunStep(S::BuildItemControls);
  screen.ShowAuthorMemoInBoxes();
  screen.DataModified = modified;
}

// Tells the user why OPEN reads nothing of the file, when it does not: a file it cannot read or
// decode, one that names two models, or one of a model that no screen knows. False when the file is
// to be read.
bool RefusedBeforeReading(MessageBoxHost& messages, const ConfigFileLook& look, const std::string& path,
                          int model_row) {
  using Verdict = ConfigFileLook::Verdict;
  switch (look.verdict) {
    case Verdict::kCannotRead:
      if (look.error == std::errc::no_such_file_or_directory)
        MsgFileNotFound(messages);
      else
        MsgCfgFileUnreadable(messages, path, look.error);
      return true;
    case Verdict::kNotText:
      MsgCfgFileNotText(messages);
      return true;
    case Verdict::kModelsDiffer:
      MsgCfgFormatError(messages);
      return true;
    case Verdict::kReadable:
      break;
  }
  if (!look.def_file_name || model_row != 0) return false;
  MsgCfgModelNotListed(messages, *look.def_file_name);
  return true;
}

}  // namespace

void OpenConfigFile(ConfigScreen& screen) {
  const ConfigScreen::SavePromptOutcome prompt = screen.UnsavedChangesPrompt();
  if (prompt == ConfigScreen::SavePromptOutcome::kCancel) return;
  const OpenedFileFields fields_before = OpenedFileFields::Of(screen);
  const FileChoice choice = ChooseConfigFile(screen);
  if (choice == FileChoice::kFound) {
    Application& app = screen.app();
    const std::string& path = app.globals().ConfigFilePath;
    const ConfigFileLook look = LookIntoConfigFile(app.text_reader(), path);
    const std::optional<std::string>& name = look.def_file_name;
    const int model_row = name ? RowOpeningFile(screen, *name) : 0;
    // A file that is not read leaves the screen with its model and configuration (what the answer
    // No at the save prompt cleared stays cleared, as after a cancelled dialog).
    if (RefusedBeforeReading(app.messages(), look, path, model_row)) {
      fields_before.Restore(screen);
      if (prompt == ConfigScreen::SavePromptOutcome::kGoOnImageCleared) RebuildItemScreen(screen);
      return;
    }
    ConfigScreen* shown = name ? HandOverToItsFamily(screen, *name, model_row) : nullptr;
    if (!shown) shown = LoadChosenFile(screen);
    if (shown) {
      ShowFilePathInFields(*shown);
      LoadChosenFile(*shown);
    }
    return;
  }
  if (choice == FileChoice::kMissing) MsgFileNotFound(screen.app().messages());
  // Before the screen's own step, which may take values from the item controls into the image.
  if (prompt == ConfigScreen::SavePromptOutcome::kGoOnImageCleared) RebuildItemScreen(screen);
  if (choice == FileChoice::kMissing) {
    const OpenProfile& profile = OpenProfileOf(screen.id());
    RunSteps(screen, profile.after_missing_file);
    screen.DataModified = profile.modified_after_open;
  }
}

}  // namespace virdal
