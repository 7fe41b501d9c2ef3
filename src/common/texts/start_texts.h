#pragma once

#include <string>

namespace virdal {

// Texts of the catalogue that the program prints on its error output before it has a window.

// No graphical display can be reached: which variable to set, and the value it could not use
// (empty: the variable is not set).
std::string NoDisplayText(const std::string& display);

// None of the platforms the program was told to draw on (-platform, QT_QPA_PLATFORM) can start,
// and X is not among them: the names it was given, joined by ';' as that variable joins them.
std::string NoPlatformText(const std::string& platforms);

// A Wayland compositor can be reached on `display` (WAYLAND_DISPLAY's value, or the default one),
// but Qt's plugin for Wayland is not installed, and no other platform can start.
std::string NoWaylandPluginText(const std::string& display);

// The Wayland display `display` (WAYLAND_DISPLAY's value, or the default one) does not answer: its
// socket is there, but no compositor listens on it any more, and no other platform can start.
std::string WaylandSilentText(const std::string& display);

// The session manager that SESSION_MANAGER names did not answer in time: the program starts outside
// the desktop session.
std::string SessionManagerSilentText();

}  // namespace virdal
