// The display watch on GNOME's desktop, where Qt's GTK theme brings an X connection of GTK's own
// beside Qt's: whichever connection meets the loss first, the watch hears it and the process goes on.

#include "gui/end/display_watch.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QGuiApplication>
#include <QTest>
#include <cstddef>
#include <string_view>

#include "support/gnome_desktop.h"
#include "support/real_time.h"
#include "support/x_server.h"

// After Qt's headers, as in the watch.
#include <xcb/xcb.h>

namespace virdal {
namespace display_watch_test {

using test_support::GnomeDesktop;
using test_support::kHangGuardMs;

// Whether `fd` is a connection to an X server's socket (on the file system or abstract).
bool IsXConnection(int fd) {
  sockaddr_un peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX) return false;
  const std::string_view path(peer.sun_path, length - offsetof(sockaddr_un, sun_path));
  return path.find("/.X11-unix/X") != std::string_view::npos;
}

// Every X connection of the process but Qt's reads its end, as when the server goes and those
// connections meet it first; returns how many there were.
int CutXConnectionsButQts() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  const int qts = xcb_get_file_descriptor(x11->connection());
  constexpr int kFdsLooked = 1024;
  int cut = 0;
  for (int fd = 0; fd < kFdsLooked; ++fd)
    if (fd != qts && IsXConnection(fd) && ::shutdown(fd, SHUT_RDWR) == 0) ++cut;
  return cut;
}

TEST(DisplayWatchTest, ALossThatGtksConnectionMeetsFirstIsHeardAndEndsNothing) {
  if (test_support::OnXDisplay()) {
    DisplayWatch watch;
    bool told = false;
    watch.OnLost = [&told] { told = true; };
    ASSERT_EQ(CutXConnectionsButQts(), 1) << "GTK's X connection beside Qt's";
    EXPECT_TRUE(QTest::qWaitFor([&told] { return told; }, kHangGuardMs));
    return;
  }
  if (!GnomeDesktop::Installed()) GTEST_SKIP() << "no GNOME compositor installed";
  if (!GnomeDesktop::GtkThemeInstalled()) GTEST_SKIP() << "no GTK theme of Qt's installed (scripts/setup installs it)";
  const GnomeDesktop desktop;
  ASSERT_FALSE(desktop.xDisplay().isEmpty()) << "the compositor or its XWayland did not start";
  test_support::ExpectPassedAlone(test_support::RunCurrentTestOn(desktop));
}

}  // namespace display_watch_test
}  // namespace virdal
