// The tag box asks the input method for half-width input on every screen: a Japanese input method
// that honours Qt's hints then types letters and digits there instead of composing kana. The other
// boxes (author, memo, the item values) leave the input method as the user set it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <set>
#include <string>

#include "files/model_list.h"
#include "gui/start/start_program.h"
#include "shell/screen_registry.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace input_method_hints_test {

using test_support::FrontEnd;

// COM1 is a pseudo-terminal that nobody answers on, so no real serial device is touched.
struct QuietPort {
  test_support::PseudoTerminal device;
  test_support::ScopedEnv com1{"VIRDAL_COM1", device.path()};
};

struct Program : QuietPort, FrontEnd {
  Program() {
    gui::StartProgram(app);
    windows.Flush();
  }
  ConfigScreen& Choose(int row) {
    auto& shown = dynamic_cast<ConfigScreen&>(*app.forms().ActiveForm());
    shown.Get<ListBox>("lst_TypeSelect").UserChoose(row);
    windows.Flush();
    return dynamic_cast<ConfigScreen&>(*app.forms().ActiveForm());
  }
  // What the input method learns of the box when the box has the keyboard.
  Qt::InputMethodHints HintsToTheInputMethod(QWidget& box) {
    QApplication::setActiveWindow(box.window());
    box.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusObject(), &box);
    return Qt::InputMethodHints(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImHints, {}).toInt());
  }
};

// The first model of each screen's family in the shipped list: the tag box of each screen (on the
// file page) asks for Latin input, the author and memo boxes and a value box of the item lines do not.
TEST(InputMethodHintsTest, TheTagBoxOfEveryScreenAsksForLatinInput) {
  Program f;
  ModelTable models;
  LoadModelList(f.app, models);
  std::set<ScreenId> seen;
  for (int row = 1; row < kModelRows; ++row) {
    const auto id = ScreenForFamilyTag(models.FamilyTag(row));
    if (!id || !seen.insert(*id).second) continue;
    ConfigScreen& screen = f.Choose(row);
    ASSERT_EQ(screen.id(), *id);
    SCOPED_TRACE(models.DefFileName(row));
    auto* tag = f.WidgetOf<QLineEdit>(screen, "Text", 1);
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(tag->isVisible() && tag->isEnabled());
    EXPECT_EQ(tag->inputMethodHints(), Qt::ImhPreferLatin);
    EXPECT_EQ(f.HintsToTheInputMethod(*tag), Qt::ImhPreferLatin);
    // The memo still tells that it takes line breaks.
    const struct {
      const char* box;
      Qt::InputMethodHints hints;
    } others[] = {{"txtAuthor", Qt::ImhNone}, {"txtMemo", Qt::ImhMultiLine}};
    for (const auto& other : others) {
      QWidget* widget = f.WidgetOf(screen, other.box);
      ASSERT_NE(widget, nullptr) << other.box;
      EXPECT_EQ(f.HintsToTheInputMethod(*widget), other.hints) << other.box;
    }
    int values = 0;
    for (int index : screen.Indices("Text")) {
      const auto& box = screen.Get<TextBox>("Text", index);
      if (index == 1 || !box.Visible() || box.Locked()) continue;
      auto* widget = f.WidgetOf<QLineEdit>(screen, "Text", index);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->inputMethodHints(), Qt::ImhNone) << "Text(" << index << ")";
      ++values;
    }
    EXPECT_GT(values, 0) << "a value box the user types in";
  }
  EXPECT_EQ(seen.size(), kScreens.size()) << "a model of every screen";
}

}  // namespace input_method_hints_test
}  // namespace virdal
