/*
 * Exercises the runtime's timers, port events, program end and message boxes through a real front
 * end, with mouse clicks and a pseudo-terminal supplying the input. Handlers and timers are armed
 * first; control then enters DoEvents, a click or a modal MsgBox, and the handlers record into
 * locals that are checked once it returns. Where sleeping matters, a WakeCounter bounds how often
 * the loop woke, since elapsed time alone would not reveal a busy wait.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/controls.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"
#include "support/real_time.h"

namespace virdal {
namespace runtime_test {

using test_support::FrontEnd;
using test_support::kFewWakes;
using test_support::kHangGuardMs;
using test_support::WakeCounter;

class OneButtonForm : public Form {
 public:
  explicit OneButtonForm(FormManager& forms) : Form(forms, "OneButton") {
    Add<CommandButton>("cmdGo").Move(120, 120, 1200, 450);
  }
};

// The base is constructed first, so app exists when form is taken from it, and button is then
// looked up in form; keep this member order.
struct ButtonFixture : FrontEnd {
  OneButtonForm& form = app.forms().Instance<OneButtonForm>(app.forms());
  CommandButton& button = form.Get<CommandButton>("cmdGo");
  ButtonFixture() { form.Show(); }
  void Click() { QTest::mouseClick(WidgetOf(form, "cmdGo"), Qt::LeftButton); }
};

TEST(QtRuntimeTest, AWaitSleepsUntilItsTimerIsDue) {
  FrontEnd f;
  Timer timer(f.platform.runtime);
  bool fired = false;
  timer.OnTimer = [&] { fired = true; };
  timer.SetInterval(300);
  timer.SetEnabled(true);
  const auto started = f.platform.runtime.Now();
  const WakeCounter dispatch;
  while (!fired) f.platform.runtime.DoEvents();
  EXPECT_GE(f.platform.runtime.Now() - started, 300);
  EXPECT_LE(dispatch.wakes(), kFewWakes);
}

// The box stays open until the timer has ticked a few times and a port arrival has run inside it;
// should either never happen, the box closes after a long while and the counts below tell.
TEST(QtRuntimeTest, TimersAndPortEventsRunWhileAMessageBoxIsOpenWithoutSpinning) {
  test_support::PseudoTerminal device;
  const test_support::ScopedEnv com1("VIRDAL_COM1", device.path());
  FrontEnd f;
  SerialPort& port = f.platform.port;
  ASSERT_TRUE(port.SetPortOpen(true));
  port.SetRThreshold(1);
  const auto box_open = [] { return QApplication::activeModalWidget() != nullptr; };
  const auto close_box = [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  };
  int arrivals_in_box = 0, ticks_in_box = 0;
  std::optional<WakeCounter> dispatch_in_box;
  // Reads the byte out of the port whether or not a box is up, but counts only arrivals during the
  // box.
  port.OnComm = [&] {
    std::string bytes;
    port.Input(bytes);
    if (box_open()) ++arrivals_in_box;
  };
  Timer timer(f.platform.runtime);
  timer.OnTimer = [&] {
    if (!box_open()) return;
    // The first tick in the box has the device send a byte.
    if (++ticks_in_box == 1) {
      // Counting starts at the first tick inside the box, so the wakes spent on opening it are
      // left out.
      dispatch_in_box.emplace();
      device.Write("X");
    }
    if (ticks_in_box >= 3 && arrivals_in_box > 0) close_box();
  };
  timer.SetInterval(50);
  timer.SetEnabled(true);
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, close_box);
  // Must be running before MsgBox, which does not return until something closes the box.
  give_up.start(kHangGuardMs);
  f.app.messages().MsgBox("ﾃｽﾄ", MsgStyle::kOk, "");
  EXPECT_GE(ticks_in_box, 3);
  EXPECT_EQ(arrivals_in_box, 1);
  ASSERT_TRUE(dispatch_in_box);
  // Each tick and arrival is allowed two wakes on top of the base: 3 ticks and 1 arrival give
  // kFewWakes + 8.
  EXPECT_LE(dispatch_in_box->wakes(), kFewWakes + 2 * (ticks_in_box + arrivals_in_box));
}

TEST(QtRuntimeTest, AProgramEndInAClickHandlerSurfacesFromTheWait) {
  ButtonFixture f;
  bool after_end = false;
  f.button.OnClick = [&](Cause) { f.platform.runtime.EndProgram(); };
  f.Click();
  // Clicks after the end was asked for run nothing.
  f.button.OnClick = [&](Cause) { after_end = true; };
  f.Click();
  // Both clicks return normally; the requested end leaves as an exception only here, from the next
  // wait.
  EXPECT_THROW(f.platform.runtime.DoEvents(), ProgramEnd);
  EXPECT_FALSE(after_end);
}

TEST(QtMessageBoxesTest, ShowsTheExactTextAndGivesTheAnswerPressed) {
  ButtonFixture f;
  int answer = 0;
  f.button.OnClick = [&](Cause) {
    answer = f.app.messages().MsgBox("ﾀﾞｳﾝﾛｰﾄﾞを開始します。\n\rよろしいですか？", MsgStyle::kYesNo | 32, "ﾀﾞｳﾝﾛｰﾄﾞ");
  };
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  // Queued before the click because the click blocks inside MsgBox; the box's own event loop runs
  // this and presses No, which lets the click return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::No)->click();
  });
  f.Click();
  // The "\n\r" passed in is shown as a single "\n".
  EXPECT_EQ(text, QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞを開始します。\nよろしいですか？"));
  EXPECT_EQ(title, QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞ"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(answer, MsgAnswer::kNo);
}

}  // namespace runtime_test
}  // namespace virdal
