/*
 * Runs the program on its Qt front end and checks what a user sees: the startup window, the exit
 * button ending the event loop, and a window for each form. Two tests start the program without
 * entering its loop, so they flush f.windows before looking a form's window up; the exit test lets
 * RunProgram run the loop.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "gui/program.h"
#include "gui/start_program.h"
#include "support/front_end.h"

namespace virdal {
namespace {

using test_support::FrontEnd;

// Searches the whole tree below the window for an exact text, and gives null when nothing matches.
template <class W>
W* ChildWithText(QWidget& window, const QString& text) {
  for (W* child : window.findChildren<W*>())
    if (child->text() == text) return child;
  return nullptr;
}

TEST(ProgramWindowTest, StartsOnTheStartupWindowWithItsCaptions) {
  FrontEnd f;
  gui::StartProgram(f.app);
  f.windows.Flush();
  ASSERT_NE(f.app.forms().ActiveForm(), nullptr);
  FormWindow* window = f.windows.WindowOf(*f.app.forms().ActiveForm());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("VIRDAL"));
  // 8880 x 6345 twips at 15 twips a pixel.
  EXPECT_EQ(window->size(), QSize(592, 423));
  EXPECT_NE(ChildWithText<QLabel>(*window, QStringLiteral("VIRDAL Ver12.09")), nullptr);
  auto* tabs = window->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  QStringList captions;
  for (int page = 0; page < tabs->count(); ++page) captions << tabs->tabText(page);
  // Compares order and count as well as wording.
  EXPECT_EQ(captions, (QStringList{"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾌｨﾙﾀ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}));
}

TEST(ProgramWindowTest, RunsUntilTheExitButtonIsClicked) {
  FrontEnd f;
  QPushButton* exit = nullptr;
  // Clicked from inside the program's own event loop, once its window is up.
  QTimer::singleShot(50, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (!exit && top->isVisible()) exit = ChildWithText<QPushButton>(*top, QStringLiteral("終了"));
    // Clicked after the search, since the click's handlers run before mouseClick returns and may
    // change the windows.
    if (exit) QTest::mouseClick(exit, Qt::LeftButton);
  });
  EXPECT_EQ(RunProgram(f.app, f.platform.runtime), 0);
  // Only compared with null, as the button may be gone with its window.
  EXPECT_NE(exit, nullptr);
  EXPECT_FALSE(f.app.forms().AnyLoaded());
}

TEST(ProgramWindowTest, EveryFormCanBeShown) {
  FrontEnd f;
  gui::StartProgram(f.app);
  for (Form* form : f.app.forms().Forms()) {
    form->Show();
    f.windows.Flush();
    FormWindow* window = f.windows.WindowOf(*form);
    ASSERT_NE(window, nullptr) << form->Name();
    EXPECT_TRUE(window->isVisible()) << form->Name();
    // toStdString yields UTF-8, so Caption() must be UTF-8 to match.
    EXPECT_EQ(window->windowTitle().toStdString(), form->Caption()) << form->Name();
  }
}

}  // namespace
}  // namespace virdal
