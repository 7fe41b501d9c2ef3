#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace virdal {

// The room a window has on the screen it shows on, or will show on: the screen's available area
// (less the desktop's panels) less the window's frame, as far as the window system tells it.
QSize RoomOnTheScreen(const QWidget& window);

// Where the program's screen stands on the desktop: position, size and maximised state. A screen
// that takes over from another (a model or file of another family chosen) opens exactly where the
// user left the one it replaces, not at its own size in the middle of the desktop: at the old
// one's size too when the user resized or maximised it, else at its own size (the designed one,
// larger where its page needs more room, see FormWindow). The place
// is the window's own area, which the window system keeps where it is asked to put it, with a
// window manager's frame around it as around the old one; so both windows' frames and areas stand
// on one spot, also across two monitors side by side. A place that does not lie wholly on the
// desktop (the screens' available areas together), as one left on a screen that got smaller, is
// moved and shrunk onto it, and a designed size larger than the screen (a large scale) is held
// within it. Modal windows (a wait dialog) stand over a screen and take no part.
class WindowPlace {
 public:
  // Before a screen's window shows: it takes the place of the screen window shown before it, which
  // may still be showing (the new screen shows before the old one hides) or have hidden already.
  // The first screen's window is placed by the window manager, at its own size `own` as far as
  // the screen holds it.
  void Take(QWidget& window, QSize own);
  // Whether the screen window shown has the size the program gave it: neither resized by the user
  // (nor given the old one's size the user chose) nor maximised.
  bool HasItsOwnSize(const QWidget& window) const;
  // The program makes the screen window shown larger, to `own` as far as the desktop holds it,
  // moved onto the desktop where the larger window would stand beyond it; on Wayland, where the
  // window cannot be moved, as far as the room beside and below it holds it where the compositor
  // centred it. It is then the window's own size.
  void Grow(QWidget& window, QSize own);
  // Before a screen's window hides: its place is kept for the one that follows.
  void Leave(const QWidget& window);
  // The window goes away.
  void Forget(const QWidget& window);

 private:
  struct Place {
    bool known = false;
    // The window's own area (when maximised, where it comes back to when restored) and the frame
    // around it.
    QRect area;
    QMargins frame;
    bool maximised = false;
    bool resized = false;
  };
  Place PlaceOf(const QWidget& window) const;

  // The screen window shown last, the size it appeared at and its own size, and the place of the
  // one that hid last.
  const QWidget* current_ = nullptr;
  QSize appeared_;
  QSize current_own_;
  Place left_;
};

}  // namespace virdal
