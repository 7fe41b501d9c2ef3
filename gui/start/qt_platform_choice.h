#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virdal {

// The window system Qt will take, read from the program's arguments and environment before Qt
// starts, as Qt 6.4 (the version this program is built with) reads them.
struct QtPlatformChoice {
  // The platforms Qt tries, in its order, by name in lower case without the options after ':'.
  // The last -platform argument names them, else QT_QPA_PLATFORM (a list split at ';'), else this
  // build's default, X, with Wayland before it where a Wayland session or compositor is named
  // (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE "wayland").
  std::vector<std::string> platforms;
  // The platforms were named by the user (-platform, QT_QPA_PLATFORM), not taken from the session.
  bool chosen = false;
  // A folder of platform plugins named by -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH,
  // searched before Qt's own; empty when none is.
  std::string plugin_folder;
  // The other folders where Qt looks for plugins, each holding its platform plugins in "platforms":
  // those QT_PLUGIN_PATH names, Qt's own plugin folder and the program's folder.
  std::vector<std::string> plugin_roots;
  // The X display named by the last -display argument the X platform reads (it overrides
  // DISPLAY); none when not given.
  std::optional<std::string> x_display;
};

QtPlatformChoice ReadQtPlatformChoice(int argc, char* argv[]);

// Whether a platform plugin of that name is installed where Qt looks for one: the choice's plugin
// folder and its plugin roots. Qt passes over a platform without one.
bool PlatformPluginInstalled(const std::string& platform, const QtPlatformChoice& choice);

// The value of an environment variable; empty when it is not set.
std::string Environment(const char* name);

}  // namespace virdal
