#include "support/screen_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include "files/model_list.h"
#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "shell/screen_registry.h"
#include "support/real_time.h"
#include "support/x_server.h"

namespace virdal::test_support {

namespace screen_switch {

// Where the user puts the window (the frame's corner) and the size the user gives it: clear of
// the designed size and of the middle of the screen.
const QPoint kUsersCorner(40, 50);
const QSize kUsersSize(700, 520);

const char* NameOf(Placement placement) {
  switch (placement) {
    case Placement::kAsOpened:
      return "opened";
    case Placement::kMoved:
      return "moved";
    case Placement::kResized:
      return "resized";
    case Placement::kMaximised:
      return "maximised";
    case Placement::kInTheCorner:
      return "corner";
  }
  return "";
}

const char* NameOf(Choice choice) { return choice == Choice::kArrowKey ? "key" : "click"; }

Form& ActiveForm(FrontEnd& program) { return *program.app.forms().ActiveForm(); }

FormWindow& WindowOf(FrontEnd& program, Form& form) {
  program.windows.Flush();
  return *program.windows.WindowOf(form);
}

QListWidget& ModelListOf(FrontEnd& program, Form& form) {
  return *program.WidgetOf<QListWidget>(form, "lst_TypeSelect");
}

bool Waited(const std::function<bool()>& done) { return QTest::qWaitFor(done, kHangGuardMs); }

// Where the display shows the window: on an X display as the server has it, else as Qt has it.
std::optional<ShownPlace> ShownPlaceOf(const QWidget& window) {
  if (OnXDisplay()) return PlaceOnTheXServer(window);
  if (!window.isVisible()) return std::nullopt;
  return ShownPlace{window.frameGeometry(), window.geometry()};
}

std::string Text(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

std::string Text(const std::optional<ShownPlace>& place) {
  return place ? Text(place->area) + " in a frame at " + Text(place->frame) : "not shown";
}

// The window shown and at the front with the keyboard in its model list.
void ExpectListHoldsTheKeyboard(FrontEnd& program, Form& form) {
  FormWindow& window = WindowOf(program, form);
  QListWidget& list = ModelListOf(program, form);
  EXPECT_TRUE(Waited([&] { return QApplication::focusWidget() == &list; }))
      << form.Name() << ": the keyboard is in "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no widget");
  EXPECT_EQ(window.focusWidget(), &list) << form.Name();
}

// Whether the display shows the window as the user placed it, and as Qt takes it to stand: the
// widget, which takes a place as soon as it is asked for, and its window, which learns of it from
// the display. A resize before the window has learnt of a move would ask for the old place again.
// Of a maximised window only the area: a window manager may draw it without the border it had
// (openbox does), and Qt does not always learn of that frame.
bool ShownPlaced(const FormWindow& window, Placement placement) {
  const std::optional<ShownPlace> shown = ShownPlaceOf(window);
  if (!shown || shown->area != window.geometry() || shown->area != window.windowHandle()->geometry()) return false;
  if (!window.isMaximized() && shown->frame != window.frameGeometry()) return false;
  const QRect available = window.screen()->availableGeometry();
  switch (placement) {
    case Placement::kAsOpened:
      return true;
    case Placement::kMoved:
      return shown->frame.topLeft() == kUsersCorner;
    case Placement::kResized:
      return shown->area.size() == kUsersSize;
    case Placement::kMaximised:
      // Without a window manager, nothing changes the window's size.
      return window.isMaximized() && (!UnderAWindowManager() || shown->frame == available);
    case Placement::kInTheCorner:
      return shown->frame.topLeft() == available.topLeft();
  }
  return false;
}

// Moves the window's frame to `corner`, as the user does by its title bar.
void MoveFrame(QWidget& window, QPoint corner) {
  window.setGeometry(QRect(corner + window.geometry().topLeft() - window.frameGeometry().topLeft(), window.size()));
}

// The user places the window, once the display shows it.
void Place(FrontEnd& program, FormWindow& window, Placement placement) {
  EXPECT_TRUE(Waited([&] { return ShownPlaced(window, Placement::kAsOpened); }))
      << "the window is shown at " << Text(ShownPlaceOf(window));
  switch (placement) {
    case Placement::kAsOpened:
      break;
    case Placement::kMoved:
      MoveFrame(window, kUsersCorner);
      break;
    case Placement::kResized:
      window.resize(kUsersSize);
      break;
    case Placement::kMaximised:
      window.setWindowState(Qt::WindowMaximized);
      break;
    case Placement::kInTheCorner:
      MoveFrame(window, window.screen()->availableGeometry().topLeft());
      break;
  }
  EXPECT_TRUE(Waited([&] { return ShownPlaced(window, placement); }))
      << NameOf(placement) << ": the window is shown at " << Text(ShownPlaceOf(window)) << ", Qt takes it to stand at "
      << Text(ShownPlace{window.frameGeometry(), window.geometry()}) << (window.isMaximized() ? ", maximised" : "");
  program.windows.Flush();
}

void ClickRow(QListWidget& list, int row) {
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

void Press(Qt::Key key) {
  ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing holds the keyboard";
  QTest::keyClick(QApplication::focusWidget(), key);
}

// The user chooses the model on `row`: by a click, or by the arrow key from the row beside it.
void Choose(FrontEnd& program, Form& on, int row, Choice choice) {
  QListWidget& list = ModelListOf(program, on);
  if (choice == Choice::kClick) return ClickRow(list, row);
  ASSERT_EQ(std::abs(list.currentRow() - row), 1) << "the arrow keys go one row at a time";
  Press(row > list.currentRow() ? Qt::Key_Down : Qt::Key_Up);
}

// What the user leaves: where the display shows the window, and its state.
struct LeftWindow {
  ShownPlace place;
  bool maximised = false;
  QRect normal;
};

// The new screen's window stands exactly where the old one stood, frame and area, in the same
// state; at the old one's size when the user's size is kept, else at its own designed size.
void ExpectInThePlaceOf(FormWindow& shown, const LeftWindow& left, bool keeps_size) {
  const QSize designed(Pixels(shown.form().ClientWidth()), Pixels(shown.form().ClientHeight()));
  const QSize size = keeps_size ? left.place.area.size() : designed;
  const ShownPlace expected{QRect(left.place.frame.topLeft(), left.place.frame.size() + size - left.place.area.size()),
                            QRect(left.place.area.topLeft(), size)};
  std::optional<ShownPlace> seen;
  EXPECT_TRUE(Waited([&] { return (seen = ShownPlaceOf(shown)) == expected; }))
      << shown.form().Name() << " shown at " << Text(seen) << ", left at " << Text(left.place.area) << " in a frame at "
      << Text(left.place.frame);
  // A window manager may tell the state after the place.
  EXPECT_TRUE(Waited([&] { return shown.isMaximized() == left.maximised; }))
      << shown.form().Name() << (left.maximised ? " not maximised" : " maximised");
  if (left.maximised) {
    EXPECT_EQ(shown.normalGeometry(), left.normal);
  }
}

// Whether the file dialog lists every settings file of the folder it shows: until its listing has
// come, it may still select the file it was opened on in place of a name typed.
bool ListingCame(QFileDialog& chooser) {
  const auto* model = chooser.findChild<QFileSystemModel*>();
  if (!model) return false;
  QStringList listed;
  const QModelIndex folder = model->index(model->rootPath());
  for (int row = 0; row < model->rowCount(folder); ++row) listed << model->fileName(model->index(row, 0, folder));
  const QStringList files = QDir(model->rootPath()).entryList({QStringLiteral("*.cfg")}, QDir::Files);
  return std::ranges::all_of(files, [&](const QString& file) { return listed.contains(file); });
}

// The user of what SAVE and OPEN show while their own loops run, looked at every 50 ms: in a file
// dialog, once its listing has come, the file is chosen alone (the one the dialog opened on no
// longer) and named, and taken; a box is closed by OK, or by No where it has none (nothing kept
// unsaved).
class FileDialogUser {
 public:
  explicit FileDialogUser(const QString& file) : file_(file) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(QApplication::activeModalWidget()); });
    timer_.start(50);
  }

