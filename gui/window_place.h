#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace virdal {

// Where the program's screen stands on the desktop: position, size and maximised state. A screen
// that takes over from another (a model or file of another family chosen) opens exactly where the
// user left the one it replaces, not at its designed size in the middle of the desktop: at the old
// one's size too when the user resized or maximised it, else at its own designed size. The place
// is the window frame's corner, as a window manager draws the frame (without one, the window's
// own), so that both windows' frames stand on one spot; nothing moves it to keep a title bar on
// the screen. Modal windows (a wait dialog) stand over a screen and take no part.
class WindowPlace {
 public:
  // Before a screen's window shows: it takes the place of the screen window shown before it, which
  // may still be showing (the new screen shows before the old one hides) or have hidden already.
  // `designed`: the window's designed size.
  void Take(QWidget& window, QSize designed);
  // Before a screen's window hides: its place is kept for the one that follows.
  void Leave(const QWidget& window);
  // The window goes away.
  void Forget(const QWidget& window);

 private:
  struct Place {
    bool known = false;
    // The frame's corner and the window's size, and the window's own area when not maximised.
    QPoint corner;
    QSize size;
    QRect normal;
    bool maximised = false;
    bool resized = false;
  };
  Place PlaceOf(const QWidget& window) const;

  // The screen window shown last and its designed size, and the place of the one that hid last.
  const QWidget* current_ = nullptr;
  QSize current_designed_;
  Place left_;
};

}  // namespace virdal
