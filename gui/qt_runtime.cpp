/*
 * Blocks in Qt's event dispatch until an event comes or a single-shot timer reaches the deadline.
 * What a guarded handler throws is kept in pending_ and rethrown before or after the dispatch.
 */
#include "gui/qt_runtime.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace virdal {

QtRuntime::QtRuntime() {
  clock_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
}

void QtRuntime::RunGuarded(const std::function<void()>& action) {
  if (pending_) return;
  try {
    action();
  } catch (...) {
    pending_ = std::current_exception();
  }
}

void QtRuntime::RethrowPending() {
  if (!pending_) return;
  // pending_ is emptied before the throw, so the exception surfaces once and RunGuarded runs
  // actions again afterwards.
  std::rethrow_exception(std::exchange(pending_, nullptr));
}

void QtRuntime::WaitForNextEvent(std::optional<std::int64_t> deadline) {
  RethrowPending();
  if (BeforeWait) BeforeWait();
  // The timer only wakes the dispatch; the due timer or callback itself runs in DoEvents.
  if (deadline) wake_.start(static_cast<int>(std::clamp<std::int64_t>(*deadline - Now(), 0, INT32_MAX)));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
  RethrowPending();
}

}  // namespace virdal
