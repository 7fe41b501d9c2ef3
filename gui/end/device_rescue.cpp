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

// What became of the mode write.
enum class ModeWrite { kWritten, kUnanswered, kPortNotOpened };

// The program's link may be in the middle of an exchange that will never end: the mode write goes
// over a link of its own on the same port (opened again where it was closed), in the screen's
// dialect, with the screen's retries.
ModeWrite WriteMonitorModeAnew(Application& app, ScreenId screen) {
  AppGlobals globals;
  ModeWrite outcome = ModeWrite::kPortNotOpened;
  {
    SerialLink link(app.runtime(), app.port(), globals);
    if (link.ReopenIfClosed()) {
      ScreenDialect dialect(link, globals, app.device_item_names(), screen);
      const ProtocolProfile& mode = dialect.profile();
      const bool answered =
          !dialect.WriteItemRetry(mode.mode_retries, std::string(mode.mode_group), std::string(mode.mode_item), "0")
               .empty();
      // A line that broke under the write closes the port; one that cannot be opened again is out of reach.
      if (answered) outcome = ModeWrite::kWritten;
      else outcome = link.ReopenIfClosed() ? ModeWrite::kUnanswered : ModeWrite::kPortNotOpened;
    }
  }
  app.port().OnComm = nullptr;
  return outcome;
}

bool MonitorModeOwed(Application& app) {
  const AppGlobals& globals = app.globals();
  return globals.MonitorModeOwed || globals.CommBusy || app.link().OpenOperations() > 0;
}

// Where the device cannot be reached, the user learns the state it may still be in.
void PutBackInMonitorMode(Application& app, const ConfigScreen& screen) {
  const LeftState left = screen.OutputHeld ? LeftState::kOutputHeld : LeftState::kProgrammingMode;
  switch (WriteMonitorModeAnew(app, screen.id())) {
    case ModeWrite::kWritten: return;
    case ModeWrite::kUnanswered: SayOnErrorOutput(MonitorModeNotRestoredText(ModelName(screen), left)); return;
    case ModeWrite::kPortNotOpened: SayOnErrorOutput(DeviceNotReachedText(ModelName(screen), left)); return;
  }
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
  if (screen && MonitorModeOwed(app)) PutBackInMonitorMode(app, *screen);
  if (screen && app.globals().DownloadRunning && !download_completed)
    SayOnErrorOutput(DownloadCutText(ModelName(*screen)));
  for (const auto& each : kScreens)
    if (ConfigScreen* other = ExistingScreen(app, each.id); other && other->Loaded() && other->DataModified)
      SayOnErrorOutput(ChangesNotSavedText(ModelName(*other), unasked));
  if (app.port().PortOpen()) app.port().SetPortOpen(false);
}

}  // namespace virdal
