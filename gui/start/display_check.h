#pragma once

#include <string>

#include "gui/start/qt_platform_choice.h"

struct xcb_connection_t;

namespace virdal {

// Whether Qt can start on one of the platforms it will try (QtPlatformChoice), asked before Qt
// starts. A platform counts only where its plugin is installed; then one that draws without a
// display server (offscreen, vnc, linuxfb ...) always can, X when its server accepts a connection
// (the display -display names, else DISPLAY's), Wayland when its compositor's socket does. Without
// one Qt would print its own text and abort; instead the check prints the one line that says what
// to set (DISPLAY where X was tried, else the platforms named, which are not there or cannot
// start), and the program ends with status 1.
// The check holds its X connection while it lives, so that the program keeps the server it found:
// an X server started to end with its last client (Xvfb -terminate) would end when the check let
// go, before Qt connects.
class DisplayCheck {
 public:
  DisplayCheck(int argc, char* argv[]);
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  // False when no platform can start; the line has been printed then.
  bool Reachable() const { return reachable_; }

 private:
  bool CanStartOn(const std::string& platform);
  bool XServerReachable();

  QtPlatformChoice choice_;
  xcb_connection_t* x_server_ = nullptr;
  bool reachable_ = false;
};

}  // namespace virdal
