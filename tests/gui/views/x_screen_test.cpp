#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "support/front_end.h"
#include "support/gnome_desktop.h"
#include "support/real_time.h"
#include "support/save_over_a_file.h"
#include "support/screen_switch.h"
#include "support/screens_in_view.h"
#include "support/x_server.h"

namespace virdal {
namespace x_screen_test {

using test_support::FrontEnd;
using test_support::kHangGuardMs;

using Desktop = test_support::VirtualXServer::Desktop;
using Monitors = test_support::VirtualXServer::Monitors;

// Runs the current test again, in a process of its own that draws on a virtual X server of the
// monitors given, with a window manager if asked for, and the variables of `also` in its
// environment.
void RunAgainOnAnXServer(Desktop desktop, const QProcessEnvironment& also, Monitors monitors) {
  const test_support::VirtualXServer server(test_support::VirtualXServer::Ending::kStaysUp, desktop, monitors);
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server (or its window manager) did not start";
  const test_support::TestRun run = test_support::RunCurrentTestOn(server, also);
  test_support::ExpectPassedAlone(run);
}

// Runs `test` on an X display: here when this process draws on one, else in a process of its own on
// a virtual X server (skipped where the server or the window manager is not installed).
void OnAnXServer(Desktop desktop, const std::function<void()>& test, const QProcessEnvironment& also = {},
                 Monitors monitors = Monitors::kOne) {
  if (test_support::OnXDisplay()) return test();
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
  if (desktop == Desktop::kWithAWindowManager && !test_support::VirtualXServer::WindowManagerInstalled())
    GTEST_SKIP() << "no window manager installed";
  RunAgainOnAnXServer(desktop, also, monitors);
}

struct ProgramOnX : test_support::QuietPort, FrontEnd {};

std::string Text(const QRect& rect) {
  return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) + "," +
         std::to_string(rect.y());
}

// A widget's rectangle on the X screen, in the screen's pixels: Qt's at `scale` times.
QRect InPixels(const QRect& rect, qreal scale) { return {rect.topLeft() * scale, rect.size() * scale}; }

// The part of the X screen that a widget covers, read back from the X server, where Qt takes the
// widget to stand.
QImage ShownOnScreen(const QImage& screen, const QWidget& widget) {
  return screen.copy(InPixels(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()), screen.devicePixelRatio()))
      .convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows a widget as the widget draws itself, pixel for pixel.
bool ShownAsDrawn(const QImage& screen, QWidget& widget) {
  return ShownOnScreen(screen, widget) == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a picture holds more than one colour, as a drawn text or button does.
bool HoldsADrawing(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
  return false;
}

// The question's text and buttons as the screen shows them.
std::vector<QWidget*> PartsOf(QMessageBox& box) {
  std::vector<QWidget*> parts;
  for (QLabel* label : box.findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) parts.push_back(label);
  for (QAbstractButton* button : box.buttons())
    if (button->isVisible()) parts.push_back(button);
  return parts;
}

// Whether the screen shows the part drawn: never one colour, as a black rectangle is, and a text as
// the label draws it. A button's look follows its focus and the window's activation, which reach
// the screen a moment apart on a busy machine, so only its drawing is asked for.
bool PartShownDrawn(const QImage& screen, QWidget& part) {
  return HoldsADrawing(ShownOnScreen(screen, part)) && (!qobject_cast<QLabel*>(&part) || ShownAsDrawn(screen, part));
}

// Looks at the question on the X screen until its text and buttons show drawn, within half the
// time the save may take, so that a question never drawn fails here and not at the save's guard.
void ExpectDrawnOnTheScreen(QMessageBox& box) {
  const std::vector<QWidget*> parts = PartsOf(box);
  EXPECT_EQ(parts.size(), 3u);
  QImage screen;
  const bool drawn = QTest::qWaitFor(
      [&] {
        screen = box.screen()->grabWindow(0).toImage();
        return std::ranges::all_of(parts, [&](QWidget* part) { return PartShownDrawn(screen, *part); });
      },
      kHangGuardMs / 2);
  if (const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES"); !folder.isEmpty())
    screen.save(folder + QStringLiteral("/overwrite_question.png"));
  EXPECT_TRUE(drawn) << "the X screen does not show the question drawn";
  for (QWidget* part : parts) EXPECT_TRUE(PartShownDrawn(screen, *part)) << part->metaObject()->className();
}

// SAVE over an existing file in the running program, on a real X display: the question whether to
// replace the file stands on the screen with its text and buttons drawn, as the box draws itself.
// The test program draws offscreen, so the test starts an X server of its own and runs itself
// there.
TEST(XScreenTest, TheOverwriteQuestionOfSaveIsDrawnOnTheXScreen) {
  OnAnXServer(Desktop::kBare, [] {
    ProgramOnX f;
    QTemporaryDir scratch;
    const QString existing = test_support::OldFileIn(scratch);
    ASSERT_FALSE(existing.isEmpty());
    const test_support::SaveOverAFile met = test_support::SaveOverAnExistingFile(f, existing, ExpectDrawnOnTheScreen);
    EXPECT_EQ(met.status, 0);
    EXPECT_EQ(met.asked.size(), 1);
    EXPECT_TRUE(met.saved);
  });
}

// A model of another family chosen from a window as it opened, moved, resized, maximised and moved
// into the screen's corner, by the arrow keys and by a click, then the first family again and the
// other once more: the new screen comes up in the old one's place and state, frame and area, as
// the X server shows it, with the keyboard in its model list; then the Down key walks the whole
// list, and OPEN of another family's file through the file dialog keeps the place too. Without a
// window manager, and with one that frames and places the windows, as a desktop's.
void ExpectScreenSwitchesKeepThePlaceAndTheKeyboard(
    std::span<const test_support::Placement> placements = test_support::kPlacements) {
  for (const test_support::Placement placement : placements)
    for (const test_support::Choice choice : {test_support::Choice::kArrowKey, test_support::Choice::kClick}) {
      ProgramOnX f;
      test_support::ExpectSwitchesKeepThePlaceAndTheFocus(f, placement, choice);
    }
  {
    ProgramOnX f;
    test_support::ExpectDownWalksTheWholeModelList(f);
  }
  ProgramOnX f;
  QTemporaryDir scratch;
  test_support::ExpectOpenOfAnotherFamilysFileKeepsThePlace(f, QDir(scratch.path()));
}

TEST(XScreenTest, AScreenSwitchKeepsThePlaceAndTheKeyboardOnTheXScreen) {
  OnAnXServer(Desktop::kBare, [] { ExpectScreenSwitchesKeepThePlaceAndTheKeyboard(); });
}

TEST(XScreenTest, AScreenSwitchKeepsThePlaceAndTheKeyboardUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, [] { ExpectScreenSwitchesKeepThePlaceAndTheKeyboard(); });
}

// On a Wayland desktop as GNOME's, which serves X programs through its XWayland: the program runs
// there as an X program, and the compositor's X window manager keeps each new screen where the old
// one stood, as on X. Not from a maximised window: mutter may tell a window shown maximised its
// size before its state, and Qt then takes the maximised size for the size it restores to.
TEST(XScreenTest, AScreenSwitchKeepsThePlaceAndTheKeyboardOnAWaylandDesktopsXWayland) {
  if (test_support::OnXDisplay()) {
    ASSERT_TRUE(QTest::qWaitFor(test_support::UnderAWindowManager, kHangGuardMs))
        << "the compositor's X window manager does not run";
    using test_support::Placement;
    constexpr Placement kNotMaximised[] = {Placement::kAsOpened, Placement::kMoved, Placement::kResized,
                                           Placement::kInTheCorner};
    return ExpectScreenSwitchesKeepThePlaceAndTheKeyboard(kNotMaximised);
  }
  if (!test_support::GnomeDesktop::Installed()) GTEST_SKIP() << "no GNOME compositor installed";
  const test_support::GnomeDesktop desktop;
  ASSERT_FALSE(desktop.xDisplay().isEmpty()) << "the compositor or its XWayland did not start";
  const test_support::TestRun run = test_support::RunCurrentTestOn(desktop);
  test_support::ExpectPassedAlone(run);
}

// The screen made smaller (a laptop leaving its docking station) while the user's window stands in
// its lower right: the next screen's window stands within the smaller screen, as large as fits.
void ExpectASwitchAfterTheScreenGotSmallerStaysOnIt() {
  ProgramOnX f;
  test_support::ExpectASwitchKeepsTheWindowOnTheScreen(f, QRect(300, 200, 700, 520), [] {
    const QSize smaller(640, 480);
    ASSERT_TRUE(test_support::ResizeXScreen(smaller)) << "xrandr did not resize the screen";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->geometry().size() == smaller; }, kHangGuardMs));
  });
}

