#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/test_again.h"

namespace virdal::test_support {

// A Wayland desktop as GNOME's is: its compositor (mutter, headless, with one virtual monitor of
// 1024x768 pixels) on a session bus of its own, serving X programs through its XWayland, whose
// windows mutter itself frames and places as an X window manager does. Unlike weston's, mutter's X
// window manager honours where a program asks to put its window, as on a user's GNOME desktop. Its
// clients are told the desktop is GNOME's (XDG_CURRENT_DESKTOP), so that Qt loads its GTK theme
// where installed, with the X connection of GTK's own that comes with it. The compositor runs in a
// runtime folder of its own; ended with the object.
class GnomeDesktop {
 public:
  GnomeDesktop();
  ~GnomeDesktop();
  GnomeDesktop(const GnomeDesktop&) = delete;
  GnomeDesktop& operator=(const GnomeDesktop&) = delete;

  // Whether the compositor, XWayland and the session bus are installed.
  static bool Installed();
  // Whether Qt's GTK theme is installed, which Qt loads on this desktop.
  static bool GtkThemeInstalled();

  // ":N" of its XWayland once it takes X clients; empty when it did not come up.
  const QString& xDisplay() const { return x_display_; }

  // This process's environment for an X client of the desktop: its XWayland's display and the
  // authority file that lets a client in, its runtime folder and Wayland socket beside them.
  QProcessEnvironment ClientEnvironment() const;

  // The compositor is killed, as one that crashes or is killed at a logout; its XWayland ends with it
  // and its clients' X connections break. Returns once the X server has gone.
  void Kill();

 private:
  bool StartSessionBus();
  void StartCompositor();
  void RemoveXDisplayFiles() const;

  QTemporaryDir runtime_;
  QProcess bus_;
  QString bus_address_;
  QProcess compositor_;
  // Its public X display and the one it keeps for its own services.
  QStringList x_displays_;
  QString x_display_;
  QString x_authority_;
};

// Runs the current test again, alone, in a new process of this test program that draws on the
// desktop's XWayland through Qt's X platform, as the program does on such a desktop.
TestRun RunCurrentTestOn(const GnomeDesktop& desktop);

}  // namespace virdal::test_support
