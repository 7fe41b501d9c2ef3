/*
 * Finds out, before Qt starts, whether one of the platforms it would try can be used. The
 * constructor goes through PlatformCandidates in order and stops at the first that CanStartOn
 * accepts; if none is, it prints one line with the DISPLAY value. The Wayland probe closes its
 * socket at once, while a successful X connection stays in x_server_ until the destructor.
 */
#include "gui/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "common/texts/start_texts.h"

namespace virdal {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Cuts the list at each ';' and drops empty entries: "xcb:a=b;;wayland" gives "xcb" and "wayland".
std::vector<std::string> PlatformNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    const std::string_view entry = list.substr(0, end);
    if (!entry.empty()) names.emplace_back(entry.substr(0, entry.find(':')));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return names;
}

// The compositor's socket, found as the Wayland client library finds it.
bool WaylandReachable() {
  // WAYLAND_SOCKET names a descriptor already connected to the compositor, so there is no path to
  // probe.
  if (!Environment("WAYLAND_SOCKET").empty()) return true;
  std::string path = Environment("WAYLAND_DISPLAY");
  if (path.empty()) path = "wayland-0";
  // A relative name lies in XDG_RUNTIME_DIR, and without that directory cannot be found; an
  // absolute path is used as it is.
  if (path.front() != '/') {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path needs room for its terminating null, which the copy below includes: with a 108-byte
  // sun_path, 107 characters fit.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return false;
  const bool reached = ::connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket_fd);
  return reached;
}

}  // namespace

std::vector<std::string> PlatformCandidates(int argc, char* argv[]) {
  // Stops one short of the end, so a last "-platform" without a value is passed over. "--platform"
  // loses one dash and matches too.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == "-platform") return PlatformNames(argv[i + 1]);
  }
  if (std::vector<std::string> chosen = PlatformNames(Environment("QT_QPA_PLATFORM")); !chosen.empty()) return chosen;
  return {"xcb", "wayland"};
}

DisplayCheck::DisplayCheck(int argc, char* argv[]) {
  for (const std::string& platform : PlatformCandidates(argc, argv))
    if ((reachable_ = CanStartOn(platform))) return;
  std::cerr << NoDisplayText(Environment("DISPLAY")) << std::endl;
}

DisplayCheck::~DisplayCheck() {
  if (x_server_) xcb_disconnect(x_server_);
}

bool DisplayCheck::CanStartOn(const std::string& platform) {
  if (platform == "xcb") return XServerReachable();
  if (platform.starts_with("wayland")) return WaylandReachable();
  // No display server needed, or a name only Qt can judge.
  return true;
}

// Qt's own way to find out: a connection the server accepts, authority and all.
bool DisplayCheck::XServerReachable() {
  // A platform list may name xcb twice; the connection held is reused, not overwritten.
  if (x_server_) return true;
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  if (xcb_connection_has_error(connection) == 0) {
    x_server_ = connection;
    return true;
  }
  // xcb_connect returns an object even on failure, which must be released as well.
  xcb_disconnect(connection);
  return false;
}

}  // namespace virdal
