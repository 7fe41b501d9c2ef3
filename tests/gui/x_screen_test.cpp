#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

#include "support/front_end.h"
#include "support/real_time.h"
#include "support/save_over_a_file.h"
#include "support/screen_switch.h"
#include "support/x_server.h"

namespace virdal {
namespace x_screen_test {

using test_support::FrontEnd;
using test_support::kHangGuardMs;

// Runs the current test again, in a process of its own that draws on a virtual X server.
void RunAgainOnAnXServer() {
  const test_support::VirtualXServer server;
  ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server did not start";
  const test_support::TestRun run = test_support::RunCurrentTestOn(server);
  EXPECT_EQ(run.status, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.output.toStdString();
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
  if (!test_support::OnXDisplay()) {
    if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
    const test_support::VirtualXServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "the virtual X server did not start";
    const test_support::TestRun run = test_support::RunCurrentTestOn(server);
    EXPECT_EQ(run.status, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.output.toStdString();
    return;
  }
  ProgramOnX f;
  QTemporaryDir scratch;
  const QString existing = test_support::OldFileIn(scratch);
  ASSERT_FALSE(existing.isEmpty());
  const test_support::SaveOverAFile met = test_support::SaveOverAnExistingFile(f, existing, ExpectDrawnOnTheScreen);
  EXPECT_EQ(met.status, 0);
  EXPECT_EQ(met.asked.size(), 1);
  EXPECT_TRUE(met.saved);
}

// On a real X server (without a window manager: none is installed with the tests), a model of
// another family chosen from a maximised window and from one moved and resized, by the Down key
// and by a click, brings the new screen up in the old one's place and state with the keyboard in
// its model list; then the Down key walks the whole list.
TEST(XScreenTest, AScreenSwitchKeepsThePlaceAndTheKeyboardOnTheXScreen) {
  if (!test_support::OnXDisplay()) {
    if (!test_support::VirtualXServer::Installed()) GTEST_SKIP() << "no virtual X server installed";
    RunAgainOnAnXServer();
    return;
  }
  for (const test_support::Placement placement : test_support::kPlacements)
    for (const test_support::Choice choice : {test_support::Choice::kDownKey, test_support::Choice::kClick}) {
      ProgramOnX f;
      test_support::ExpectASwitchKeepsThePlaceAndTheFocus(f, placement, choice);
    }
  ProgramOnX f;
  test_support::ExpectDownWalksTheWholeModelList(f);
}

}  // namespace x_screen_test
}  // namespace virdal
