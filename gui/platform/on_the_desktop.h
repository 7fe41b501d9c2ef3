#pragma once

#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

namespace virdal {

// The desktop a window may stand on: every screen's available area (the screen less the desktop's
// panels) together, so that a window may stand across two monitors side by side, as on a docked
// laptop.

// Whether the windows show through Qt's Wayland platform. The compositor places a window, keeps it
// where it put it as it grows, and tells the program neither; and a size it gives a window (a tile)
// is raised to the window's least size, which the compositor then cuts to the size it gave.
bool OnWayland();

// The frame the window system draws around a top-level window (a window manager's, or none), as
// the window system has it now; none before the window was first shown.
QMargins FrameMarginsOf(const QWidget& window);

// The frame moved, and shrunk where it is larger, as little as it takes to stand wholly on the
// desktop; unchanged when it stands on it already. A frame the desktop's outline cannot hold there
// (screens of different sizes) goes onto the screen under its centre, else onto `fallback`.
QRect OnTheDesktop(const QRect& frame, const QScreen* fallback);

// Keeps a top-level window wholly on the desktop, frame included, while it appears: each time it
// is shown, the place asked for as it shows, and the place the display shows it in, within the
// window manager's frame, once it is first shown. A window manager frames a window and moves it to
// the place it chose before it shows it; Qt may hear of that move only after it hears that the
// window shows, so the place is asked of the display itself. What is done to the window later is
// the user's. A maximised or full-screen window is the window manager's.
void KeepOnTheDesktopWhileAppearing(QWidget& window);

}  // namespace virdal
