#include "support/screen_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <set>

#include "files/model_list.h"
#include "gui/start_program.h"
#include "shell/screen_registry.h"
#include "support/real_time.h"

namespace virdal::test_support {

namespace screen_switch {

// Where the user puts the window: clear of the designed size and of the middle of the screen.
const QRect kUsersPlace(40, 50, 700, 520);

QRect PlaceOf(Placement placement) {
  return placement == Placement::kInTheCorner ? QRect(QPoint(0, 0), kUsersPlace.size()) : kUsersPlace;
}

const char* NameOf(Placement placement) {
  switch (placement) {
    case Placement::kMaximised:
      return "maximised";
    case Placement::kMovedAndResized:
      return "moved";
    case Placement::kInTheCorner:
      return "corner";
  }
  return "";
}

Form& ActiveForm(FrontEnd& program) { return *program.app.forms().ActiveForm(); }

FormWindow& WindowOf(FrontEnd& program, Form& form) {
  program.windows.Flush();
  return *program.windows.WindowOf(form);
}

QListWidget& ModelListOf(FrontEnd& program, Form& form) {
  return *program.WidgetOf<QListWidget>(form, "lst_TypeSelect");
}

bool Waited(const std::function<bool()>& done) { return QTest::qWaitFor(done, kHangGuardMs); }

// The window shown and at the front with the keyboard in its model list.
void ExpectListHoldsTheKeyboard(FrontEnd& program, Form& form) {
  FormWindow& window = WindowOf(program, form);
  QListWidget& list = ModelListOf(program, form);
  EXPECT_TRUE(Waited([&] { return QApplication::focusWidget() == &list; }))
      << form.Name() << ": the keyboard is in "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no widget");
  EXPECT_EQ(window.focusWidget(), &list) << form.Name();
}

void Place(FrontEnd& program, FormWindow& window, Placement placement) {
  const QRect place = PlaceOf(placement);
  window.setGeometry(place);
  EXPECT_TRUE(Waited([&] { return window.geometry() == place; })) << "the window was not moved";
  if (placement == Placement::kMaximised) window.setWindowState(Qt::WindowMaximized);
  EXPECT_TRUE(Waited([&] { return window.isMaximized() == (placement == Placement::kMaximised); }));
  program.windows.Flush();
  // What the platform made of the request (a window manager keeps a title bar on the screen).
  QCoreApplication::processEvents();
}

// Keeps a picture of the whole screen, as the user sees it, when pictures are asked for.
void KeepPicture(QWidget& window, const QString& name) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  QTest::qWait(0);
  window.screen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString PictureName(Placement placement, Choice choice, const char* when) {
  return QStringLiteral("switch_%1_%2_%3").arg(NameOf(placement), choice == Choice::kDownKey ? "down" : "click", when);
}

void ClickRow(QListWidget& list, int row) {
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

void PressDown() {
  ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing holds the keyboard";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
}

// Where a window stands: its state, its frame and its own area, and that area when not maximised.
struct WindowState {
  bool maximised;
  QRect frame, area, normal;
};

WindowState StateOf(const QWidget& window) {
  return {window.isMaximized(), window.frameGeometry(), window.geometry(), window.normalGeometry()};
}

std::string Text(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

// The new screen's window stands exactly where the old one stood, frame and area, in the same state.
void ExpectInThePlaceOf(FormWindow& shown, const WindowState& left) {
  EXPECT_TRUE(Waited([&] { return shown.isVisible(); }));
  if (left.maximised) {
    EXPECT_TRUE(shown.isMaximized());
    EXPECT_EQ(shown.normalGeometry(), left.normal);
  } else {
    EXPECT_FALSE(shown.isMaximized());
    EXPECT_TRUE(Waited([&] { return shown.frameGeometry() == left.frame && shown.geometry() == left.area; }))
        << "shown at " << Text(shown.geometry()) << " in a frame at " << Text(shown.frameGeometry()) << ", left at "
        << Text(left.area) << " in a frame at " << Text(left.frame);
  }
}

}  // namespace screen_switch

void ExpectASwitchKeepsThePlaceAndTheFocus(FrontEnd& program, Placement placement, Choice choice) {
  using namespace screen_switch;
  SCOPED_TRACE(std::string(NameOf(placement)) + (choice == Choice::kDownKey ? ", Down" : ", click"));
  gui::StartProgram(program.app);
  Form& start = ActiveForm(program);
  ModelTable models;
  LoadModelList(program.app, models);
  // The last model of the third generation of the first series, then the first compact one.
  const int last = FindModelRowByDef(models, "QDZ3.def");
  ASSERT_EQ(models.FamilyTag(last), "Third");
  ASSERT_EQ(models.FamilyTag(last + 1), "Kiro");
  ClickRow(ModelListOf(program, start), last);
  Form& left = ActiveForm(program);
  ASSERT_EQ(left.Name(), "QyConfig_V3");
  FormWindow& left_window = WindowOf(program, left);
  Place(program, left_window, placement);
  ExpectListHoldsTheKeyboard(program, left);
  KeepPicture(left_window, PictureName(placement, choice, "before"));
  const WindowState left_state = StateOf(left_window);

  if (choice == Choice::kDownKey)
    PressDown();
  else
    ClickRow(ModelListOf(program, left), last + 1);
  Form& shown = ActiveForm(program);
  ASSERT_EQ(shown.Name(), "g2QyConfig");
  FormWindow& shown_window = WindowOf(program, shown);
  EXPECT_FALSE(left_window.isVisible());
  ExpectInThePlaceOf(shown_window, left_state);
  ExpectListHoldsTheKeyboard(program, shown);
  EXPECT_EQ(ModelListOf(program, shown).currentRow(), last + 1);
  KeepPicture(shown_window, PictureName(placement, choice, "after"));

  PressDown();
  EXPECT_EQ(&ActiveForm(program), &shown);
  EXPECT_EQ(shown.Get<ListBox>("lst_TypeSelect").ListIndex(), last + 2);
  EXPECT_EQ(ModelListOf(program, shown).currentRow(), last + 2);
}

void ExpectDownWalksTheWholeModelList(FrontEnd& program) {
  using namespace screen_switch;
  gui::StartProgram(program.app);
  Place(program, WindowOf(program, ActiveForm(program)), Placement::kMovedAndResized);
  ExpectListHoldsTheKeyboard(program, ActiveForm(program));
  std::set<std::string> screens{ActiveForm(program).Name()};
  for (int row = 1; row < kModelRows; ++row) {
    PressDown();
    Form& shown = ActiveForm(program);
    screens.insert(shown.Name());
    ASSERT_EQ(shown.Get<ListBox>("lst_TypeSelect").ListIndex(), row) << shown.Name();
    EXPECT_EQ(ModelListOf(program, shown).currentRow(), row) << shown.Name();
    ExpectListHoldsTheKeyboard(program, shown);
    ASSERT_TRUE(Waited([&] { return WindowOf(program, shown).geometry() == kUsersPlace; }))
        << "row " << row << ": " << shown.Name() << " moved";
  }
  EXPECT_EQ(screens.size(), 11u) << "the walk did not reach every screen";
}

}  // namespace virdal::test_support
