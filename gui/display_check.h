#pragma once

#include <string>
#include <vector>

struct xcb_connection_t;

namespace virdal {

// The window systems Qt will try, in its order: the -platform argument, else QT_QPA_PLATFORM (a
// list split at ';', each name without the options after ':'), else the desktop's own, X or
// Wayland, whichever Qt takes.
std::vector<std::string> PlatformCandidates(int argc, char* argv[]);

// Whether Qt can start on one of them, asked before Qt starts: a platform that draws without a
// display server (offscreen, vnc, linuxfb ...) always can; X needs its server to accept a
// connection, Wayland its socket. Without one Qt would print its own text and abort; instead the
// check prints the one line that says what to set, and the program ends with status 1. The check
// holds its X connection while it lives: an X server with no other client (as xvfb-run starts one)
// resets when its last client leaves, and would turn Qt away in that moment.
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

  xcb_connection_t* x_server_ = nullptr;
  bool reachable_ = false;
};

}  // namespace virdal
