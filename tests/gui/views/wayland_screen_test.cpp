// The program's windows on a Wayland desktop (the tests' own compositor), through Qt's Wayland
// platform, which draws the screens' 9-point font 13 pixels high where X draws it 12.

#include <gtest/gtest.h>

#include "support/front_end.h"
#include "support/save_over_a_file.h"
#include "support/screens_in_view.h"
#include "support/wayland_compositor.h"

namespace virdal {
namespace wayland_screen_test {

struct ProgramOnWayland : test_support::QuietPort, test_support::FrontEnd {};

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
  const test_support::TestRun run = test_support::RunCurrentTestOn(compositor);
  test_support::ExpectPassedAlone(run);
}

}  // namespace wayland_screen_test
}  // namespace virdal
