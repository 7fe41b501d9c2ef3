#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "files/definition_data.h"
#include "files/model_list.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/shell_profile.h"

namespace virdal {

// One configuration screen: the shared behaviour of all eleven (load, activation with the port
// hand-over, the model list and family switch, the exit rules), with the per-screen differences
// read from tables keyed by the screen's id.
//
// Operations that belong to later parts of the program (item screen, transfers, linearizer, tables,
// configuration files) are the virtual "service" members below. Until those parts fill them, each
// records its name in `ServiceCalls`, so the order of calls can be checked.
class ConfigScreen : public Form {
 public:
  ConfigScreen(Application& app, ScreenId id);

  ScreenId id() const { return id_; }
  Application& app() const { return app_; }

  // The screen's own state.
  std::filesystem::path AppFolder;
  std::filesystem::path DataFolder;
  ModelTable Models;
  DefinitionData Definition;
  std::string DefFileName;
  bool DataModified = false;
  // True while OPEN selects the model of the file it has just read.
  bool OpenInProgress = false;
  std::vector<std::string> UnitNameTable;

  // The model list.
  void lst_TypeSelect_Click();
  std::string GetModelFamilyTag(int row) const;
  // True when the click must stop (another screen was shown, or the tag is unknown).
  bool SwitchFormForModel();
  // True when the chosen row's definition name was found.
  bool LookupModelDefFile();

  // Exit.
  void cmdExit_Click();
  void ShowCannotEndNotice();
  // True tells the caller to abandon its operation.
  bool AskSaveChanges();
  bool CheckUnsavedChanges();

  // The COM option buttons.
  void OptCom_Click(int port_number);

  // Services of later parts.
  std::vector<std::string> ServiceCalls;
  void RecordService(const std::string& name) { ServiceCalls.push_back(name); }
  virtual void LoadModelList();
  virtual void ReadDefinitionFile();
  virtual void PublishItemNames();
  virtual void ClearConfigImage();
  // Writes the configuration through the save dialog; false when nothing was written.
  virtual bool WriteConfigFile();
  // Runs one load or set-up step: the shell's own, or a service of a later part.
  void RunStep(ScreenStep step);
  virtual void RunService(ScreenStep step);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(bool& cancel) override;


 private:
  void FillModelList();
  void WireHandlers();
  // After a cancelled save prompt the list goes back, without a click, to the model shown.
  void RestoreListToShownModel();
  void UnloadOtherScreens();
  void OpenPortAtStartSettings();
  void HideLinearizerEditor();
  void SetGridRows(int rows);
  void ClearFileFields();
  void ResetProgressBars();

  Application& app_;
  ScreenId id_;
  int shown_model_row_ = -1;
  bool restoring_list_ = false;
};

}  // namespace virdal
