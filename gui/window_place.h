#pragma once

#include <QByteArray>

class QWidget;

namespace virdal {

// Where the program's screen stands on the desktop: position, size and maximised state. A screen
// that takes over from another (a model or file of another family chosen) opens where the user
// left the one it replaces, not at its designed size in the middle of the desktop. Modal windows
// (a wait dialog) stand over a screen and take no part.
class WindowPlace {
 public:
  // Before a screen's window shows: it takes the place of the screen window shown before it, which
  // may still be showing (the new screen shows before the old one hides) or have hidden already.
  void Take(QWidget& window);
  // Before a screen's window hides: its place is kept for the one that follows.
  void Leave(const QWidget& window);
  // The window goes away.
  void Forget(const QWidget& window);

 private:
  // The screen window shown last, and the place of the one that hid last.
  const QWidget* current_ = nullptr;
  QByteArray left_;
};

}  // namespace virdal