TEST(XScreenTest, AScreenSwitchAfterTheScreenGotSmallerStaysOnTheScreen) {
  OnAnXServer(Desktop::kBare, ExpectASwitchAfterTheScreenGotSmallerStaysOnIt);
}

TEST(XScreenTest, AScreenSwitchAfterTheScreenGotSmallerStaysOnTheScreenUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectASwitchAfterTheScreenGotSmallerStaysOnIt);
}

// The screen's available area in its pixels, and whether the X server shows the window wholly within
// it, where Qt takes the window to stand (once the window manager framed it, and the program fitted
// it into the area), with each of `parts` within the window and drawn: what the user sees.
struct ShownWithin {
  QRect available;
  std::optional<test_support::ShownPlace> shown;
  bool operator()(QWidget& window, const std::vector<QWidget*>& parts) {
    const qreal scale = window.devicePixelRatio();
    available = InPixels(window.screen()->availableGeometry(), scale);
    shown = test_support::PlaceOnTheXServer(window);
    if (!shown || !available.contains(shown->frame) || shown->area != InPixels(window.geometry(), scale)) return false;
    const QImage screen = window.screen()->grabWindow(0).toImage();
    return std::ranges::all_of(parts, [&](QWidget* part) {
      return part->isVisible() && shown->area.contains(InPixels(QRect(part->mapToGlobal(QPoint(0, 0)), part->size()), scale)) &&
             HoldsADrawing(ShownOnScreen(screen, *part));
    });
  }
  std::string Told() const {
    return (shown ? "shown in a frame of " + Text(shown->frame) : std::string("not shown")) + " on a screen's area of " +
           Text(available);
  }
};

