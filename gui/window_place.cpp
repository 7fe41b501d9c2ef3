#include "gui/window_place.h"

#include <QWidget>

namespace virdal {

WindowPlace::Place WindowPlace::PlaceOf(const QWidget& window) const {
  return {window.saveGeometry(), window.isMaximized() || window.normalGeometry().size() != current_designed_};
}

void WindowPlace::Take(QWidget& window, QSize designed) {
  if (current_ == &window) return;
  const Place place = current_ && current_->isVisible() ? PlaceOf(*current_) : left_;
  if (!place.geometry.isEmpty()) {
    window.restoreGeometry(place.geometry);
    if (!place.resized) window.resize(designed);
  }
  current_ = &window;
  current_designed_ = designed;
}

void WindowPlace::Leave(const QWidget& window) {
  if (current_ == &window) left_ = PlaceOf(window);
}

void WindowPlace::Forget(const QWidget& window) {
  if (current_ == &window) current_ = nullptr;
}

}  // namespace virdal
