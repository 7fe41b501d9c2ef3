// The windows once the window system has gone: a window made or drawn on a lost display ends the
// process inside the X library, so none is made, and a box or file dialog asked for then is not
// shown. The window host asks before each window whether the display is still there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "gui/views/window_host.h"
#include "platform/controls.h"
#include "support/front_end.h"

namespace virdal {
namespace window_host_test {

using test_support::FrontEnd;

class MainForm : public Form {
 public:
  explicit MainForm(FormManager& forms) : Form(forms, "Main") { Add<CommandButton>("cmdGo").Move(150, 150, 1200, 450); }
};

class WaitingForm : public Form {
 public:
  explicit WaitingForm(FormManager& forms) : Form(forms, "Waiting") { Add<Label>("lblWait").Move(150, 150, 1200, 450); }
};

// A form shown after the display went (a wait form while the device restarts) gets no window, nor
// does any form once the host heard of the loss; the window standing before stays as it was drawn.
TEST(WindowHostTest, NoWindowIsMadeOnceTheDisplayHasGone) {
  FrontEnd f;
  auto& main = f.app.forms().Instance<MainForm>(f.app.forms());
  auto& waiting = f.app.forms().Instance<WaitingForm>(f.app.forms());
  bool display_gone = false;
  int asked_after_the_loss = 0;
  f.windows.DisplayGone = [&] {
    if (display_gone) {
      ++asked_after_the_loss;
      f.windows.LoseDisplay();
    }
    return display_gone;
  };
  main.Show();
  f.windows.Flush();
  ASSERT_NE(f.windows.WindowOf(main), nullptr);
  display_gone = true;
  waiting.Show();
  main.SetCaption("changed");
  f.windows.Flush();
  EXPECT_EQ(f.windows.WindowOf(waiting), nullptr);
  EXPECT_NE(f.windows.WindowOf(main)->windowTitle(), QStringLiteral("changed"));
  EXPECT_EQ(asked_after_the_loss, 1) << "the loss taken up once";
  // A box asked for then is not owned by a window that is gone.
  EXPECT_EQ(f.platform.messages.PrepareOwner(), nullptr);
  f.windows.DisplayGone = nullptr;
}

}  // namespace window_host_test
}  // namespace virdal
