#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/screen_id.h"
#include "files/cell_edit_state.h"
#include "files/config_file_context.h"
#include "files/config_image.h"
#include "files/definition_data.h"
#include "files/model_list.h"
#include "files/screen_step.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/form.h"

namespace virdal {

// A configuration screen as the subsystems below the shell (item screens, transfers, monitoring,
// linearizer, tables) see it: its form and controls, the model's definition, the value image and
// the flags the operations share. The shell's ConfigScreen is one; it runs the named steps.
class ScreenState {
 public:
  ScreenState(Application& app, ScreenId id, Form& form);
  virtual ~ScreenState() = default;
  ScreenState(const ScreenState&) = delete;
  ScreenState& operator=(const ScreenState&) = delete;

  ScreenId id() const { return id_; }
  Application& app() const { return app_; }
  Form& form() const { return form_; }

  // The output simulation holds the device's output: from the value write until OFF, the device is
  // in programming mode and the screen locked with only OFF enabled.
  bool OutputHeld() const { return output_held_; }
  // Also tells the application's device watch.
  void SetOutputHeld(bool held);

  // The screen's tab control.
  virtual TabControl& Tabs() const = 0;
  // Runs one of the screen's named steps; asking for a step the screen does not have throws
  // std::logic_error, a programming error.
  virtual void RunStep(ScreenStep step) = 0;

  std::filesystem::path AppFolder;
  std::filesystem::path DataFolder;
  ModelTable Models;
  DefinitionData Definition;
  std::string DefFileName;
  bool DataModified = false;
  // True while OPEN selects the model of the file it has just read.
  bool OpenInProgress = false;
  // True while the item screen is being built: the build shows stored values, so a choice it makes
  // in code is no edit by the user.
  bool ItemBuildRunning = false;
  // True from just before UPLOAD reads the items until the item screen shows them: the next
  // temperature-unit click only clears it, so the unit the rebuild chooses converts nothing.
  bool UploadRunning = false;
  std::vector<std::string> UnitNameTable;
  // The configuration: values by device address, author and memo; what the files save and open.
  ConfigImage Image{Definition.Profile.image_groups};
  AuthorMemoTexts AuthorMemo;
  // The table that the table tab holds, where the screen has one.
  ActiveTableKind ActiveTable = ActiveTableKind::kNone;
  // The table size read from a configuration file, where the screen's files carry one.
  std::string TableSizeText;
  // The table cell editor's cells and colours, per grid.
  TableEditState TableEdit;
  // The open dialog of the table point files (*.csv), the screen's own; its properties stay set
  // between uses. The save dialog is the application's shared one.
  CommonDialog CsvDialog;
  // The table point file chosen in the last save dialog.
  std::string CsvSavePath;
  // The screen's last communication test got no reply (or the device named another model): the
  // end of a write then sends nothing.
  bool CommTestFailed = false;
  // The compact first generation's DOWNLOAD found the chosen output type differs from the device's.
  bool OutputTypeMismatch = false;
  // The value box CHECK's blank test last painted inverted as the blank it named; -1 for none.
  int BlankBoxMarked = -1;

  // The monitor loop: OFF sets the stop flag, which the loop takes up before its next pass;
  // MonitorRunning is true from ON until the loop's end steps have run.
  bool MonitorStopFlag = false;
  bool MonitorRunning = false;
  // The START/STOP loops of the live adjustments, by their START button: running from START until
  // the loop's end steps have run, asked to stop, and the step presses not yet applied.
  struct LiveLoopState {
    bool running = false;
    bool stop = false;
    std::deque<std::string> pending;
  };
  std::map<std::string, LiveLoopState, std::less<>> LiveLoops;
  // The controls of the item lines that the load hid although the design shows them and that no
  // model change has hidden since: the first build of a model's rows shows them again, so that a
  // model's screen keeps what only stood hidden until a model was chosen.
  std::vector<Control*> HiddenUntilAModel;

 private:
  Application& app_;
  ScreenId id_;
  Form& form_;
  bool output_held_ = false;
};

}  // namespace virdal
