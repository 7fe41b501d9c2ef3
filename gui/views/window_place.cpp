#include "gui/views/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace virdal {

namespace {

// The frame around the window's own area: a window manager's, or none.
QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect area = window.geometry();
  return {area.left() - frame.left(), area.top() - frame.top(), frame.right() - area.right(),
          frame.bottom() - area.bottom()};
}

// The available area (the screen less the desktop's panels) of the screen a frame stands on; of
// the window's screen when it stands on none, as after the screen got smaller.
QRect AvailableArea(const QRect& frame, const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = window.screen();
  return screen ? screen->availableGeometry() : frame;
}

// The frame moved into the area, and shrunk to it where it is larger.
QRect Fitted(QRect frame, const QRect& area) {
  frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
  return frame;
}

}  // namespace

WindowPlace::Place WindowPlace::PlaceOf(const QWidget& window) const {
  const bool maximised = window.isMaximized();
  const QRect area = window.normalGeometry();
  return {.known = true,
          .area = area,
          .frame = FrameOf(window),
          .maximised = maximised,
          .resized = maximised || area.size() != current_designed_};
}

void WindowPlace::Take(QWidget& window, QSize designed) {
  if (current_ == &window) return;
  const Place place = current_ && current_->isVisible() ? PlaceOf(*current_) : left_;
  current_ = &window;
  current_designed_ = designed;
  if (!place.known) {
    // The window manager places the first window. Its area is held within the screen here, the
    // frame around it (not known before the window shows) by Settle.
    window.resize(designed.boundedTo(AvailableArea(window.frameGeometry(), window).size().shrunkBy(FrameOf(window))));
    return;
  }
  const QRect wanted(place.area.topLeft(), place.resized ? place.area.size() : designed);
  const QRect frame = wanted.marginsAdded(place.frame);
  const QRect area = Fitted(frame, AvailableArea(frame, window)).marginsRemoved(place.frame);
  // A window that hid maximised over that very area stays so: taking its state away and giving it
  // back only adds steps that a window system may carry out late, out of turn.
  if (place.maximised && window.isMaximized() && window.normalGeometry() == area) return;
  window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
  window.setGeometry(area);
  // A window shown before that Qt takes to stand there already tells the window system nothing,
  // and a window manager would place it anew; its window is told its place again.
  if (QWindow* shown_before = window.windowHandle()) shown_before->setGeometry(window.geometry());
  // Maximised over that area, where it comes back to when restored.
  if (place.maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WindowPlace::Settle(QWidget& window) const {
  if (window.isMaximized() || window.isFullScreen()) return;
  const QRect frame = window.frameGeometry();
  const QRect available = AvailableArea(frame, window);
  if (available.contains(frame)) return;
  window.setGeometry(Fitted(frame, available).marginsRemoved(FrameOf(window)));
}

void WindowPlace::Leave(const QWidget& window) {
  if (current_ == &window) left_ = PlaceOf(window);
}

void WindowPlace::Forget(const QWidget& window) {
  if (current_ == &window) current_ = nullptr;
}

}  // namespace virdal