 private:
  // Each answer a moment later, outside this timer, which answers what the answer brings up.
  void Answer(QWidget* modal) {
    if (!modal || !modal->isVisible() || modal == answered_) return;
    if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
      if (!ListingCame(*chooser)) return;
      // Chosen, which takes the choice away from any other file, and typed into the name box,
      // which the choice leaves alone while the box has the keyboard.
      chooser->selectFile(file_);
      chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file_);
      QTimer::singleShot(0, chooser, [chooser] { static_cast<QDialog*>(chooser)->accept(); });
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* button =
          box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::No);
      if (button) QTimer::singleShot(0, button, [button] { button->click(); });
    }
    answered_ = modal;
  }

  const QString file_;
  QTimer timer_;
  // Empty again once the answered window is gone, so that a new one where it stood is answered.
  QPointer<QWidget> answered_;
};

// The user clicks SAVE or OPEN on the form's window and names `file` in its dialog.
void ClickWithFile(FrontEnd& program, Form& form, const std::string& button_name, const QString& file) {
  auto* button = program.WidgetOf<QPushButton>(form, button_name);
  ASSERT_NE(button, nullptr) << form.Name() << " has no " << button_name;
  const FileDialogUser user(file);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Waited([] { return !QApplication::activeModalWidget(); })) << button_name << " left a dialog open";
}

