#include "gui/start/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/texts/start_texts.h"

namespace virdal {

namespace {

bool IsWayland(const std::string& platform) { return platform.starts_with("wayland"); }

// The compositor's display as its client library names it.
std::string WaylandDisplayName() {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  return named ? named : "wayland-0";
}

}  // namespace

// The compositor's socket, found as the Wayland client library finds it. A socket that refuses the
// connection is one its compositor left behind when it ended.
DisplayCheck::Compositor DisplayCheck::FindCompositor() {
  if (std::getenv("WAYLAND_SOCKET")) return Compositor::kAnswers;
  std::string path = WaylandDisplayName();
  if (!path.starts_with('/')) {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return Compositor::kMissing;
    path = runtime + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return Compositor::kMissing;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return Compositor::kMissing;
  Compositor found = Compositor::kAnswers;
  if (::connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    found = errno == ECONNREFUSED ? Compositor::kSilent : Compositor::kMissing;
  ::close(socket_fd);
  return found;
}

DisplayCheck::DisplayCheck(int argc, char* argv[]) : DisplayCheck(ReadQtPlatformChoice(argc, argv)) {}

// DISPLAY is named only where X was tried; a platform that is not there, or not X, is named itself,
// and a Wayland display whose compositor is gone before both.
DisplayCheck::DisplayCheck(QtPlatformChoice choice) : choice_(std::move(choice)) {
  if ((x_over_wayland_ = XBesideTheCompositor())) return;
  const std::vector<std::string>& platforms = choice_.platforms;
  if (std::any_of(platforms.begin(), platforms.end(), IsWayland)) compositor_ = FindCompositor();
  bool x_tried = false;
  bool wayland_without_plugin = false;
  for (const std::string& platform : platforms) {
    if (!PlatformPluginInstalled(platform, choice_)) {
      wayland_without_plugin = wayland_without_plugin || IsWayland(platform);
      continue;
    }
    x_tried = x_tried || platform == "xcb";
    if (CanStartOn(platform)) return;
  }
  if (wayland_without_plugin && compositor_ == Compositor::kAnswers) {
    refusal_ = NoWaylandPluginText(WaylandDisplayName());
  } else if (compositor_ == Compositor::kSilent) {
    refusal_ = WaylandSilentText(WaylandDisplayName());
  } else if (x_tried) {
    refusal_ = NoDisplayText(choice_.x_display.value_or(Environment("DISPLAY")));
  } else {
    std::string names;
    for (const std::string& platform : platforms) names += (names.empty() ? "" : ";") + platform;
    refusal_ = NoPlatformText(names);
  }
}

DisplayCheck::~DisplayCheck() {
  if (x_server_) xcb_disconnect(x_server_);
}

// The session's own choice (Wayland, then X) where its X server can be reached as well.
bool DisplayCheck::XBesideTheCompositor() {
  const std::vector<std::string>& platforms = choice_.platforms;
  return !choice_.chosen && !platforms.empty() && IsWayland(platforms.front()) &&
         std::find(platforms.begin(), platforms.end(), "xcb") != platforms.end() &&
         PlatformPluginInstalled("xcb", choice_) && XServerReachable();
}

bool DisplayCheck::CanStartOn(const std::string& platform) {
  if (platform == "xcb") return XServerReachable();
  if (IsWayland(platform)) return compositor_ == Compositor::kAnswers;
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

// The last -platform holds; the user gave none where X is taken over Wayland.
QtArguments::QtArguments(int argc, char* argv[], const DisplayCheck& check) : arguments_(argv, argv + argc) {
  static char platform_option[] = "-platform";
  static char x_platform[] = "xcb";
  if (check.XOverWayland()) {
    arguments_.push_back(platform_option);
    arguments_.push_back(x_platform);
  }
  argc_ = static_cast<int>(arguments_.size());
  arguments_.push_back(nullptr);
}

}  // namespace virdal
