/*
 * Sees to the device and tells the user what is left undone when the program ends. RescueDevice
 * picks the screen in use, writes monitor mode over a fresh link if the program's state shows it
 * may be owed, reports failures, a cut download and unsaved changes on the error output, then
 * closes the port. The write needs the port open, so closing comes last.
 */
#include "gui/device_rescue.h"

#include <iostream>

#include "common/application.h"
#include "common/protocol/screen_dialect.h"
#include "common/texts/end_texts.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal {

namespace {

// The program's link may be in the middle of an exchange that will never end: the mode write goes
// over a link of its own on the same port, in the screen's dialect, with the screen's retries.
bool WriteMonitorModeAnew(Application& app, ScreenId screen) {
  // Fresh globals, since the program's own may still have CommBusy set by the unfinished exchange.
  AppGlobals globals;
  bool written = false;
  {
    SerialLink link(app.runtime(), app.port(), globals);
    ScreenDialect dialect(link, globals, app.device_item_names(), screen);
    const ProtocolProfile& mode = dialect.profile();
    // An empty reply from the retried write counts as not written.
    written = !dialect.WriteItemRetry(mode.mode_retries, std::string(mode.mode_group), std::string(mode.mode_item), "0")
                   .empty();
  }
  // Done after the inner scope has destroyed the link and dialect, so that port events no longer
  // call a handler.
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
  // A visible screen wins wherever it stands in kScreens; with none visible, the first loaded one
  // is taken.
  for (const auto& screen : kScreens) {
    ConfigScreen* candidate = ExistingScreen(app, screen.id);
    if (!candidate || !candidate->Loaded()) continue;
    if (candidate->Visible()) return candidate;
    if (!loaded) loaded = candidate;
  }
  return loaded;
}

std::string ModelName(const ConfigScreen& screen) {
  const int row = screen.Get<ListBox>("lst_TypeSelect").ListIndex();
  // The row's display name counts only while its definition file is the screen's own; otherwise
  // the file name stands in, which may be empty.
  if (row >= 0 && !screen.DefFileName.empty() && screen.Models.DefFileName(row) == screen.DefFileName)
    return screen.Models.DisplayName(row);
  return screen.DefFileName;
}

void RescueDevice(Application& app) {
  ConfigScreen* screen = ScreenInUse(app);
  // The write is the last operand, so it runs only with a screen, an open port and a mode owed.
  if (screen && app.port().PortOpen() && MonitorModeOwed(app) && !WriteMonitorModeAnew(app, screen->id()))
    std::cerr << MonitorModeNotRestoredText(ModelName(*screen)) << '\n';
  if (screen && app.globals().DownloadRunning) std::cerr << DownloadCutText(ModelName(*screen)) << '\n';
  for (const auto& each : kScreens)
    if (ConfigScreen* other = ExistingScreen(app, each.id); other && other->Loaded() && other->DataModified)
      std::cerr << ChangesNotSavedText(ModelName(*other)) << '\n';
  if (app.port().PortOpen()) app.port().SetPortOpen(false);
  std::cerr.flush();
}

}  // namespace virdal
