#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "files/config_file_context.h"
#include "files/config_image.h"
#include "files/definition_data.h"
#include "files/model_list.h"
#include "files/screen_state.h"
#include "files/table_controls.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/form.h"
#include "shell/shell_profile.h"
#include "transfer/download_routines.h"
#include "transfer/upload_routines.h"

namespace virdal {

// One configuration screen: the shared behaviour of all eleven (load, activation with the port
// hand-over, the model list and family switch, the exit rules), with the per-screen differences
// read from tables keyed by the screen's id.
//
// The steps of its load, model choice, OPEN and NEW run through RunStep, each by the subsystem that
// owns it (item screen, linearizer, tables ...). The File tab's commands live in open_command,
// config_file_dialogs and modified_rules.
class ConfigScreen : public Form, public ScreenState {
 public:
  ConfigScreen(Application& app, ScreenId id);

  // The file dialog of SAVE and OPEN, where the screen has one of its own (the others use the
  // application's).
  std::optional<CommonDialog> OwnConfigDialog;

  // The model list.
  void lst_TypeSelect_Click();
  std::string GetModelFamilyTag(int row) const;
  // True when the click must stop (another screen was shown, or the tag is unknown).
  bool SwitchFormForModel();
  // True when the chosen row's definition name was found.
  bool LookupModelDefFile();

  // The File tab's commands.
  void cmdSave_Click() { WriteConfigFile(); }
  void cmdOpen_Click();
  // NEW: after the unsaved-changes prompt, an empty configuration with the model's default options.
  void cmdNew_Click();

  // What UPLOAD runs of the other parts: the save question and the routines the screen's UPLOAD
  // asks for.
  UploadRoutines Upload;
  // What DOWNLOAD runs of the other parts, as the screen's DOWNLOAD asks for them.
  DownloadRoutines Download;

  // Exit.
  void cmdExit_Click();
  void ShowCannotEndNotice();
  // How the save prompt ended: the operation that asked is abandoned, or goes on, with the value
  // image emptied where the answer No empties it.
  enum class SavePromptOutcome { kCancel, kGoOn, kGoOnImageCleared };
  SavePromptOutcome SavePrompt();
  // The save prompt when the configuration has unsaved changes; otherwise the operation goes on.
  SavePromptOutcome UnsavedChangesPrompt() { return DataModified ? SavePrompt() : SavePromptOutcome::kGoOn; }
  // True tells the caller to abandon its operation.
  bool AskSaveChanges() { return SavePrompt() == SavePromptOutcome::kCancel; }
  bool CheckUnsavedChanges() { return UnsavedChangesPrompt() == SavePromptOutcome::kCancel; }
  // The author and memo boxes show the texts a save writes, once a clearing (the answer No, a model
  // choice) has emptied them; showing them is no edit of the configuration. (NEW and a completed
  // UPLOAD empty the boxes themselves, which marks the configuration changed when they held text.)
  void ShowAuthorMemoInBoxes();

  // The COM option buttons.
  void OptCom_Click(int port_number);

  // The detail-settings frame, where the screen has one: cmdDetailInfo opens it (and hides itself),
  // cmdCloseInfo closes it.
  void ShowDetailInfo(bool open);

  TabControl& Tabs() const override;

  // The model list, the definition file and the value image.
  virtual void LoadModelList();
  virtual void ReadDefinitionFile();
  virtual void PublishItemNames();
  virtual void ClearConfigImage();
  // Writes the configuration through the save dialog; false when nothing was written.
  virtual bool WriteConfigFile();
  // Selects the model of the file just read in the model list, which runs the list's click; the
  // values, author, memo and file name just read then take the place of what the click set up.
  void SelectModelOfConfigFile();
  // The screen as the configuration-file routines see it, with the table section's controls.
  ConfigFileContext ConfigFile() { return ConfigFile(table_controls_); }
  ConfigFileContext ConfigFile(TableControls& table_controls);
  // Runs one load, set-up or after-open step. A step the screen does not have throws
  // std::logic_error.
  void RunStep(ScreenStep step) override;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(bool& cancel) override;

 private:
  void FillModelList();
  void ProvideTransferRoutines();
  void WireHandlers();
  // The model list's Click event: the click, then the list position saved after a user's choice.
  void ModelList_Click(Cause cause);
  // The list's first visible and selected rows into AppGlobals, for the next activation.
  void SaveListPosition();
  // After a cancelled save prompt the list goes back, without a click, to the model shown.
  void RestoreListToShownModel();
  void UnloadOtherScreens();
  void OpenPortAtStartSettings();
  void HideLinearizerEditor();
  void SetGridRows(int rows);
  void ClearFileFields();
  void ResetProgressBars();
  // The clearing of NEW, the save prompt and the model list on the screens whose linearization
  // choice goes back to off with it.
  void ClearConfigImageLinearizerOff();

  int shown_model_row_ = -1;
  bool restoring_list_ = false;
  FormTableControls table_controls_{*this};
};

}  // namespace virdal
