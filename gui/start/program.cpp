/*
 * Prepares Qt's look, then pumps events while forms stay loaded and turns an escaped exception
 * into the exit status.
 */
#include "gui/start/program.h"

#include <QApplication>
#include <exception>

#include "common/application.h"
#include "gui/end/error_output.h"
#include "gui/platform/japanese_texts.h"
#include "gui/platform/kept_icons_style.h"
#include "gui/platform/look.h"
#include "gui/platform/qt_runtime.h"
#include "gui/start/start_program.h"

namespace virdal {

void PrepareLook(QApplication& qt) {
  // Loaded forms decide when the program ends, not Qt's count of open windows.
  qt.setQuitOnLastWindowClosed(false);
  qt.setStyle(new KeptIconsStyle(QApplication::style()->name()));
  qt.setFont(FontFor("", 9));
  InstallJapaneseTexts(qt);
}

int RunProgram(Application& app, QtRuntime& runtime) {
  int status = 0;
  try {
    gui::StartProgram(app);
    while (app.forms().AnyLoaded()) runtime.DoEvents();
    runtime.RethrowKeptException();
  } catch (const ProgramEnd&) {
  } catch (const std::exception& error) {
    SayOnErrorOutput(std::string("VIRDAL: ") + error.what());
    status = 1;
  }
  // Stands after the try, so a ProgramEnd or an error closes the port too.
  if (app.port().PortOpen()) app.port().SetPortOpen(false);
  return status;
}

}  // namespace virdal
