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
#include <memory>
#include <optional>
#include <ostream>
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

// Every button the window shows (on the form and on the page shown), scrolled into view where its
// page scrolls, stands within the part of the window the compositor shows: its content area, on
// the output.
void ExpectEveryButtonInReach(FormWindow& window, const test_support::ShownBySway& shown, const std::string& step) {
  const QRect visible = shown.content.intersected(shown.output).translated(-shown.content.topLeft());
  int buttons = 0;
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(&window)) continue;
    ++buttons;
    for (QWidget* up = button->parentWidget(); up && up != &window; up = up->parentWidget())
      if (auto* page = qobject_cast<QScrollArea*>(up)) page->ensureWidgetVisible(button, 0, 0);
    QCoreApplication::processEvents();
    const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
    EXPECT_TRUE(visible.contains(at)) << step << ": " << button->text().toStdString() << " ("
                                      << button->objectName().toStdString() << ") stands at " << Text(at)
                                      << ", out of the window's visible " << Text(visible);
  }
  EXPECT_GT(buttons, 0) << step;
}

// The active screen's window, once the compositor shows it at the size Qt has it, stands within
// the output and every button it shows can be brought into view; where the desktop leaves it room
// for its page (`whole`), it shows all of the page without a scroll.
void ExpectPageInView(test_support::FrontEnd& program, bool whole, const std::string& step) {
  FormWindow& window = ActiveWindow(program);
  const std::optional<test_support::ShownBySway> shown = Settled(window);
  test_support::LeaveOutputPicture(window, QString::fromStdString(step));
  ASSERT_TRUE(shown) << step;
  // A floating window as large as the output may stand with its top over the output's top edge:
  // the compositor centres it without its title bar, which stands above it.
  const QRect& content = shown->content;
  const QRect& output = shown->output;
  EXPECT_TRUE(content.left() >= output.left() && content.right() <= output.right() &&
              content.bottom() <= output.bottom() && content.height() <= output.height())
      << step << ": shown at " << Text(content) << " on an output of " << Text(output);
  if (whole) return test_support::ExpectActiveScreenShownWhole(program, step);
  ExpectEveryControlInReach(window, step);
  ExpectEveryButtonInReach(window, *shown, step);
  test_support::LeavePicture(window, QString::fromStdString(step));
}

// The program started; when the compositor shows its window, the first model chosen, which grows
// the page, and CHECK clicked, whose box takes the activation from the window and gives it back;
// then a model of each of four other families, each screen with CHECK and its box: each time the
// window shows its page in view.
void ExpectPagesInViewThroughBoxesAndSwitches(bool whole) {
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
    ExpectPageInView(f, whole, step);
    // A window the compositor does not show as asked ends the walk, rather than every step's wait.
    if (testing::Test::HasFatalFailure()) return;
  }
}

// How the compositor lays the windows out, its output and the output's scale, how many windows of
// other programs it shows beside the program's, and whether it leaves the program's window room
// for its page whole.
struct Desktop {
  const char* name;
  SwayCompositor::Windows windows;
  QSize output;
  double scale;
  int others;
  bool whole;
};

const Desktop kDesktops[] = {
    {"floating", SwayCompositor::Windows::kFloating, {1024, 768}, 1, 0, true},
    {"tiled_at_1_5_on_640x480", SwayCompositor::Windows::kTiled, {640, 480}, 1.5, 0, false},
    {"floating_at_1_5_on_640x480", SwayCompositor::Windows::kFloating, {640, 480}, 1.5, 0, false},
    {"floating_at_1_5_on_1280x720", SwayCompositor::Windows::kFloating, {1280, 720}, 1.5, 0, false},
    {"tiled_at_1_5_on_1280x720", SwayCompositor::Windows::kTiled, {1280, 720}, 1.5, 0, false},
    {"stacked_with_two_others_on_1366x768", SwayCompositor::Windows::kStacked, {1366, 768}, 1, 2, false},
    {"stacked_with_two_others_at_1_5_on_1366x768", SwayCompositor::Windows::kStacked, {1366, 768}, 1.5, 2, false},
    {"stacked_with_two_others_on_1920x1080", SwayCompositor::Windows::kStacked, {1920, 1080}, 1, 2, false},
    {"beside_two_others_at_1_5_on_1366x768", SwayCompositor::Windows::kTiled, {1366, 768}, 1.5, 2, false},
};

// Windows of other programs, shown before the program's, each once the compositor shows it.
std::vector<std::unique_ptr<QWidget>> ShowOthers(int count) {
  std::vector<std::unique_ptr<QWidget>> others;
  for (int other = 1; other <= count; ++other) {
    auto& window = others.emplace_back(std::make_unique<QWidget>());
    window->setWindowTitle(QStringLiteral("other %1").arg(other));
    window->show();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return test_support::AskSway(window->windowTitle()).has_value(); }, kHangGuardMs));
  }
  return others;
}

void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

class TilingCompositorTest : public testing::TestWithParam<Desktop> {};

// The window keeps every button of its page within reach through boxes and screen switches, on a
// desktop whose compositor sets the size of the windows it shows: floating, tiled alone on an
// output as low as the page or lower, and tiled beside windows of other programs, above and below
// them or side by side. It takes the size the compositor gives it, and shows the page whole where
// that holds it, else scrolls to all of it, within the output.
TEST_P(TilingCompositorTest, TheWindowKeepsItsPageInReachThroughBoxesAndScreenSwitches) {
  const Desktop& desktop = GetParam();
  if (SwayCompositor::ThisProcessIsAClient()) {
    const auto others = ShowOthers(desktop.others);
    return ExpectPagesInViewThroughBoxesAndSwitches(desktop.whole);
  }
  if (!SwayCompositor::Installed()) GTEST_SKIP() << "no tiling compositor installed";
  const SwayCompositor compositor(desktop.windows, desktop.output, desktop.scale);
  ASSERT_FALSE(compositor.socket().isEmpty()) << "the tiling compositor did not start";
  const test_support::TestRun run = test_support::RunCurrentTestOn(compositor);
  test_support::ExpectPassedAlone(run);
}

INSTANTIATE_TEST_SUITE_P(Desktops, TilingCompositorTest, testing::ValuesIn(kDesktops),
                         [](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

}  // namespace tiling_compositor_test
}  // namespace virdal