// The user SAVEs the form's values to `file`.
void SaveTo(FrontEnd& program, Form& form, const QString& file) {
  ClickWithFile(program, form, "cmdSave", file);
  EXPECT_TRUE(QFile::exists(file)) << form.Name() << ": SAVE did not write " << file.toStdString();
}

// The user OPENs `file`, of another family, from the window `left`: its family's screen, shown
// before, stands exactly where `left` stood, at its own designed size.
void ExpectOpenedInThePlaceOf(FrontEnd& program, Form& left, Form& files_screen, const QString& file) {
  FormWindow& left_window = WindowOf(program, left);
  ASSERT_TRUE(Waited([&] { return ShownPlaced(left_window, Placement::kAsOpened); }))
      << "the display shows " << left.Name() << " at " << Text(ShownPlaceOf(left_window));
  const std::optional<ShownPlace> left_place = ShownPlaceOf(left_window);
  ClickWithFile(program, left, "cmdOpen", file);
  ASSERT_EQ(&ActiveForm(program), &files_screen) << "OPEN of " << file.toStdString() << " shows its family's screen";
  ExpectInThePlaceOf(WindowOf(program, files_screen), LeftWindow{*left_place, false, left_window.normalGeometry()},
                     false);
  EXPECT_FALSE(left_window.isVisible());
}

}  // namespace screen_switch

int StartOnTheFirstFamilysLastModel(FrontEnd& program) {
  using namespace screen_switch;
  gui::StartProgram(program.app);
  ModelTable models;
  LoadModelList(program.app, models);
  int row = 1;
  while (row + 1 < kModelRows && models.FamilyTag(row + 1) == models.FamilyTag(1)) ++row;
  Form& start = ActiveForm(program);
  ClickRow(ModelListOf(program, start), row);
  EXPECT_EQ(&ActiveForm(program), &start) << "a model of the first screen's family keeps the screen";
  return row;
}

