#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "support/x_server.h"

namespace virdal::test_support {

// A Wayland compositor of the test's own (weston), listening in a runtime folder of its own, so that
// a test sees its windows as a Wayland desktop places and draws them: one output of 1024x768 pixels
// at the scale asked for, and a seat with a keyboard and a pointer, as every desktop has (Qt's
// Wayland platform counts on one: without a seat, a key typed into a text box crashes it). It draws
// into a window of a virtual X server of its own, which gives it the seat; its clients see no X
// display but that of its XWayland, when asked for: then it also serves X clients, as GNOME's and
// KDE's desktops do, its window manager framing and placing their windows. Ended with the object.
class WaylandCompositor {
 public:
  enum class XServer { kNone, kXWayland };

  explicit WaylandCompositor(XServer x_server = XServer::kNone, int scale = 1);
  ~WaylandCompositor();
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  // Whether the compositor is installed at all, and XWayland.
  static bool Installed();
  static bool XWaylandInstalled();

  // The compositor's socket in its runtime folder (a client's WAYLAND_DISPLAY) once it accepts
  // clients, with the X display of its XWayland when asked for; empty when it did not come up.
  const QString& socket() const { return socket_; }
  QString runtimeFolder() const { return runtime_.path(); }
  // ":N" of its XWayland; empty without.
  const QString& xDisplay() const { return x_display_; }

  // This process's environment for a client of the compositor: its runtime folder and socket, and
  // the X display of its XWayland, else no X display at all. The platform is left to the client.
  QProcessEnvironment ClientEnvironment() const;

  // The compositor is killed, as one that crashes or is killed at a logout: its clients' connections
  // break, XWayland's too.
  void Kill();

  // What the compositor shows on its output, read back through its screenshot protocol; a null
  // image when it cannot be read.
  QImage Screenshot() const;

 private:
  bool AwaitSocket();
  void RemoveXDisplayFiles() const;

  VirtualXServer host_;
  QTemporaryDir runtime_;
  QProcess compositor_;
  qint64 process_id_ = 0;
  QString socket_;
  QString x_display_;
};

// Runs the current test again, alone, in a new process of this test program that draws on
// `compositor` through Qt's Wayland platform, with the variables of `also` added to its environment;
// its leak check leaves Qt's Wayland platform what it keeps until the process ends.
TestRun RunCurrentTestOn(const WaylandCompositor& compositor, const QProcessEnvironment& also = {});

// The same in the client environment of any compositor.
TestRun RunCurrentTestOnWayland(QProcessEnvironment environment, const QProcessEnvironment& also = {});

// Whether a compositor listens on the socket at `path` and takes a connection.
bool AcceptsClients(const QString& path);

// Whether this process draws on a Wayland compositor.
bool OnWayland();

}  // namespace virdal::test_support
