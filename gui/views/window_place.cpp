#include "gui/views/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "gui/platform/on_the_desktop.h"

namespace virdal {

namespace {

// The available area (the screen less the desktop's panels) of the screen a new window will show
// on: the one under its place, or its own.
QRect AvailableAreaFor(const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (!screen) screen = window.screen();
  return screen ? screen->availableGeometry() : window.frameGeometry();
}

}  // namespace

QSize RoomOnTheScreen(const QWidget& window) {
  return AvailableAreaFor(window).size().shrunkBy(FrameMarginsOf(window));
}

WindowPlace::Place WindowPlace::PlaceOf(const QWidget& window) const {
  const bool maximised = window.isMaximized();
  const QRect area = window.normalGeometry();
  return {.known = true,
          .area = area,
          .frame = FrameMarginsOf(window),
          .maximised = maximised,
          .resized = maximised || area.size() != current_own_};
}

void WindowPlace::Take(QWidget& window, QSize own) {
  if (current_ == &window) return;
  const Place place = current_ && current_->isVisible() ? PlaceOf(*current_) : left_;
  current_ = &window;
  current_own_ = own;
  if (!place.known) {
    // The window manager places the first window. Its area is held within the screen here, the
    // frame around it (not known before the window shows) as it appears.
    window.resize(own.boundedTo(RoomOnTheScreen(window)));
    appeared_ = window.size();
    return;
  }
  const QRect wanted(place.area.topLeft(), place.resized ? place.area.size() : own);
  const QRect frame = wanted.marginsAdded(place.frame);
  const QRect area = OnTheDesktop(frame, window.screen()).marginsRemoved(place.frame);
  appeared_ = area.size();
  // A window that hid maximised over that very area stays so: taking its state away and giving it
  // back only adds steps that a window system may carry out late, out of turn.
  if (place.maximised && window.isMaximized() && window.normalGeometry() == area) return;
  window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
  window.setGeometry(area);
  // A window shown before that Qt takes to stand there already tells the window system nothing,
  // and a window manager would place it anew; its window is told its place again. Qt asks for no
  // place it takes the window to stand at, yet a window manager may have moved the hidden window
  // without Qt knowing yet (mutter puts a window it lets go where its frame stood): a step aside
  // first makes Qt ask for the place.
  if (QWindow* shown_before = window.windowHandle()) {
    shown_before->setGeometry(window.geometry().translated(1, 0));
    shown_before->setGeometry(window.geometry());
  }
  // Maximised over that area, where it comes back to when restored.
  if (place.maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

bool WindowPlace::HasItsOwnSize(const QWidget& window) const {
  return current_ == &window && !PlaceOf(window).resized;
}

void WindowPlace::Grow(QWidget& window, QSize own) {
  if (current_ != &window) return;
  if (OnWayland()) {
    // The compositor keeps the window where it put it as it grows, and the program does not learn
    // where that is: the window grows by no more than the room beside and below it where the
    // compositor centred it (sway, mutter), half the room it left on the screen as it appeared.
    const QSize room = RoomOnTheScreen(window);
    const QSize centred((room.width() + appeared_.width()) / 2, (room.height() + appeared_.height()) / 2);
    window.resize(own.boundedTo(centred));
  } else {
    const QMargins frame = FrameMarginsOf(window);
    const QRect wanted = QRect(window.geometry().topLeft(), own).marginsAdded(frame);
    window.setGeometry(OnTheDesktop(wanted, window.screen()).marginsRemoved(frame));
  }
  current_own_ = window.size();
}

void WindowPlace::Leave(const QWidget& window) {
  if (current_ == &window) left_ = PlaceOf(window);
}

void WindowPlace::Forget(const QWidget& window) {
  if (current_ == &window) current_ = nullptr;
}

}  // namespace virdal
