// The screens as a screen reader meets them, through Qt's accessibility interfaces: every control
// that takes a value has a name, told apart where lines repeat; option buttons are radio buttons;
// the wait while the device resets is a dialog whose text is read.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "common/waiting/frm_waiting.h"
#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "shell/screen_registry.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"
#include "support/screen_on_device.h"

namespace virdal {
namespace screen_reader_test {

using test_support::FrontEnd;
using test_support::ScreenOnDevice;
using test_support::Settle;

// COM1 is a pseudo-terminal that nobody answers on, so no real serial device is touched.
struct QuietPort {
  test_support::PseudoTerminal device;
  test_support::ScopedEnv com1{"VIRDAL_COM1", device.path()};
};

bool TakesValue(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::ComboBox || kind == ControlKind::ListBox ||
         kind == ControlKind::Grid || kind == ControlKind::OptionButton || kind == ControlKind::CheckBox;
}

std::string NameOf(const Control& control) { return control.Name() + "(" + std::to_string(control.Index()) + ")"; }

QAccessibleInterface& Accessible(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(accessible, nullptr);
  return *accessible;
}

// What a screen reader hears of the shown controls of a screen that take a value, page by page.
struct Heard {
  std::string page;
  const Control* control;
  QAccessible::Role role;
  std::string name;
};

struct ScreensInWindows : QuietPort, FrontEnd {
  ConfigScreen& Choose(int row) {
    auto* shown = dynamic_cast<ConfigScreen*>(app.forms().ActiveForm());
    shown->Get<ListBox>("lst_TypeSelect").UserChoose(row);
    windows.Flush();
    return *dynamic_cast<ConfigScreen*>(app.forms().ActiveForm());
  }

