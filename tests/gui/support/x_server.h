#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "support/test_again.h"

class QWidget;

namespace virdal::test_support {

class WindowManager;

// A virtual X server of the test's own, on a display number that no other server holds, so that
// a test sees its windows as a real X display draws them: 1024x768 pixels, or two monitors side by
// side, without a window manager unless one is asked for. Ended with the object.
class VirtualXServer {
 public:
  // Whether the server ends when its last client leaves (Xvfb -terminate), as some are started to.
  enum class Ending { kStaysUp, kWithItsLastClient };
  // Whether a window manager frames and places the windows, as on a user's desktop.
  enum class Desktop { kBare, kWithAWindowManager };
  // One screen of 1024x768 pixels, or two monitors of 1280x800 side by side on one screen of
  // 2560x800 (RandR monitors, as a laptop docked to a second display shows them).
  enum class Monitors { kOne, kTwoSideBySide };

  explicit VirtualXServer(Ending ending = Ending::kStaysUp, Desktop desktop = Desktop::kBare,
                          Monitors monitors = Monitors::kOne);
  ~VirtualXServer();
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;

  // Whether the server program is installed at all, and the window manager.
  static bool Installed();
  static bool WindowManagerInstalled();

  // ":N" once the server (and the window manager asked for) is up, empty when it did not come up.
  const QString& display() const { return display_; }

  // The server goes away, as the X server of a session that drops.
  void Kill();

 private:
  QProcess server_;
  std::unique_ptr<WindowManager> manager_;
  QString display_;
};

// Changes the size of the screen of the X server this process draws on, as xrandr does when a
// laptop leaves its docking station. False when it could not.
bool ResizeXScreen(QSize size);

// Runs the current test again, alone, in a new process of this test program that draws on
// `server` through the X platform, with the variables of `also` added to its environment.
TestRun RunCurrentTestOn(const VirtualXServer& server, const QProcessEnvironment& also = {});

// This process's environment for a process of this test program that draws on the X display
// `display` through the X platform.
QProcessEnvironment EnvironmentOnXDisplay(const QString& display);

// Removes the lock and the socket of the X display `display` (":N") that an X server which could not
// end left behind, where `left_them` says so of the process the lock names.
void RemoveXDisplayFiles(const QString& display, const std::function<bool(qint64 holder)>& left_them);

// Whether this process draws on an X display.
bool OnXDisplay();

// Whether a window manager runs on the X display this process draws on.
bool UnderAWindowManager();

// Where the X server shows a window, in the screen's pixels: the window manager's frame around it,
// as the window manager tells its clients it draws it (else its frame window; without one, the
// window itself), and the window's own area.
struct ShownPlace {
  QRect frame, area;
  bool operator==(const ShownPlace&) const = default;
};
// Nothing while the server does not show the window (not mapped yet, or hidden).
std::optional<ShownPlace> PlaceOnTheXServer(const QWidget& window);

}  // namespace virdal::test_support
