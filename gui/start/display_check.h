#pragma once

#include <string>
#include <vector>

#include "gui/start/qt_platform_choice.h"

struct xcb_connection_t;

namespace virdal {

// Whether Qt can start on one of the platforms it will try (QtPlatformChoice), asked before Qt
// starts. A platform counts only where its plugin is installed; then one that draws without a
// display server (offscreen, vnc, linuxfb ...) always can, X when its server accepts a connection
// (the display -display names, else DISPLAY's), Wayland when its compositor's socket does. Without
// one Qt would print its own text and abort; instead the check gives the one line that says what
// is missing: Qt's Wayland plugin where a compositor is there, the Wayland display where only its
// compositor's socket is left, else what to set (DISPLAY where X was tried, else the platforms named,
// which are not there or cannot start); the program prints it and ends with status 1.
// On a Wayland desktop that also serves X programs (XWayland: DISPLAY set beside WAYLAND_DISPLAY)
// the program runs as an X program unless the user chose the platform: on Wayland alone the
// compositor places every window itself, so a screen switch cannot keep the window's place, and
// Qt's Wayland platform ends the process at once when the compositor goes, while the program goes
// on without its window when its X server goes.
// The check holds its X connection while it lives, so that the program keeps the server it found:
// an X server started to end with its last client (Xvfb -terminate) would end when the check let
// go, before Qt connects.
class DisplayCheck {
 public:
  DisplayCheck(int argc, char* argv[]);
  explicit DisplayCheck(QtPlatformChoice choice);
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // False when no platform can start; Refusal() then says why.
  bool Reachable() const { return refusal_.empty(); }
  const std::string& Refusal() const { return refusal_; }

  // Whether the program takes X over the Wayland desktop it runs on.
  bool XOverWayland() const { return x_over_wayland_; }

 private:
  // The Wayland compositor's socket: accepting, missing, or left behind by a compositor that ended.
  enum class Compositor { kAnswers, kMissing, kSilent };
  static Compositor FindCompositor();
  bool XBesideTheCompositor();
  bool CanStartOn(const std::string& platform);
  bool XServerReachable();

  QtPlatformChoice choice_;
  Compositor compositor_ = Compositor::kMissing;
  xcb_connection_t* x_server_ = nullptr;
  std::string refusal_;
  bool x_over_wayland_ = false;
};

// The program's arguments as Qt is to read them: X named as the platform where the check took it
// over the Wayland desktop. Lives as long as Qt's application, which keeps the arguments.
class QtArguments {
 public:
  QtArguments(int argc, char* argv[], const DisplayCheck& check);

  int& argc() { return argc_; }
  char** argv() { return arguments_.data(); }

 private:
  std::vector<char*> arguments_;
  int argc_ = 0;
};

}  // namespace virdal
