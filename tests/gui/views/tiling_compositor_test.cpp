// The program's windows on a tiling Wayland compositor (the tests' own sway), through Qt's Wayland
// platform: a compositor that sets the size of every window it shows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/model_list.h"
#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "support/front_end.h"
#include "support/picture.h"
#include "support/real_time.h"
#include "support/save_over_a_file.h"
#include "support/screens_in_view.h"
#include "support/sway_compositor.h"
#include "support/wayland_compositor.h"

namespace virdal {
namespace tiling_compositor_test {

using test_support::kHangGuardMs;
using test_support::SwayCompositor;

struct ProgramOnSway : test_support::QuietPort, test_support::FrontEnd {};

// The models chosen after the first one: screens of four other families.
constexpr const char* kModels[] = {"G2YT.def", "QEKD.def", "G8YV2.def", "G2YU.def"};

// The user of the message boxes, looked at every 50 ms: each is closed by its default button, else
// its first, a moment after the compositor made it the active window, as a user reads it first.
class BoxCloser {
 public:
  BoxCloser() {
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { Close(qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); });
    timer_.start(50);
  }
  int boxes() const { return boxes_; }

 private:
  void Close(QMessageBox* box) {
    if (!box || !box->isVisible() || !box->isActiveWindow() || box == closed_) return;
    QAbstractButton* button = box->defaultButton();
    if (!button && !box->buttons().isEmpty()) button = box->buttons().front();
    if (!button) return;
    closed_ = box;
    ++boxes_;
    QTimer::singleShot(0, button, [button] { button->click(); });
  }

  QTimer timer_;
  QPointer<QMessageBox> closed_;
  int boxes_ = 0;
};

std::string Text(const QRect& rect) {
  return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) + "," +
         std::to_string(rect.y());
}

FormWindow& ActiveWindow(test_support::FrontEnd& program) {
  program.windows.Flush();
  return *program.windows.WindowOf(*program.app.forms().ActiveForm());
}

// Waits until the window is active, as the compositor tells it together with the size it gives
// it, and the compositor shows the window at the size Qt has it; what it shows then.
std::optional<test_support::ShownBySway> Settled(FormWindow& window) {
  std::optional<test_support::ShownBySway> shown;
  const bool settled = QTest::qWaitFor(
      [&] {
        shown = test_support::AskSway(window.windowTitle());
        return window.isActiveWindow() && shown && shown->content.size() == window.size();
      },
      kHangGuardMs);
  EXPECT_TRUE(settled) << window.form().Name() << " of " << window.width() << "x" << window.height() << " is "
                       << (window.isActiveWindow() ? "active" : "not active") << ", shown at "
                       << (shown ? Text(shown->content) : std::string("no place"));
  return settled ? shown : std::nullopt;
}

// The user clicks CHECK on the active screen and closes the box it brings up.
void CheckAndCloseTheBox(test_support::FrontEnd& program) {
  Form& form = *program.app.forms().ActiveForm();
  auto* check = program.WidgetOf<QPushButton>(form, "cmdCheck");
  ASSERT_NE(check, nullptr) << form.Name();
  const BoxCloser user;
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, kHangGuardMs));
  EXPECT_EQ(user.boxes(), 1) << form.Name() << ": CHECK brought up no box";
}

// Whether the screen is lower than the screens were designed for (a large scale on a small
// output): no window can show a page whole there.
bool LowScreen(const FormWindow& window) {
  return window.screen()->availableGeometry().height() < Pixels(window.form().ClientHeight());
}

// The window's pages stand within it, each control on them within its page, and each page scrolls
// over all of its controls, both ways where need be.
void ExpectEveryControlInReach(FormWindow& window, const std::string& step) {
  for (QScrollArea* page : window.findChildren<QScrollArea*>()) {
    if (!page->isVisibleTo(&window)) continue;
    const QRect viewport(page->viewport()->mapTo(&window, QPoint(0, 0)), page->viewport()->size());
    EXPECT_TRUE(window.rect().contains(viewport)) << step << ": the page stands beyond the window";
    const QWidget& content = *page->widget();
    for (const QWidget* control : content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisibleTo(&content)) continue;
      EXPECT_TRUE(content.rect().contains(control->geometry()))
          << step << ": " << control->objectName().toStdString() << " stands beyond its page";
    }
    const QSize hidden = content.size() - page->viewport()->size();
    EXPECT_GE(page->horizontalScrollBar()->maximum(), hidden.width())
        << step << ": the page cannot be scrolled sideways";
    EXPECT_GE(page->verticalScrollBar()->maximum(), hidden.height()) << step << ": the page cannot be scrolled down";
  }
}

