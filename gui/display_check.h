#pragma once

#include <string>
#include <vector>

namespace virdal {

// The window systems Qt will try, in its order: the -platform argument, else QT_QPA_PLATFORM (a
// list split at ';', each name without the options after ':'), else the desktop's own, X or
// Wayland, whichever Qt takes.
std::vector<std::string> PlatformCandidates(int argc, char* argv[]);

// Whether Qt can start on one of them: a platform that draws without a display server (offscreen,
// vnc, linuxfb ...) always can; X needs its server to accept a connection, Wayland its socket.
// Without one Qt would print its own text and abort; instead this prints the one line that says
// what to set, and the program ends with status 1.
bool DisplayReachable(int argc, char* argv[]);

}  // namespace virdal