void ExpectSwitchesKeepThePlaceAndTheFocus(FrontEnd& program, Placement placement, Choice choice) {
  using namespace screen_switch;
  SCOPED_TRACE(std::string(NameOf(placement)) + ", " + NameOf(choice));
  const std::string picture = std::string("switch_") + NameOf(placement) + "_" + NameOf(choice) + "_";
  const int last = StartOnTheFirstFamilysLastModel(program);
  Form& first = ActiveForm(program);
  Place(program, WindowOf(program, first), placement);
  ExpectListHoldsTheKeyboard(program, first);
  KeepPicture(WindowOf(program, first), picture + "0_before");

  const bool keeps_size = placement == Placement::kResized || placement == Placement::kMaximised;
  // A screen not shown before, the first one shown again, and the second once more.
  const std::pair<int, const char*> steps[] = {{last + 1, "1_new"}, {last, "2_back"}, {last + 1, "3_again"}};
  Form* left = &first;
  for (const auto& [row, step] : steps) {
    SCOPED_TRACE(step);
    FormWindow& left_window = WindowOf(program, *left);
    const std::optional<ShownPlace> left_place = ShownPlaceOf(left_window);
    ASSERT_TRUE(left_place) << "the display does not show " << left->Name();
    const LeftWindow left_state{*left_place, left_window.isMaximized(), left_window.normalGeometry()};
    Choose(program, *left, row, choice);
    Form& shown = ActiveForm(program);
    ASSERT_NE(&shown, left) << "row " << row << " shows another screen";
    FormWindow& shown_window = WindowOf(program, shown);
    ExpectInThePlaceOf(shown_window, left_state, keeps_size);
    EXPECT_FALSE(left_window.isVisible());
    ExpectListHoldsTheKeyboard(program, shown);
    EXPECT_EQ(ModelListOf(program, shown).currentRow(), row);
    KeepPicture(shown_window, picture + step);
    left = &shown;
  }
}

void ExpectOpenOfAnotherFamilysFileKeepsThePlace(FrontEnd& program, const QDir& folder) {
  using namespace screen_switch;
  const QString first_file = folder.filePath(QStringLiteral("first.cfg"));
  const QString other_file = folder.filePath(QStringLiteral("other.cfg"));
  const int last = StartOnTheFirstFamilysLastModel(program);
  Form& first = ActiveForm(program);
  SaveTo(program, first, first_file);
  ClickRow(ModelListOf(program, first), last + 1);
  Form& other = ActiveForm(program);
  ASSERT_NE(&other, &first) << "row " << last + 1 << " shows another screen";
  SaveTo(program, other, other_file);
  // Each window shown again where it hid.
  ExpectOpenedInThePlaceOf(program, other, first, first_file);
  ExpectOpenedInThePlaceOf(program, first, other, other_file);
  KeepPicture(WindowOf(program, other), "opened_file");
}

void ExpectDownWalksTheWholeModelList(FrontEnd& program) {
  using namespace screen_switch;
  gui::StartProgram(program.app);
  FormWindow& start = WindowOf(program, ActiveForm(program));
  Place(program, start, Placement::kMoved);
  Place(program, start, Placement::kResized);
  ExpectListHoldsTheKeyboard(program, ActiveForm(program));
  const std::optional<ShownPlace> place = ShownPlaceOf(start);
  ASSERT_TRUE(place);
  std::set<std::string> screens{ActiveForm(program).Name()};
  for (int row = 1; row < kModelRows; ++row) {
    Press(Qt::Key_Down);
    Form& shown = ActiveForm(program);
    screens.insert(shown.Name());
    ASSERT_EQ(shown.Get<ListBox>("lst_TypeSelect").ListIndex(), row) << shown.Name();
    EXPECT_EQ(ModelListOf(program, shown).currentRow(), row) << shown.Name();
    ExpectListHoldsTheKeyboard(program, shown);
    std::optional<ShownPlace> seen;
    ASSERT_TRUE(Waited([&] { return (seen = ShownPlaceOf(WindowOf(program, shown))) == place; }))
        << "row " << row << ": " << shown.Name() << " shown at " << Text(seen) << ", not at " << Text(place);
  }
  EXPECT_EQ(screens.size(), 11u) << "the walk did not reach every screen";
}

