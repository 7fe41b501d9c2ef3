#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "common/application.h"
#include "gui/platform/qt_platform.h"
#include "gui/views/window_host.h"

namespace virdal::test_support {

// The program object on the Qt platform with its windows, as the real program builds it, with
// the installed data beside it.
struct FrontEnd {
  FrontEnd() : FrontEnd(VIRDAL_BUILD_DIR) {}
  // The program in a folder of the test's own, which holds its system and data folders.
  explicit FrontEnd(const std::filesystem::path& program_folder) : app(platform.platform, program_folder) {}

  QtPlatform platform;
  Application app;
  WindowHost windows{app.forms(), platform};

  // The widget that shows a control, after the windows caught up with the model.
  template <class W = QWidget>
  W* WidgetOf(Form& form, const std::string& name, int index = Control::kNoIndex) {
    windows.Flush();
    FormWindow* window = windows.WindowOf(form);
    ControlView* view = window ? window->ViewOf(form.Get<Control>(name, index)) : nullptr;
    return view ? qobject_cast<W*>(view->widget()) : nullptr;
  }
};

}  // namespace virdal::test_support
