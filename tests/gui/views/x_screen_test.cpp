#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "support/front_end.h"
#include "support/real_time.h"
#include "support/save_over_a_file.h"
#include "support/screen_switch.h"
#include "support/x_server.h"

namespace virdal {
namespace x_screen_test {

using test_support::FrontEnd;
using test_support::kHangGuardMs;

using Desktop = test_support::VirtualXServer::Desktop;

// Runs the current test again, in a process of its own that draws on a virtual X server, with a
// window manager if asked for, and the variables of `also` in its environment.
void RunAgainOnAnXServer(Desktop desktop, const QProcessEnvironment& also = {}) {
  const test_support::VirtualXServer server(test_support::VirtualXServer::Ending::kStaysUp, desktop);
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server (or its window manager) did not start";
  const test_support::TestRun run = test_support::RunCurrentTestOn(server, also);
  EXPECT_EQ(run.status, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.output.toStdString();
}

// Runs `test` on an X display: here when this process draws on one, else in a process of its own on
// a virtual X server (skipped where the server or the window manager is not installed).
void OnAnXServer(Desktop desktop, const std::function<void()>& test, const QProcessEnvironment& also = {}) {
  if (test_support::OnXDisplay()) return test();
  if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
  if (desktop == Desktop::kWithAWindowManager && !test_support::VirtualXServer::WindowManagerInstalled())
    GTEST_SKIP() << "no window manager installed";
  RunAgainOnAnXServer(desktop, also);
}

struct ProgramOnX : test_support::QuietPort, FrontEnd {};

// The part of the X screen that a widget covers, read back from the X server (the test's server
// has no window manager, so a window stands where Qt placed it).
QImage ShownOnScreen(const QImage& screen, const QWidget& widget) {
  return screen.copy(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size())).convertToFormat(QImage::Format_RGB32);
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
void ExpectScreenSwitchesKeepThePlaceAndTheKeyboard() {
  for (const test_support::Placement placement : test_support::kPlacements)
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
  OnAnXServer(Desktop::kBare, ExpectScreenSwitchesKeepThePlaceAndTheKeyboard);
}

TEST(XScreenTest, AScreenSwitchKeepsThePlaceAndTheKeyboardUnderAWindowManager) {
  OnAnXServer(Desktop::kWithAWindowManager, ExpectScreenSwitchesKeepThePlaceAndTheKeyboard);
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

// Twice the scale on a screen that holds the window's designed size but not twice it: the window
// opens within the screen's available area, its frame included.
void ExpectTheFirstWindowWithinTheScreen() {
  ProgramOnX f;
  gui::StartProgram(f.app);
  Form& form = *f.app.forms().ActiveForm();
  f.windows.Flush();
  FormWindow& window = *f.windows.WindowOf(form);
  const qreal scale = window.devicePixelRatio();
  ASSERT_EQ(scale, 2.0);
  const QRect logical = window.screen()->availableGeometry();
  const QRect available(logical.topLeft() * scale, logical.size() * scale);
  ASSERT_GT(Pixels(form.ClientHeight()) * scale, available.height())
      << "the test needs a window larger than the screen";
  std::optional<test_support::ShownPlace> shown;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return (shown = test_support::PlaceOnTheXServer(window)) && available.contains(shown->frame); },
      kHangGuardMs))
      << "the window is shown in a frame of " << (shown ? shown->frame.width() : 0) << "x"
      << (shown ? shown->frame.height() : 0) << " at " << (shown ? shown->frame.y() : 0) << " on a screen's area of "
      << available.width() << "x" << available.height();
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

}  // namespace x_screen_test
}  // namespace virdal