void ExpectASwitchKeepsTheWindowOnTheScreen(FrontEnd& program, QRect users_place, const std::function<void()>& shrink) {
  using namespace screen_switch;
  const int last = StartOnTheFirstFamilysLastModel(program);
  Form& first = ActiveForm(program);
  FormWindow& window = WindowOf(program, first);
  window.setGeometry(users_place);
  std::optional<ShownPlace> left;
  ASSERT_TRUE(Waited([&] { return (left = ShownPlaceOf(window)) && left->area == users_place; }))
      << "the window is shown at " << Text(left);
  KeepPicture(window, "smaller_screen_before");
  shrink();
  const QRect available = window.screen()->availableGeometry();
  ASSERT_FALSE(available.contains(left->frame)) << "the window stands within the smaller screen";

  ClickRow(ModelListOf(program, first), last + 1);
  FormWindow& shown = WindowOf(program, ActiveForm(program));
  ASSERT_NE(&shown, &window);
  std::optional<ShownPlace> seen;
  EXPECT_TRUE(Waited([&] {
    seen = ShownPlaceOf(shown);
    return seen && available.contains(seen->frame) &&
           seen->frame.size() == left->frame.size().boundedTo(available.size());
  })) << "shown at "
      << Text(seen) << " on a screen's area of " << Text(available) << ", left at " << Text(left);
  KeepPicture(shown, "smaller_screen_after");
}

void ExpectASwitchKeepsThePlaceAcrossTheMonitors(FrontEnd& program, Across across) {
  using namespace screen_switch;
  const QList<QScreen*> monitors = QGuiApplication::screens();
  ASSERT_EQ(monitors.size(), 2) << "the test needs two monitors";
  const QRect left_monitor = monitors[0]->availableGeometry();
  const QRect right_monitor = monitors[1]->availableGeometry();
  ASSERT_EQ(left_monitor.topRight() + QPoint(1, 0), right_monitor.topLeft()) << "the monitors stand side by side";
  const int last = StartOnTheFirstFamilysLastModel(program);
  Form& first = ActiveForm(program);
  FormWindow& window = WindowOf(program, first);
  ASSERT_TRUE(Waited([&] { return ShownPlaced(window, Placement::kAsOpened); }))
      << "the window is shown at " << Text(ShownPlaceOf(window));
  // Where a user leaves it: its frame's corner 280 pixels short of the border between the monitors,
  // or its area from the middle of one monitor to the middle of the other.
  const int border = right_monitor.left();
  const std::string name = across == Across::kMoved ? "monitors_moved" : "monitors_widened";
  if (across == Across::kMoved)
    MoveFrame(window, QPoint(border - 280, left_monitor.top() + 100));
  else
    window.setGeometry(QRect(left_monitor.center().x(), left_monitor.top() + 120,
                             right_monitor.center().x() - left_monitor.center().x(), 500));
  // Shown there, as Qt's window too has learnt (see ShownPlaced).
  std::optional<ShownPlace> left;
  ASSERT_TRUE(Waited([&] {
    left = ShownPlaceOf(window);
    return left && left->area == window.geometry() && left->area == window.windowHandle()->geometry() &&
           left->frame == window.frameGeometry() && left->frame.left() < border && left->frame.right() >= border;
  })) << "the window is shown at "
      << Text(left) << ", not across the monitors' border at " << border;
  KeepPicture(window, name + "_before");

  ClickRow(ModelListOf(program, first), last + 1);
  FormWindow& shown = WindowOf(program, ActiveForm(program));
  ASSERT_NE(&shown, &window);
  ExpectInThePlaceOf(shown, LeftWindow{*left, false, window.normalGeometry()}, across == Across::kWidened);
  KeepPicture(shown, name + "_after");
}

void KeepPicture(QWidget& window, const std::string& name) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  QTest::qWait(0);
  const std::string desktop = UnderAWindowManager() ? "managed_" : "";
  // Every monitor's, where there are more than one.
  QScreen* screen = window.screen();
  const QRect whole = screen->virtualGeometry().translated(-screen->geometry().topLeft());
  screen->grabWindow(0, whole.x(), whole.y(), whole.width(), whole.height())
      .save(folder + QLatin1Char('/') + QString::fromStdString(desktop + name) + QStringLiteral(".png"));
}

}  // namespace virdal::test_support
