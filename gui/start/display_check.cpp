#include "gui/start/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "common/texts/start_texts.h"
#include "gui/end/error_output.h"

namespace virdal {

namespace {

// The compositor's socket, found as the Wayland client library finds it.
bool WaylandReachable() {
  if (std::getenv("WAYLAND_SOCKET")) return true;
  const char* named = std::getenv("WAYLAND_DISPLAY");
  std::string path = named ? named : "wayland-0";
  if (!path.starts_with('/')) {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return false;
  const bool reached = ::connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket_fd);
  return reached;
}

}  // namespace

// DISPLAY is named only where X was tried; a platform that is not there, or not X, is named itself.
DisplayCheck::DisplayCheck(int argc, char* argv[]) : choice_(ReadQtPlatformChoice(argc, argv)) {
  bool x_tried = false;
  for (const std::string& platform : choice_.platforms) {
    if (!PlatformPluginInstalled(platform, choice_)) continue;
    x_tried = x_tried || platform == "xcb";
    if ((reachable_ = CanStartOn(platform))) return;
  }
  if (x_tried) {
    SayOnErrorOutput(NoDisplayText(choice_.x_display.value_or(Environment("DISPLAY"))));
    return;
  }
  std::string names;
  for (const std::string& platform : choice_.platforms) names += (names.empty() ? "" : ";") + platform;
  SayOnErrorOutput(NoPlatformText(names));
}

DisplayCheck::~DisplayCheck() {
  if (x_server_) xcb_disconnect(x_server_);
}

bool DisplayCheck::CanStartOn(const std::string& platform) {
  if (platform == "xcb") return XServerReachable();
  if (platform.starts_with("wayland")) return WaylandReachable();
  // No display server needed.
  return true;
}

// Qt's own way to find out: a connection the server accepts, authority and all. An empty display
// name means DISPLAY's, as for the X library Qt opens the display with.
bool DisplayCheck::XServerReachable() {
  if (x_server_) return true;
  const std::string named = choice_.x_display.value_or("");
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(named.empty() ? nullptr : named.c_str(), &screen);
  if (xcb_connection_has_error(connection) == 0) {
    x_server_ = connection;
    return true;
  }
  xcb_disconnect(connection);
  return false;
}

}  // namespace virdal
