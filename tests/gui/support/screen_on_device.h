#pragma once

#include <QCoreApplication>
#include <QTabWidget>
#include <map>
#include <string>
#include <vector>

#include "common/application.h"
#include "files/model_list.h"
#include "gui/platform/qt_platform.h"
#include "gui/start/start_program.h"
#include "gui/views/window_host.h"
#include "monitor/item_blink.h"
#include "monitor/output_simulation_profile.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"
#include "support/device_on_com1.h"
#include "tests/support/item_screen_snapshot.h"

namespace virdal::test_support {

// The program in its windows on a model's screen, its device on COM1 holding other values than
// it leaves the factory with; boxes are answered as by a user who wants each operation.
struct ScreenOnDevice {
  DeviceOnCom1 device;
  QtPlatform qt;
  ScriptedMessageBoxes boxes;
  ScriptedFileDialogs files;
  // The message boxes are the window's own (Qt's) instead of scripted ones.
  bool qt_boxes = false;
  Platform platform{qt.runtime, qt_boxes ? static_cast<MessageBoxHost&>(qt.messages) : boxes, files, qt.port};
  Application app{platform, VIRDAL_BUILD_DIR};
  WindowHost windows{app.forms(), qt};
  ConfigScreen* screen = nullptr;

  ScreenOnDevice(const std::string& def_file, const std::map<std::string, std::string>& held, bool real_boxes = false)
      : device(def_file), qt_boxes(real_boxes) {
    for (const auto& [item, value] : held) device.device().store().SetValue("01", item, value);
    gui::StartProgram(app);
    ModelTable models;
    LoadModelList(app, models);
    const int row = FindModelRowByDef(models, def_file);
    ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(row);
    screen = &ScreenInstance(app, *ScreenForFamilyTag(models.FamilyTag(row)));
    windows.Flush();
  }

  // Answers the next boxes as a user who wants each operation, keeping nothing unsaved.
  void AnswerAsWanted() {
    boxes.ClearLog();
    for (int box = 0; box < 8; ++box)
      boxes.AnswerWith([](const ShownBox& shown) {
        if (shown.style == MsgStyle::kYesNoCancelQuestion) return MsgAnswer::kNo;
        return shown.style == MsgStyle::kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk;
      });
  }
  // Presses the button; the last box it showed.
  std::string Press(const std::string& button) {
    AnswerAsWanted();
    screen->Get<CommandButton>(button).UserClick();
    windows.Flush();
    return boxes.Log().empty() ? "" : boxes.Log().back().prompt;
  }
  // The output simulation holds the output at `percent`, set on its page as the user sets it: the
  // last box OUTPUT showed.
  std::string HoldOutput(const std::string& percent) {
    TextBox* set_box = ItemBox(*screen, "01", OutputSimulationProfileOf(screen->id()).set_code);
    if (!set_box) return "no set box";
    set_box->SetText(percent);
    const Control& output = screen->Get<CommandButton>("cmdSet");
    for (const Control* at = &output; at->Container(); at = at->Container())
      if (at->Container()->Kind() == ControlKind::TabControl) Tabs().setCurrentIndex(at->TabPage());
    QCoreApplication::processEvents();
    windows.Flush();
    return Press("cmdSet");
  }
  // SAVE to a file, NEW, then OPEN of that file.
  void SaveNewAndOpen(const std::string& file) {
    files.Choose(file);
    Press("cmdSave");
    Press("cmdNew");
    files.Choose(file);
    Press("cmdOpen");
  }

  // The control a widget of the screen's window shows; nullptr for none.
  Control* ControlOf(const QWidget* widget) {
    for (Control* control : screen->Controls())
      if (ControlView* view = windows.WindowOf(*screen)->ViewOf(*control); view && view->widget() == widget) return control;
    return nullptr;
  }
  QTabWidget& Tabs() { return *windows.WindowOf(*screen)->findChild<QTabWidget*>(); }
  // What the screen holds: its item controls and its value image.
  std::vector<std::string> Held() const {
    std::vector<std::string> held = ItemScreenSnapshot(*screen);
    for (int group = 0; group < screen->Image.groups(); ++group)
      for (int item = 0; item < ConfigImage::kItems; ++item)
        if (!screen->Image.Value(group, item).empty())
          held.push_back(std::to_string(group) + "/" + std::to_string(item) + " " + screen->Image.Value(group, item));
    return held;
  }
};

// Lets Qt deliver what is pending, then brings the windows up to date.
inline void Settle(ScreenOnDevice& f) {
  QCoreApplication::processEvents();
  f.windows.Flush();
}

}  // namespace virdal::test_support
