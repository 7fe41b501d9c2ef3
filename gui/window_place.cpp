#include "gui/window_place.h"

#include <QWidget>

namespace virdal {

void WindowPlace::Take(QWidget& window) {
  if (current_ == &window) return;
  const QByteArray place = current_ && current_->isVisible() ? current_->saveGeometry() : left_;
  if (!place.isEmpty()) window.restoreGeometry(place);
  current_ = &window;
}

void WindowPlace::Leave(const QWidget& window) {
  if (current_ == &window) left_ = window.saveGeometry();
}

void WindowPlace::Forget(const QWidget& window) {
  if (current_ == &window) current_ = nullptr;
}

}  // namespace virdal
