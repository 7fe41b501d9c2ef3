#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui/platform/look.h"
#include "gui/start/program.h"
#include "gui/start/start_program.h"
#include "shell/screen_registry.h"
#include "support/front_end.h"
#include "support/real_time.h"
#include "support/save_over_a_file.h"
#include "support/screens_in_view.h"
#include "support/test_again.h"
#include "tests/support/scratch_folder.h"

namespace virdal {
namespace program_window_test {

using test_support::FrontEnd;
using test_support::kHangGuardMs;

struct ProgramFixture : test_support::QuietPort, FrontEnd {
  Form& Start() {
    gui::StartProgram(app);
    windows.Flush();
    return *app.forms().ActiveForm();
  }
};

template <class W>
W* ChildWithText(QWidget& window, const QString& text) {
  for (W* child : window.findChildren<W*>())
    if (child->text() == text) return child;
  return nullptr;
}

// Every shown control lies within the widget it sits on and clear of the others there.
void ExpectReadable(Form& form, FormWindow& window) {
  for (Control* control : form.Controls()) {
    ControlView* view = window.ViewOf(*control);
    if (!view || !control->Visible()) continue;
    const QWidget* widget = view->widget();
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << form.Name() << " " << control->Name();
    for (Control* other : form.Controls()) {
      ControlView* other_view = window.ViewOf(*other);
      if (other == control || !other_view || !other->Visible()) continue;
      if (other_view->widget()->parentWidget() != widget->parentWidget()) continue;
      EXPECT_FALSE(widget->geometry().intersects(other_view->widget()->geometry()))
          << form.Name() << " " << control->Name() << control->Index() << " " << other->Name() << other->Index();
    }
  }
}

TEST(ProgramWindowTest, StartsOnTheStartupWindowWithItsCaptionsAndTheModelList) {
  ProgramFixture f;
  Form& start = f.Start();
  EXPECT_EQ(start.Name(), "QyConfig");
  FormWindow* window = f.windows.WindowOf(start);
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
  EXPECT_EQ(captions, (QStringList{"ﾌｧｲﾙ", "入力", "出力", "ﾘﾆｱﾗｲｻﾞ", "ﾌｨﾙﾀ", "ﾎﾟｰﾄ", "I/O ﾁｪｯｸ"}));
  auto* models = f.WidgetOf<QListWidget>(start, "lst_TypeSelect");
  ASSERT_NE(models, nullptr);
  EXPECT_EQ(models->count(), 69);
  EXPECT_EQ(models->item(1)->text(), QStringLiteral("QHY"));
  EXPECT_TRUE(models->isVisibleTo(window));
}

TEST(ProgramWindowTest, ChoosingAModelOfAnotherFamilyInTheListShowsThatFamilysWindow) {
  ProgramFixture f;
  Form& start = f.Start();
  auto* models = f.WidgetOf<QListWidget>(start, "lst_TypeSelect");
  const auto rows = models->findItems(QStringLiteral("G2YT 熱電対入力"), Qt::MatchExactly);
  ASSERT_EQ(rows.size(), 1);
  models->scrollToItem(rows.front());
  QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, models->visualItemRect(rows.front()).center());

  Form* shown = f.app.forms().ActiveForm();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Name(), "g2QyConfig");
  ASSERT_NE(f.windows.WindowOf(*shown), nullptr);
  EXPECT_TRUE(f.windows.WindowOf(*shown)->isVisible());
  EXPECT_FALSE(f.windows.WindowOf(start)->isVisible());
  auto* shown_models = f.WidgetOf<QListWidget>(*shown, "lst_TypeSelect");
  ASSERT_NE(shown_models->currentItem(), nullptr);
  EXPECT_EQ(shown_models->currentItem()->text(), QStringLiteral("G2YT 熱電対入力"));
}

