// The screens as a screen reader meets them, through Qt's accessibility interfaces: every control
// that takes a value has a name, told apart where lines repeat, a list by its title whatever entry it
// shows; option buttons are radio buttons; the wait while the device resets is a dialog whose text
// is read.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/text/text_reader.h"
#include "common/texts/captions.h"
#include "common/texts/file_filters.h"
#include "common/texts/messages.h"
#include "common/waiting/frm_waiting.h"
#include "files/model_list.h"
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

// What a screen reader announces a control by. Qt on Linux names a list by the entry it shows; its
// title comes from the labels it is the buddy of, as the reader hears it.
QString HeardName(QAccessibleInterface& accessible) {
  if (accessible.role() == QAccessible::ComboBox) {
    QStringList labels;
    for (const auto& [label, relation] : accessible.relations(QAccessible::Label))
      if (label->role() == QAccessible::StaticText) labels << label->text(QAccessible::Name);
    if (!labels.isEmpty()) return labels.join(QLatin1Char(' '));
  }
  return accessible.text(QAccessible::Name);
}

// What a screen reader hears of the shown controls of a screen that take a value, page by page.
struct Heard {
  std::string page;
  const Control* control;
  QAccessible::Role role;
  std::string name;
  // The entry a list shows.
  std::string entry;
  // The name the window gave the control's widget.
  std::string given;
};

// Each page brought up in the window (the program is not told, so nothing it does on a tab change
// runs), and what its shown value controls are called.
std::vector<Heard> Walk(WindowHost& windows, ConfigScreen& screen) {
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
      heard.push_back(
          {tabs.tabText(page).toStdString(), control, accessible.role(), HeardName(accessible).toStdString(),
           accessible.role() == QAccessible::ComboBox ? accessible.text(QAccessible::Value).toStdString() : "",
           view->widget()->accessibleName().toStdString()});
    }
  }
  tabs.setCurrentIndex(shown);
  return heard;
}

// Each shown control that takes a value is heard by a name, no two of them the same on the screen,
// none by an item's number alone; option buttons are radio buttons.
void ExpectEachValueHeardApart(const std::vector<Heard>& screen) {
  std::map<std::string, std::string> named;
  for (const Heard& heard : screen) {
    const std::string control = heard.page + " " + NameOf(*heard.control);
    EXPECT_FALSE(heard.name.empty()) << control << " has no name";
    EXPECT_FALSE(std::all_of(heard.name.begin(), heard.name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << control << " is called " << heard.name;
    const auto [first, added] = named.emplace(heard.name, control);
    EXPECT_TRUE(added) << control << " and " << first->second << " are both called " << heard.name;
    if (heard.control->Kind() == ControlKind::OptionButton) {
      EXPECT_EQ(heard.role, QAccessible::RadioButton) << control;
    }
  }
}

struct ScreensInWindows : QuietPort, FrontEnd {
  ConfigScreen& Choose(int row) {
    auto* shown = dynamic_cast<ConfigScreen*>(app.forms().ActiveForm());
    shown->Get<ListBox>("lst_TypeSelect").UserChoose(row);
    windows.Flush();
    return *dynamic_cast<ConfigScreen*>(app.forms().ActiveForm());
  }
  std::vector<Heard> Walk(ConfigScreen& screen) { return screen_reader_test::Walk(windows, screen); }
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
    ExpectEachValueHeardApart(f.Walk(screen));
  }
}

std::vector<std::string> ShippedDefFiles() {
  TextReaderState reader;
  ModelTable list;
  ReadModelList(reader, ModelListPath(VIRDAL_BUILD_DIR), list);
  std::vector<std::string> def_files;
  for (int row = 1; row < kModelRows; ++row)
    if (!list.DefFileName(row).empty()) def_files.push_back(list.DefFileName(row));
  return def_files;
}

// What particular controls are heard by after UPLOAD, by model: a list by its title, not its entry.
const std::map<std::string, std::map<std::string, std::string>> kHeardAfterUpload = {
    {"QHY.def", {{"Combo(0)", "入力種類"}}},
    {"QEKD.def",
     {{"cbo_unit(0)", "出力ゼロ周波数 単位"},
      {"cbo_unit(1)", "出力スパン周波数 単位"},
      {"cbo_unit(2)", "入力範囲 下限周波数 単位"},
      {"cbo_unit(3)", "入力範囲 上限周波数 単位"}}},
};

class ScreenReaderAfterUploadTest : public testing::TestWithParam<std::string> {};

// Every model of the shipped list after UPLOAD from its simulated device, the lists showing the
// device's entries: each list is heard by its title, the title the window gives it, not by its entry;
// the values of the screen are heard apart, none by a number.
TEST_P(ScreenReaderAfterUploadTest, EveryListIsHeardByItsTitleAndTheValuesApart) {
  ScreenOnDevice f(GetParam(), {});
  ASSERT_EQ(f.Press("cmdUpload"), PromptOf(MsgUploadComplete));
  const std::vector<Heard> screen = Walk(f.windows, *f.screen);
  ExpectEachValueHeardApart(screen);
  const auto expected = kHeardAfterUpload.find(GetParam());
  std::map<std::string, std::string> heard_by_name;
  for (const Heard& heard : screen) {
    heard_by_name[NameOf(*heard.control)] = heard.name;
    if (heard.role != QAccessible::ComboBox) continue;
    const std::string control = heard.page + " " + NameOf(*heard.control);
    EXPECT_FALSE(heard.entry.empty()) << control << " shows no entry after UPLOAD";
    EXPECT_NE(heard.name, heard.entry) << control << " is heard by its entry";
    EXPECT_EQ(heard.name, heard.given) << control;
  }
  if (expected == kHeardAfterUpload.end()) return;
  for (const auto& [control, name] : expected->second) EXPECT_EQ(heard_by_name[control], name) << control;
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, ScreenReaderAfterUploadTest, testing::ValuesIn(ShippedDefFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(0, info.param.find('.'));
                         });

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
  const std::string kOutputSimulation = "出力シミュレーション";
  // A line that shows its item's number and no title, in a frame, is called by the frame's title, and
  // by its number after it where another value of the screen has that title too.
  for (const char* model : {"G2YPA2.def", "G2YPB2.def"})
    EXPECT_EQ(called(model).at("Text(6)"), "トリガレベル") << model;
  for (const char* model : {"G2YPA4.def", "G2YPA5.def"})
    EXPECT_EQ(called(model).at("Text(10)"), "トリガレベル") << model;
  EXPECT_EQ(called("QR.def").at("Text(19)"), kOutputSimulation);
  const std::map<std::string, std::string> qedl2 = called("QEDL2.def");
  EXPECT_EQ(qedl2.at("Text(16)"), kOutputSimulation) << "the line's own title";
  EXPECT_EQ(qedl2.at("Text(15)"), kOutputSimulation + " 05");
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
