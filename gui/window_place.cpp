#include "gui/window_place.h"

#include <QWidget>

namespace virdal {

WindowPlace::Place WindowPlace::PlaceOf(const QWidget& window) const {
  const bool maximised = window.isMaximized();
  return {.known = true,
          .corner = window.pos(),
          .size = window.size(),
          .normal = window.normalGeometry(),
          .maximised = maximised,
          .resized = maximised || window.normalGeometry().size() != current_designed_};
}

void WindowPlace::Take(QWidget& window, QSize designed) {
  if (current_ == &window) return;
  const Place place = current_ && current_->isVisible() ? PlaceOf(*current_) : left_;
  current_ = &window;
  current_designed_ = designed;
  if (!place.known) return;
  if (place.maximised) {
    // Maximised over the old window's own area, where it comes back to when restored.
    window.setGeometry(place.normal);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return;
  }
  window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
  // A window's position is its frame's, its size the area inside.
  window.move(place.corner);
  window.resize(place.resized ? place.size : designed);
}

void WindowPlace::Leave(const QWidget& window) {
  if (current_ == &window) left_ = PlaceOf(window);
}

void WindowPlace::Forget(const QWidget& window) {
  if (current_ == &window) current_ = nullptr;
}

}  // namespace virdal