// A click on another model while a device operation runs is refused: the highlight goes back to
// the model the screen holds, so the list never shows a model that SAVE would not write.
TEST(ProgramWindowTest, AModelClickRefusedWhileBusyLeavesTheHeldModelHighlighted) {
  ProgramFixture f;
  Form& start = f.Start();
  auto* models = f.WidgetOf<QListWidget>(start, "lst_TypeSelect");
  const auto click = [&](int row) {
    models->scrollToItem(models->item(row));
    QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, models->visualItemRect(models->item(row)).center());
    f.windows.Flush();
  };
  click(1);
  ASSERT_EQ(start.Get<ListBox>("lst_TypeSelect").ListIndex(), 1);
  f.app.globals().CommBusy = true;
  click(2);
  f.app.globals().CommBusy = false;
  EXPECT_EQ(start.Get<ListBox>("lst_TypeSelect").ListIndex(), 1);
  EXPECT_EQ(models->currentRow(), 1);
  const auto highlighted = models->selectedItems();
  ASSERT_EQ(highlighted.size(), 1);
  EXPECT_EQ(highlighted.front()->text(), QStringLiteral("QHY"));

  // The keyboard path: the list has the focus and the user presses the arrows while busy.
  models->setFocus();
  f.app.globals().CommBusy = true;
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
    QTest::keyClick(models, key);
    QCoreApplication::processEvents();
    f.windows.Flush();
  }
  f.app.globals().CommBusy = false;
  f.windows.Flush();
  EXPECT_EQ(start.Get<ListBox>("lst_TypeSelect").ListIndex(), 1);
  EXPECT_EQ(models->currentRow(), 1);
  const auto after_keys = models->selectedItems();
  ASSERT_EQ(after_keys.size(), 1);
  EXPECT_EQ(after_keys.front()->text(), QStringLiteral("QHY"));
}

// The startup window makes the widgets of the page it shows; another page's widgets are made, in
// their places, when the user brings that page up.
TEST(ProgramWindowTest, APagesWidgetsAreMadeWhenThePageIsFirstShown) {
  ProgramFixture f;
  Form& start = f.Start();
  FormWindow* window = f.windows.WindowOf(start);
  auto* tabs = window->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  const auto content = [tabs](int page) { return qobject_cast<QScrollArea*>(tabs->widget(page))->widget(); };
  ASSERT_EQ(tabs->currentIndex(), 0);
  EXPECT_FALSE(content(0)->findChildren<QWidget*>().isEmpty());
  int later = -1;
  for (int page = 1; page < tabs->count(); ++page) {
    EXPECT_TRUE(content(page)->findChildren<QWidget*>().isEmpty()) << page;
    if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) later = page;
  }
  ASSERT_GT(later, 0);

  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(later).center());

  ASSERT_EQ(tabs->currentIndex(), later);
  const TabControl& model_tabs = ScreenInstance(f.app, ScreenId::QyConfig).Tabs();
  int shown = 0;
  for (Control* control : start.Controls()) {
    if (control->Container() != &model_tabs || control->TabPage() != later || !control->Visible() ||
        control->Kind() == ControlKind::Timer)
      continue;
    ControlView* view = window->ViewOf(*control);
    ASSERT_NE(view, nullptr) << control->Name();
    EXPECT_EQ(view->widget()->parentWidget(), content(later)) << control->Name();
    EXPECT_TRUE(view->widget()->isVisibleTo(window)) << control->Name();
    EXPECT_FALSE(view->widget()->geometry().isEmpty()) << control->Name();
    ++shown;
  }
  EXPECT_GT(shown, 0);
  ExpectReadable(start, *window);
}

