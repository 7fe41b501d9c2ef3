/*
 * Checks the Qt runtime's waiting, event delivery and message boxes against real time and real
 * widgets. Tests that need a button take ButtonFixture, which shows a one-button form and clicks
 * it through QTest; the others build a FrontEnd directly. Handlers record what happened in locals
 * captured by reference, and the expectations read those locals once the wait or the modal box has
 * returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "platform/controls.h"
#include "support/cpu_time.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace {

using test_support::CpuMilliseconds;
using test_support::FrontEnd;

class OneButtonForm : public Form {
 public:
  explicit OneButtonForm(FormManager& forms) : Form(forms, "OneButton") {
    Add<CommandButton>("cmdGo").Move(120, 120, 1200, 450);
  }
};

struct ButtonFixture : FrontEnd {
  // Members initialise in declaration order after the FrontEnd base, so app exists before the form
  // is made, and the form before its button is looked up.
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
  const double cpu_before = CpuMilliseconds();
  while (!fired) f.platform.runtime.DoEvents();
  EXPECT_GE(f.platform.runtime.Now() - started, 300);
  EXPECT_LT(f.platform.runtime.Now() - started, 1000);
  // A loop that polled without sleeping would burn close to the full 300 ms of CPU, well over this
  // limit.
  EXPECT_LT(CpuMilliseconds() - cpu_before, 60);
}

TEST(QtRuntimeTest, TimersAndPortEventsRunWhileAMessageBoxIsOpenWithoutSpinning) {
  test_support::PseudoTerminal device;
  // Set before the front end is built and the port opened, so that COM1 leads to the pseudo
  // terminal.
  const test_support::ScopedEnv com1("VIRDAL_COM1", device.path());
  FrontEnd f;
  SerialPort& port = f.platform.port;
  ASSERT_TRUE(port.SetPortOpen(true));
  port.SetRThreshold(1);
  int arrivals = 0;
  port.OnComm = [&] {
    std::string bytes;
    port.Input(bytes);
    ++arrivals;
  };
  Timer timer(f.platform.runtime);
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(50);
  timer.SetEnabled(true);
  int ticks_seen = 0, arrivals_seen = 0;
  double cpu_before = 0, cpu_used = 0;
  // Both single shots are queued before MsgBox, which blocks until the box closes; they run from
  // the event loop inside it.
  QTimer::singleShot(100, [&] {
    device.Write("X");
    cpu_before = CpuMilliseconds();
  });
  QTimer::singleShot(500, [&] {
    cpu_used = CpuMilliseconds() - cpu_before;
    // Copied while the box is still open, so later ticks or arrivals cannot count.
    ticks_seen = ticks;
    arrivals_seen = arrivals;
    QApplication::activeModalWidget()->close();
  });
  f.app.messages().MsgBox("ﾃｽﾄ", MsgStyle::kOk, "");
  // A 50 ms timer gives about 10 ticks in 500 ms; 8 leaves room for scheduling delay.
  EXPECT_GE(ticks_seen, 8);
  EXPECT_EQ(arrivals_seen, 1);
  EXPECT_LT(cpu_used, 80);
}

TEST(QtRuntimeTest, AProgramEndInAClickHandlerSurfacesFromTheWait) {
  ButtonFixture f;
  bool after_end = false;
  f.button.OnClick = [&](Cause) { f.platform.runtime.EndProgram(); };
  f.Click();
  // Clicks after the end was asked for run nothing.
  f.button.OnClick = [&](Cause) { after_end = true; };
  f.Click();
  // The end requested inside the click handler comes out here as an exception, not from Click().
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
  // Click() returns only after the box is answered, so the answering step must be queued first.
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
  // The "\n\r" passed to MsgBox shows as a single "\n".
  EXPECT_EQ(text, QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞを開始します。\nよろしいですか？"));
  EXPECT_EQ(title, QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞ"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(answer, MsgAnswer::kNo);
}

}  // namespace
}  // namespace virdal
