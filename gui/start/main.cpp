#include <QApplication>

#include "common/application.h"
#include "files/data_folder.h"
#include "gui/start/display_check.h"
#include "gui/end/device_guard.h"
#include "gui/end/error_output.h"
#include "gui/start/program.h"
#include "gui/start/program_folder.h"
#include "gui/platform/qt_platform.h"
#include "gui/end/session_client.h"
#include "gui/end/system_end.h"
#include "gui/views/window_host.h"

int main(int argc, char* argv[]) {
  virdal::IgnoreBrokenPipes();
  const virdal::DisplayCheck display(argc, argv);
  if (!display.Reachable()) {
    virdal::SayOnErrorOutput(display.Refusal());
    return 1;
  }
  const std::string session_manager = virdal::TakeSessionManagerAddress();
  // Before any toolkit: the guard's process holds nothing of it.
  virdal::DeviceGuard guard;
  guard.Start();
  virdal::QtArguments arguments(argc, argv, display);
  QApplication qt(arguments.argc(), arguments.argv());
  virdal::PrepareLook(qt);
  virdal::QtPlatform platform;
  const std::filesystem::path program_folder = virdal::ProgramFolder();
  // Installed where its users cannot write, the program proposes each user's own folder for files.
  virdal::Application app(platform.platform, program_folder,
                          virdal::ProposedDataFolder(program_folder, virdal::UserDataFolder()));
  guard.Watch(app, platform.port);
  virdal::WindowHost windows(app.forms(), platform);
  virdal::SystemEnd system_end(app, platform, windows, guard);
  // Ended by a signal before anything was open.
  if (!system_end.JoinSession(session_manager)) return system_end.Finish(0);
  return system_end.Finish(virdal::RunProgram(app, platform.runtime));
}