// Twice the scale on a screen that holds the window's designed size but not twice it: the window
// opens within the screen's available area, its frame included, drawn.
void ExpectTheFirstWindowWithinTheScreen() {
  ProgramOnX f;
  gui::StartProgram(f.app);
  Form& form = *f.app.forms().ActiveForm();
  f.windows.Flush();
  FormWindow& window = *f.windows.WindowOf(form);
  ASSERT_EQ(window.devicePixelRatio(), 2.0);
  ASSERT_GT(Pixels(form.ClientHeight()), window.screen()->availableGeometry().height())
      << "the test needs a window larger than the screen";
  ShownWithin within;
  EXPECT_TRUE(QTest::qWaitFor([&] { return within(window, {&window}); }, kHangGuardMs))
      << "the window is " << within.Told();
  test_support::KeepPicture(window, "twice_the_scale");
}

QProcessEnvironment TwiceTheScale() {
  QProcessEnvironment scaled;
  scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  return scaled;
}

TEST(XScreenTest, AWindowLargerThanTheScreenOpensWithinIt) {
  OnAnXServer(Desktop::kBare, ExpectTheFirstWindowWithinTheScreen, TwiceTheScale());
}

TEST(XScreenTest, AWindowLargerThanTheScreenOpensWithinItUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectTheFirstWindowWithinTheScreen, TwiceTheScale());
}

// With the font drawn a pixel larger than designed, as Qt's Wayland platform draws it: every
// screen shows all of its page, at its first showing and with each model of the list, the window
// made larger for it within the screen, on the X screen as under a window manager.
void ExpectEveryScreenWhole() {
  ProgramOnX f;
  test_support::ExpectEveryScreenShowsItsPageWhole(f);
}

TEST(XScreenTest, EveryScreenShowsAllOfItsPageInALargerFont) {
  OnAnXServer(Desktop::kBare, ExpectEveryScreenWhole, test_support::FontDrawnAPixelLarger());
}

TEST(XScreenTest, EveryScreenShowsAllOfItsPageInALargerFontUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectEveryScreenWhole, test_support::FontDrawnAPixelLarger());
}

// Under a window manager that centres a new window on a monitor (the test's does), the first
// window, which fits the screen, stands where the manager put it: the program's keeping it on the
// desktop goes by where the window stands, however late Qt hears of the manager's move.
void ExpectTheFirstWindowWhereTheWindowManagerPutsIt() {
  ProgramOnX f;
  gui::StartProgram(f.app);
  f.windows.Flush();
  FormWindow& window = *f.windows.WindowOf(*f.app.forms().ActiveForm());
  auto centred = [](const QRect& frame) {
    return std::ranges::any_of(QGuiApplication::screens(), [&](const QScreen* monitor) {
      const QPoint off = frame.center() - monitor->availableGeometry().center();
      return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
    });
  };
  std::optional<test_support::ShownPlace> shown;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        shown = test_support::PlaceOnTheXServer(window);
        return shown && shown->area == window.geometry() && centred(shown->frame);
      },
      kHangGuardMs))
      << "the window is shown in a frame at " << (shown ? Text(shown->frame) : "no place")
      << ", Qt takes it to stand at " << Text(window.geometry());
  test_support::KeepPicture(window, QGuiApplication::screens().size() > 1 ? "first_window_two_monitors" : "first_window");
}