  // Each page brought up in the window (the program is not told, so nothing it does on a tab
  // change runs), and what its shown value controls are called.
  std::vector<Heard> Walk(ConfigScreen& screen) {
    FormWindow& window = *windows.WindowOf(screen);
    auto& tabs = *qobject_cast<QTabWidget*>(window.ViewOf(screen.Tabs())->widget());
    const QSignalBlocker quiet(tabs);
    const int shown = tabs.currentIndex();
    std::vector<Heard> heard;
    for (int page = 0; page < tabs.count(); ++page) {
      if (!tabs.isTabVisible(page)) continue;
      tabs.setCurrentIndex(page);
      windows.Flush();
      const QWidget& content = *qobject_cast<QScrollArea*>(tabs.widget(page))->widget();
      for (Control* control : screen.Controls()) {
        if (!TakesValue(control->Kind()) || !control->Visible()) continue;
        ControlView* view = window.ViewOf(*control);
        if (!view || !content.isAncestorOf(view->widget()) || !view->widget()->isVisibleTo(&content)) continue;
        QAccessibleInterface& accessible = Accessible(view->widget());
        heard.push_back({tabs.tabText(page).toStdString(), control, accessible.role(),
                         accessible.text(QAccessible::Name).toStdString()});
      }
    }
    tabs.setCurrentIndex(shown);
    return heard;
  }
};

// Every model of the shipped list, every page of its screen: each shown control that takes a value
// has a name, no two of them the same; option buttons are radio buttons, checked as they show.
TEST(ScreenReaderTest, EveryScreenNamesEachControlThatTakesAValueAndTellsThemApart) {
  ScreensInWindows f;
  gui::StartProgram(f.app);
  f.windows.Flush();
  ConfigScreen& start = ScreenInstance(f.app, ScreenId::QyConfig);
  for (int model = 0; model < kModelRows; ++model) {
    ConfigScreen& screen = f.Choose(model);
    SCOPED_TRACE(start.Get<ListBox>("lst_TypeSelect").List(model));
    std::map<std::string, std::string> named;
    for (const Heard& heard : f.Walk(screen)) {
      const std::string control = heard.page + " " + NameOf(*heard.control);
      EXPECT_FALSE(heard.name.empty()) << control << " has no name";
      const auto [first, added] = named.emplace(heard.name, control);
      EXPECT_TRUE(added) << control << " and " << first->second << " are both called " << heard.name;
      if (heard.control->Kind() == ControlKind::OptionButton) {
        EXPECT_EQ(heard.role, QAccessible::RadioButton) << control;
      }
    }
  }
}

// The names a user reads on particular screens: the model list by its caption, an item's box by its
// line's title, the four fine adjustments of the second generation's outputs by output and end, the
// monitor boxes of the I/O check by their lines.
TEST(ScreenReaderTest, ValuesAreCalledByTheirLinesTitles) {
  const auto called = [](const std::string& def_file) {
    ScreensInWindows f;
    gui::StartProgram(f.app);
    ModelTable models;
    LoadModelList(f.app, models);
    ConfigScreen& screen = f.Choose(FindModelRowByDef(models, def_file));
    std::map<std::string, std::string> names;
    for (const Heard& heard : f.Walk(screen)) names[NameOf(*heard.control)] = heard.name;
    names["the list's caption"] = screen.Get<Label>("lbl_TypeSelect").Caption();
    return names;
  };
  const std::map<std::string, std::string> qhy = called("QHY.def");
  EXPECT_EQ(qhy.at("lst_TypeSelect(-1)"), qhy.at("the list's caption"));
  EXPECT_EQ(qhy.at("Text(1)"), "タグ番号");
  EXPECT_EQ(qhy.at("Text(15)"), "測定値");
  EXPECT_EQ(qhy.at("Combo(0)"), "入力種類");
  EXPECT_EQ(qhy.at("Text(0)"), "ROMバージョン") << "a frame around one value is its title";
  const std::map<std::string, std::string> g8 = called("G8YT2.def");
  EXPECT_EQ(g8.at("txtOut1Zero(-1)"), TextFirstOutput() + " " + TextZeroFineAdjust());
  EXPECT_EQ(g8.at("txtOut1Span(-1)"), TextFirstOutput() + " " + TextSpanFineAdjust());
  EXPECT_EQ(g8.at("txtOut2Zero(-1)"), TextSecondOutput() + " " + TextZeroFineAdjust());
  EXPECT_EQ(g8.at("txtOut2Span(-1)"), TextSecondOutput() + " " + TextSpanFineAdjust());
}

// An option button that the program keeps exclusive itself is still a radio button, checked as it
// shows, and choosing it through the screen reader is a click on it.
TEST(ScreenReaderTest, AnOptionButtonIsARadioButtonThatTheReaderCanChoose) {
  QuietPort port;
  FrontEnd f;
  ConfigScreen& screen = [&]() -> ConfigScreen& {
    gui::StartProgram(f.app);
    return ScreenInstance(f.app, ScreenId::QyConfig);
  }();
  auto* second = f.WidgetOf<QRadioButton>(screen, "OptCom2");
  ASSERT_NE(second, nullptr);
  ASSERT_FALSE(second->autoExclusive());
  QAccessibleInterface& accessible = Accessible(second);
  EXPECT_EQ(accessible.role(), QAccessible::RadioButton);
  EXPECT_TRUE(accessible.state().checkable);
  EXPECT_FALSE(accessible.state().checked);
  EXPECT_EQ(accessible.text(QAccessible::Name), second->text());
  screen.Tabs().UserChooseTab(screen.Get<OptionButton>("OptCom2").TabPage());
  f.windows.Flush();
  ASSERT_TRUE(accessible.actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  accessible.actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  f.windows.Flush();
  EXPECT_TRUE(screen.Get<OptionButton>("OptCom2").Value()) << "the program heard the choice";
  EXPECT_TRUE(accessible.state().checked);
}

// The Modbus reset's wait is a dialog, and what it says is its description.
TEST(ScreenReaderTest, TheResetWaitIsADialogThatSaysWhatItWaitsFor) {
  ScreenOnDevice f("G2YU.def", {});
  QAccessible::Role role = QAccessible::NoRole;
  QString name, description;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* window = f.windows.WindowOf(WaitingDialog(f.app));
    if (!window || !window->isVisible() || role != QAccessible::NoRole) return;
    QAccessibleInterface& accessible = Accessible(window);
    role = accessible.role();
    name = accessible.text(QAccessible::Name);
    description = accessible.text(QAccessible::Description);
  });
  look.start(50);
  f.screen->Tabs().UserChooseTab(f.screen->Get<CommandButton>("cmdResetModbus").TabPage());
  f.Press("cmdResetModbus");
  EXPECT_EQ(role, QAccessible::Dialog);
  EXPECT_EQ(name.toStdString(), WaitingDialog(f.app).Caption());
  EXPECT_EQ(description, DisplayText(TextSystemResetWait()));
}

}  // namespace screen_reader_test
}  // namespace virdal
