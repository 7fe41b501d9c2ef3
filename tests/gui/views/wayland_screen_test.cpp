// The program's windows on a Wayland desktop (the tests' own compositor), through Qt's Wayland
// platform, which draws the screens' 9-point font 13 pixels high where X draws it 12.

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include "support/front_end.h"
#include "support/save_over_a_file.h"
#include "support/screens_in_view.h"
#include "support/wayland_compositor.h"

namespace virdal {
namespace wayland_screen_test {

struct ProgramOnWayland : test_support::QuietPort, test_support::FrontEnd {};

// The leak check of a run on the compositor, which leaves Qt's Wayland platform what it keeps until
// the process ends.
QProcessEnvironment LeakCheckOnWayland() {
  QProcessEnvironment environment;
  const QString leak_check = qEnvironmentVariable("LSAN_OPTIONS");
  environment.insert(QStringLiteral("LSAN_OPTIONS"), leak_check + (leak_check.isEmpty() ? "" : ":") +
                                                         QStringLiteral("suppressions=" VIRDAL_WAYLAND_PLATFORM_LEAKS));
  return environment;
}

// Every screen shows all of its page, at its first showing and with each model of the list, its
// window made larger for the larger font within the screen. The test program draws offscreen, so
// the test starts a compositor of its own and runs itself there.
TEST(WaylandScreenTest, EveryScreenShowsAllOfItsPage) {
  if (test_support::OnWayland()) {
    ProgramOnWayland f;
    test_support::ExpectEveryScreenShowsItsPageWhole(f);
    return;
  }
  if (!test_support::WaylandCompositor::Installed()) GTEST_SKIP() << "no Wayland compositor installed";
  const test_support::WaylandCompositor compositor;
  ASSERT_FALSE(compositor.socket().isEmpty()) << "the Wayland compositor did not start";
  const test_support::TestRun run = test_support::RunCurrentTestOn(compositor, LeakCheckOnWayland());
  EXPECT_EQ(run.status, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << run.output.toStdString();
}

}  // namespace wayland_screen_test
}  // namespace virdal
