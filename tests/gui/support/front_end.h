#pragma once

#include <QWidget>
#include <string>

#include "common/application.h"
#include "gui/qt_platform.h"
#include "gui/window_host.h"

namespace virdal::test_support {

// The program object on the Qt platform with its windows, as the real program builds it, with
// the installed data beside it.
struct FrontEnd {
  QtPlatform platform;
  Application app{platform.platform, VIRDAL_BUILD_DIR};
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
