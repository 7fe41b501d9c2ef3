#include "gui/end/device_rescue.h"

#include "common/application.h"
#include "common/protocol/screen_dialect.h"
#include "common/screen_id.h"
#include "common/texts/end_texts.h"
#include "gui/end/error_output.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal {

namespace {

// The program's link may be in the middle of an exchange that will never end: the mode write goes
// over a link of its own on the same port, in the screen's dialect, with the screen's retries.
bool WriteMonitorModeAnew(Application& app, ScreenId screen) {
  AppGlobals globals;
  bool written = false;
  {
    SerialLink link(app.runtime(), app.port(), globals);
    ScreenDialect dialect(link, globals, app.device_item_names(), screen);
    const ProtocolProfile& mode = dialect.profile();
    written = !dialect.WriteItemRetry(mode.mode_retries, std::string(mode.mode_group), std::string(mode.mode_item), "0")
                   .empty();
  }
  app.port().OnComm = nullptr;
  return written;
}

bool MonitorModeOwed(Application& app) {
  const AppGlobals& globals = app.globals();
  return globals.MonitorModeOwed || globals.CommBusy || app.link().OpenOperations() > 0;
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

void RescueDevice(Application& app, UnaskedBecause unasked, bool download_completed) {
  ConfigScreen* screen = ScreenInUse(app);
  if (screen && app.port().PortOpen() && MonitorModeOwed(app) && !WriteMonitorModeAnew(app, screen->id()))
    SayOnErrorOutput(MonitorModeNotRestoredText(ModelName(*screen)));
  if (screen && app.globals().DownloadRunning && !download_completed)
    SayOnErrorOutput(DownloadCutText(ModelName(*screen)));
  for (const auto& each : kScreens)
    if (ConfigScreen* other = ExistingScreen(app, each.id); other && other->Loaded() && other->DataModified)
      SayOnErrorOutput(ChangesNotSavedText(ModelName(*other), unasked));
  if (app.port().PortOpen()) app.port().SetPortOpen(false);
}

}  // namespace virdal