// The active screen's window, once the compositor shows it, stands within the output and shows
// all of its page, or, on a screen too low for that, all of it that the page scrolls to.
void ExpectPageInView(test_support::FrontEnd& program, const std::string& step) {
  FormWindow& window = ActiveWindow(program);
  const std::optional<test_support::ShownBySway> shown = Settled(window);
  ASSERT_TRUE(shown) << step;
  // A floating window as large as the output may stand with its top over the output's top edge:
  // the compositor centres it with its title bar, which the program does not know of.
  const QRect& content = shown->content;
  const QRect& output = shown->output;
  EXPECT_TRUE(content.left() >= output.left() && content.right() <= output.right() &&
              content.bottom() <= output.bottom() && content.height() <= output.height())
      << step << ": shown at " << Text(content) << " on an output of " << Text(output);
  if (LowScreen(window)) {
    ExpectEveryControlInReach(window, step);
    test_support::LeavePicture(window, QString::fromStdString(step));
  } else {
    test_support::ExpectActiveScreenShownWhole(program, step);
  }
}

// The program started; when the compositor shows its window, the first model chosen, which grows
// the page, and CHECK clicked, whose box takes the activation from the window and gives it back;
// then a model of each of four other families, each screen with CHECK and its box: each time the
// window shows its page in view.
void ExpectPagesInViewThroughBoxesAndSwitches() {
  ProgramOnSway f;
  ModelTable models;
  LoadModelList(f.app, models);
  const auto choose = [&](const char* model) {
    const int row = model ? FindModelRowByDef(models, model) : 1;
    auto& list = *f.WidgetOf<QListWidget>(*f.app.forms().ActiveForm(), "lst_TypeSelect");
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
  };
  std::vector<std::pair<std::string, std::function<void()>>> steps{
      {"start", [&] { gui::StartProgram(f.app); }}, {"first", [&] { choose(nullptr); }}, {"first_after_a_box", [&] {
                                                                                            CheckAndCloseTheBox(f);
                                                                                          }}};
  for (const char* model : kModels) {
    steps.emplace_back(model, [&choose, model] { choose(model); });
    steps.emplace_back(std::string(model) + "_after_a_box", [&] { CheckAndCloseTheBox(f); });
  }
  for (const auto& [step, action] : steps) {
    action();
    ExpectPageInView(f, step);
    // A window the compositor does not show as asked ends the walk, rather than every step's wait.
    if (testing::Test::HasFatalFailure()) return;
  }
}

// How the compositor lays the window out, its output and the output's scale.
struct Desktop {
  const char* name;
  SwayCompositor::Windows windows;
  QSize output;
  double scale;
};

const Desktop kDesktops[] = {
    {"floating", SwayCompositor::Windows::kFloating, {1024, 768}, 1},
    {"tiled at 1.5 on 640x480", SwayCompositor::Windows::kTiled, {640, 480}, 1.5},
    {"floating at 1.5 on 640x480", SwayCompositor::Windows::kFloating, {640, 480}, 1.5},
};

// A window the compositor floats, and at one and a half times the scale on an output 480 pixels
// high one it tiles and one it floats: the window keeps its page in view through boxes and screen
// switches, whole where the screen holds it, else scrolled, within the output.
TEST(TilingCompositorTest, TheWindowKeepsItsPageInViewThroughBoxesAndScreenSwitches) {
  if (test_support::OnWayland()) return ExpectPagesInViewThroughBoxesAndSwitches();
  if (!SwayCompositor::Installed()) GTEST_SKIP() << "no tiling compositor installed";
  for (const Desktop& desktop : kDesktops) {
    SCOPED_TRACE(desktop.name);
    const SwayCompositor compositor(desktop.windows, desktop.output, desktop.scale);
    ASSERT_FALSE(compositor.socket().isEmpty()) << "the tiling compositor did not start";
    const test_support::TestRun run = test_support::RunCurrentTestOn(compositor);
    test_support::ExpectPassedAlone(run);
  }
}

}  // namespace tiling_compositor_test
}  // namespace virdal