// The window opens at its designed size; made larger, its tab control fills it; made smaller, it
// keeps its designed size, its least. Where the screen is lower than that (the least size then
// gives way), its tab control shrinks with it and the File tab scrolls to the buttons beyond the
// window's edge.
TEST(ProgramWindowTest, TheWindowResizesWithItsLayout) {
  ProgramFixture f;
  Form& start = f.Start();
  FormWindow* window = f.windows.WindowOf(start);
  // The user resizes the window once it shows.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->testAttribute(Qt::WA_Mapped); }, kHangGuardMs));
  auto* tabs = window->findChild<QTabWidget*>();
  EXPECT_EQ(window->size(), QSize(592, 423));
  EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  const QRect designed = tabs->geometry();
  window->resize(800, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_EQ(tabs->width(), designed.width() + 800 - 592);
  EXPECT_EQ(tabs->height(), designed.height() + 600 - 423);

  window->resize(300, 220);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(592, 423));

  window->setMinimumSize(0, 0);
  window->resize(300, 220);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->size(), QSize(300, 220));
  EXPECT_TRUE(window->rect().contains(tabs->geometry()));
  auto* page = qobject_cast<QScrollArea*>(tabs->currentWidget());
  ASSERT_NE(page, nullptr);
  for (const char* name : {"cmdExit", "cmdCheck"}) {
    QWidget* button = f.WidgetOf(start, name);
    page->ensureWidgetVisible(button, 0, 0);
    QCoreApplication::processEvents();
    const QRect shown(button->mapTo(page->viewport(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(page->viewport()->rect().contains(shown)) << name << " cannot be scrolled to";
  }
}

// On a screen whose File tab holds the cannot-end notice, showing it moves no other control.
TEST(ProgramWindowTest, TheNoticeOnTheFileTabMovesNothingElse) {
  ProgramFixture f;
  f.Start();
  ConfigScreen& screen = ScreenInstance(f.app, ScreenId::g8QyConfig);
  screen.Show();
  f.windows.Flush();
  FormWindow* window = f.windows.WindowOf(screen);
  std::map<const Control*, QRect> before;
  for (Control* control : screen.Controls())
    if (ControlView* view = window->ViewOf(*control)) before[control] = view->widget()->geometry();
  screen.Get<Control>("flaMsg_CannotEnd").SetVisible(true);
  f.windows.Flush();
  EXPECT_TRUE(f.WidgetOf(screen, "flaMsg_CannotEnd")->isVisibleTo(window));
  for (const auto& [control, rect] : before)
    EXPECT_EQ(window->ViewOf(*const_cast<Control*>(control))->widget()->geometry(), rect)
        << control->Name() << " moved";
}

TEST(ProgramWindowTest, RunsUntilTheExitButtonIsClicked) {
  ProgramFixture f;
  QPushButton* exit = nullptr;
  // Clicked from inside the program's own event loop once its window is up, however long that
  // takes; should it never come up, the program is ended after a long while and the checks fail.
  QTimer look_for_exit;
  QObject::connect(&look_for_exit, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (!exit && top->isVisible()) exit = ChildWithText<QPushButton>(*top, QStringLiteral("終了"));
    if (!exit) return;
    look_for_exit.stop();
    QTest::mouseClick(exit, Qt::LeftButton);
  });
  look_for_exit.start(50);
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout,
                   [&] { f.platform.runtime.RunGuarded([&] { f.platform.runtime.EndProgram(); }); });
  give_up.start(kHangGuardMs);
  EXPECT_EQ(RunProgram(f.app, f.platform.runtime), 0);
  EXPECT_NE(exit, nullptr);
  EXPECT_FALSE(f.app.forms().AnyLoaded());
}

