#include "gui/end/device_rescue.h"

#include "common/application.h"
#include "common/protocol/mode_writer.h"
#include "common/screen_id.h"
#include "common/texts/end_texts.h"
#include "gui/end/error_output.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal {

namespace {

bool MonitorModeOwed(Application& app) {
  const AppGlobals& globals = app.globals();
  return globals.MonitorModeOwed || globals.CommBusy || app.link().OpenOperations() > 0;
}

// Where the device cannot be reached, the user learns the state it may still be in.
void PutBackInMonitorMode(Application& app, const ConfigScreen& screen) {
  const LeftState left = screen.OutputHeld() ? LeftState::kOutputHeld : LeftState::kProgrammingMode;
  // The program's link may be in the middle of an exchange that will never end: the write goes over
  // a link of its own.
  const ModeWrite outcome = WriteMonitorModeAnew(app.runtime(), app.port(), app.device_item_names(), screen.id());
  const std::string failure = ModeWriteFailureText(outcome, ModelName(screen), left);
  if (!failure.empty()) SayOnErrorOutput(failure);
}

}  // namespace

ConfigScreen* ScreenInUse(Application& app) {
  if (auto* active = dynamic_cast<ConfigScreen*>(app.forms().ActiveForm()); active && active->Loaded()) return active;
  ConfigScreen* loaded = nullptr;
  for (const auto& screen : kScreens) {
    ConfigScreen* candidate = ExistingScreen(app, screen.id);
    if (!candidate || !candidate->Loaded()) continue;
    if (candidate->Visible()) return candidate;
    if (!loaded) loaded = candidate;
  }
  return loaded;
}

// A screen with one definition for all its models keeps no definition file name of the model; its
// list row names a model of its own family.
std::string ModelName(const ConfigScreen& screen) {
  const int row = screen.Get<ListBox>("lst_TypeSelect").ListIndex();
  const std::string_view own_definition = screen.Definition.Profile.fixed_file;
  const auto shows_row = [&] {
    if (!own_definition.empty()) return ScreenForFamilyTag(screen.Models.FamilyTag(row)) == screen.id();
    return !screen.DefFileName.empty() && screen.Models.DefFileName(row) == screen.DefFileName;
  };
  if (row > 0 && shows_row()) return screen.Models.DisplayName(row);
  return own_definition.empty() ? screen.DefFileName : std::string(own_definition);
}

std::string ModeWriteFailureText(ModeWrite outcome, const std::string& model, LeftState left) {
  switch (outcome) {
    case ModeWrite::kWritten: return "";
    case ModeWrite::kUnanswered: return MonitorModeNotRestoredText(model, left);
    case ModeWrite::kPortNotOpened: return DeviceNotReachedText(model, left);
  }
  return "";
}

bool RescueDevice(Application& app, UnaskedBecause unasked, bool download_completed) {
  ConfigScreen* screen = ScreenInUse(app);
  if (screen && MonitorModeOwed(app)) PutBackInMonitorMode(app, *screen);
  if (screen && app.globals().DownloadRunning && !download_completed)
    SayOnErrorOutput(DownloadCutText(ModelName(*screen)));
  for (const auto& each : kScreens)
    if (ConfigScreen* other = ExistingScreen(app, each.id); other && other->Loaded() && other->DataModified)
      SayOnErrorOutput(ChangesNotSavedText(ModelName(*other), unasked));
  if (app.port().PortOpen()) app.port().SetPortOpen(false);
  return screen != nullptr;
}

}  // namespace virdal
