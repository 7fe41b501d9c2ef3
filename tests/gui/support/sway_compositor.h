#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>

#include "support/test_again.h"

namespace virdal::test_support {

// A tiling Wayland compositor of the test's own (sway), listening in a runtime folder of its own:
// one headless output of `output` pixels at `scale` (its windows' sizes in logical pixels, the
// output's divided by the scale), no XWayland. It sets the size of every window, as a tiling
// desktop does: a tiled window gets the size of its tile; a floating one, which a user asks for to
// keep a program at its own size, starts at the size it asks for, and is told again, whenever it
// becomes active or inactive, the last size the compositor gave it. sway refuses to start as root,
// which could not drop root's rights; as root, it starts in a user namespace of its own, where it
// is an ordinary user and what it makes in the runtime folder still belongs to the test. Ended
// with the object.
class SwayCompositor {
 public:
  // How it lays the windows out: in tiles, as it does unless told otherwise (side by side on a wide
  // output), in tiles above and below each other, or each floating.
  enum class Windows { kTiled, kStacked, kFloating };

  explicit SwayCompositor(Windows windows = Windows::kTiled, QSize output = {1024, 768}, double scale = 1);
  ~SwayCompositor();
  SwayCompositor(const SwayCompositor&) = delete;
  SwayCompositor& operator=(const SwayCompositor&) = delete;

  // Whether the compositor is installed.
  static bool Installed();

  // The compositor's socket in its runtime folder (a client's WAYLAND_DISPLAY) once it accepts
  // clients; empty when it did not come up.
  const QString& socket() const { return socket_; }

  // This process's environment for a client of the compositor: its runtime folder and socket, and
  // no X display.
  QProcessEnvironment ClientEnvironment() const;

  // Whether this process is a client the test started on such a compositor, rather than a test
  // drawing on some Wayland desktop.
  static bool ThisProcessIsAClient();

 private:
  QTemporaryDir runtime_;
  QProcess compositor_;
  QString socket_;
};

// How the compositor this process draws on (found in its runtime folder) shows the window titled
// `title`, in logical pixels: where it puts the window's content (without its title bar and
// border) and the window with them, and its output's area. Empty when it shows no such window or
// cannot be asked.
struct ShownBySway {
  QRect content;
  QRect frame;
  QRect output;
  bool floating = false;
};
std::optional<ShownBySway> AskSway(const QString& title);

// With VIRDAL_SCREEN_PICTURES naming a folder, a picture of what the compositor this process draws
// on shows on its output once it has drawn what `window` last committed, named after the test and
// `what`, where grim is installed to take it.
void LeaveOutputPicture(QWidget& window, const QString& what);

// Runs the current test again, alone, in a new process of this test program that draws on
// `compositor` through Qt's Wayland platform, with the variables of `also` added to its environment.
TestRun RunCurrentTestOn(const SwayCompositor& compositor, const QProcessEnvironment& also = {});

}  // namespace virdal::test_support