TEST(XScreenTest, TheFirstWindowStandsWhereTheWindowManagerPutsIt) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectTheFirstWindowWhereTheWindowManagerPutsIt);
}

TEST(XScreenTest, TheFirstWindowStandsWhereTheWindowManagerPutsItOnTwoMonitors) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectTheFirstWindowWhereTheWindowManagerPutsIt, {},
              Monitors::kTwoSideBySide);
}

// The user of the file dialogs: looks at each as it comes until the X screen shows it wholly within
// the screen's available area with its file type row and its buttons drawn, keeps a picture of it,
// and cancels it by a click on キャンセル.
class CancellingUser {
 public:
  explicit CancellingUser(std::string picture) : picture_(std::move(picture)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(50);
  }
  int dialogs() const { return dialogs_; }

 private:
  void Look() {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser || !chooser->isVisible() || chooser == looked_) return;
    looked_ = chooser;
    ++dialogs_;
    auto* buttons = chooser->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    auto* types = chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QAbstractButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    if (!types || !cancel) {
      ADD_FAILURE() << "the dialog has no file type row or no キャンセル";
      chooser->reject();
      return;
    }
    EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
    EXPECT_GT(chooser->sizeHint().height(), chooser->screen()->availableGeometry().height())
        << "the test needs a dialog larger than the screen";
    std::vector<QWidget*> parts{types};
    for (QAbstractButton* button : buttons->buttons()) parts.push_back(button);
    timer_.stop();
    ShownWithin within;
    EXPECT_TRUE(QTest::qWaitFor([&] { return within(*chooser, parts); }, kHangGuardMs / 2))
        << "the dialog is " << within.Told();
    test_support::KeepPicture(*chooser, picture_);
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    timer_.start(50);
  }

  const std::string picture_;
  QTimer timer_;
  QPointer<QFileDialog> looked_;
  int dialogs_ = 0;
};

// Twice the scale on a screen smaller than Qt's file dialog at twice its size: the dialogs of SAVE
// and OPEN open wholly within the screen's available area, frame included, their file type row and
// buttons drawn on it, and a click on キャンセル closes them.
void ExpectTheFileDialogsWithinTheScreen() {
  ProgramOnX f;
  test_support::StartOnTheFirstFamilysLastModel(f);
  Form& form = *f.app.forms().ActiveForm();
  const std::pair<const char*, const char*> buttons[] = {{"cmdSave", "file_dialog_save"}, {"cmdOpen", "file_dialog_open"}};
  for (const auto& [button, picture] : buttons) {
    SCOPED_TRACE(button);
    const CancellingUser user(picture);
    QTest::mouseClick(f.WidgetOf<QPushButton>(form, button), Qt::LeftButton);
    EXPECT_EQ(user.dialogs(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog stays open";
    EXPECT_EQ(f.app.forms().ActiveForm(), &form);
  }
}

TEST(XScreenTest, TheFileDialogsOpenWithinTheScreenAtTwiceTheScale) {
  OnAnXServer(Desktop::kBare, ExpectTheFileDialogsWithinTheScreen, TwiceTheScale());
}

TEST(XScreenTest, TheFileDialogsOpenWithinTheScreenAtTwiceTheScaleUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectTheFileDialogsWithinTheScreen, TwiceTheScale());
}

// Two monitors side by side: a window left across both, moved over their border or widened over
// both, is where the next screen's window stands.
void ExpectSwitchesKeepThePlaceAcrossTheMonitors() {
  for (const test_support::Across across : {test_support::Across::kMoved, test_support::Across::kWidened}) {
    ProgramOnX f;
    test_support::ExpectASwitchKeepsThePlaceAcrossTheMonitors(f, across);
  }
}

TEST(XScreenTest, AScreenSwitchKeepsAPlaceAcrossTwoMonitors) {
  OnAnXServer(Desktop::kBare, ExpectSwitchesKeepThePlaceAcrossTheMonitors, {}, Monitors::kTwoSideBySide);
}

TEST(XScreenTest, AScreenSwitchKeepsAPlaceAcrossTwoMonitorsUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectSwitchesKeepThePlaceAcrossTheMonitors, {},
              Monitors::kTwoSideBySide);
}

}  // namespace x_screen_test
}  // namespace virdal