// SAVE over a file that exists asks first, in Japanese, with its text and buttons, over the save
// dialog of the running program; Yes replaces the file.
TEST(ProgramWindowTest, SaveAsksInJapaneseBeforeItReplacesAFile) {
  ProgramFixture f;
  QTemporaryDir scratch;
  const QString existing = test_support::OldFileIn(scratch);
  ASSERT_FALSE(existing.isEmpty());
  const test_support::SaveOverAFile met = test_support::SaveOverAnExistingFile(f, existing);
  EXPECT_EQ(met.status, 0);
  EXPECT_EQ(met.asked, QStringList{QStringLiteral("held.cfg は既に存在します。\n上書きしますか?")});
  EXPECT_EQ(met.buttons, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
  EXPECT_TRUE(met.saved);
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_NE(file.readAll(), QByteArray("old"));
}

// The program in a folder named in CP932 ("データ"), as unzip leaves one of a Japanese archive,
// with the installed system files and a data folder of its own.
struct ProgramFolderInCp932 {
  test_support::ScratchFolder scratch;
  std::filesystem::path folder = scratch / "\x83\x66\x81\x5b\x83\x5e";
  ProgramFolderInCp932() {
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directory_symlink(std::filesystem::path(VIRDAL_BUILD_DIR) / "system", folder / "system");
  }
};
struct ProgramInCp932Folder : ProgramFolderInCp932, test_support::QuietPort, FrontEnd {
  ProgramInCp932Folder() : FrontEnd(folder) {}
};

// SAVE onto a configuration file named in CP932, its name typed as the save dialog lists it
// ("設定.cfg", and 86 kanji whose text is listed cut short): the program asks before it replaces
// the file and writes the file of those bytes, and makes no file of the name's text beside it.
TEST(ProgramWindowTest, SaveOntoAFileNamedInCp932KeepsItsName) {
  std::string long_name, long_listed;
  for (int i = 0; i < 43; ++i) long_name += "\x90\xdd\x92\xe8";
  for (int i = 0; i < 41; ++i) long_listed += "設定";
  for (const auto& [cp932_name, listed] : {std::pair{std::string("\x90\xdd\x92\xe8.cfg"), std::string("設定.cfg")},
                                           std::pair{long_name + ".cfg", long_listed + "….cfg"}}) {
    ProgramInCp932Folder f;
    const std::filesystem::path data = f.folder / "data";
    test_support::WriteFileBytes(data / cp932_name, "old");
    const QString typed = QString::fromStdString(listed);
    const test_support::SaveOverAFile met = test_support::SaveOverAnExistingFile(f, typed);
    EXPECT_EQ(met.status, 0) << listed;
    EXPECT_EQ(met.asked, QStringList{typed + QStringLiteral(" は既に存在します。\n上書きしますか?")}) << listed;
    EXPECT_TRUE(met.saved) << listed;
    EXPECT_NE(test_support::FileBytes(data / cp932_name), "old") << listed;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{cp932_name}) << listed;
  }
}

TEST(ProgramWindowTest, EveryScreenShowsItsControlsClearOfEachOtherInItsDesignedSize) {
  ProgramFixture f;
  f.Start();
  for (const auto& screen : kScreens) {
    ConfigScreen& form = ScreenInstance(f.app, screen.id);
    form.Show();
    f.windows.Flush();
    FormWindow* window = f.windows.WindowOf(form);
    ASSERT_NE(window, nullptr) << screen.name;
    EXPECT_TRUE(window->isVisible()) << screen.name;
    EXPECT_EQ(window->windowTitle().toStdString(), form.Caption()) << screen.name;
    EXPECT_EQ(window->size(), QSize(Pixels(form.ClientWidth()), Pixels(form.ClientHeight()))) << screen.name;
    ExpectReadable(form, *window);
  }
}

// The pixel size the screens were designed for: 9 points at 96 pixels an inch.
constexpr int kDesignedFontPixels = 12;

// Every screen, at its first showing and with each model of the list, shows all of its page,
// whatever size the platform draws the font in. Where the font is drawn as designed, the test runs
// again, in a process of its own, with the font drawn a pixel larger, as Qt's Wayland platform
// draws it.
TEST(ProgramWindowTest, EveryScreenShowsAllOfItsPageWhateverSizeTheFontIsDrawnIn) {
  {
    ProgramFixture f;
    test_support::ExpectEveryScreenShowsItsPageWhole(f);
  }
  if (QFontInfo(FontFor("", 9)).pixelSize() > kDesignedFontPixels) return;
  ASSERT_FALSE(qEnvironmentVariableIsSet("QT_FONT_DPI")) << "the font is drawn as designed at any resolution";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(test_support::FontDrawnAPixelLarger());
  const test_support::TestRun run = test_support::RunCurrentTestAgain(environment, 4 * test_support::kHangGuardMs);
  test_support::ExpectPassedAlone(run);
}

}  // namespace program_window_test
}  // namespace virdal
