#include "gui/platform/qt_runtime.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace virdal {

QtRuntime::QtRuntime() {
  clock_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  nested_.setSingleShot(true);
  nested_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&nested_, &QTimer::timeout, [this] {
    RunGuarded([this] {
      while (RunOneDueEvent()) {
      }
    });
  });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &nested_,
                   [this] { ArmNestedDispatch(); });
}

void QtRuntime::RunGuarded(const std::function<void()>& action) {
  if (pending_) return;
  try {
    action();
  } catch (...) {
    pending_ = std::current_exception();
  }
}

void QtRuntime::RethrowKeptException() {
  if (!pending_) return;
  std::rethrow_exception(std::exchange(pending_, nullptr));
}

void QtRuntime::WaitForNextEvent(std::optional<std::int64_t> deadline) {
  RethrowKeptException();
  if (TakeRequests && TakeRequests()) {
    RethrowKeptException();
    return;
  }
  if (windowless_wait_) {
    windowless_wait_(deadline ? MillisecondsUntil(*deadline) : -1);
    RethrowKeptException();
    return;
  }
  if (BeforeWait) {
    BeforeWait();
    // The windows may have asked to be woken for their next drawing.
    deadline = NextDeadline();
  }
  // The timer only wakes the dispatch; the due timer or callback itself runs in DoEvents.
  if (deadline) wake_.start(MillisecondsUntil(*deadline));
  const int outer_level = std::exchange(wait_level_, QThread::currentThread()->loopLevel());
  const auto restore = qScopeGuard([&] { wait_level_ = outer_level; });
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
  RethrowKeptException();
}

// A dialog's event loop runs deeper than the program's wait, which then cannot run what is due;
// the program's own wait needs no help. Once the program is on its way out nothing more runs, so
// nothing is armed either (a due event would wake the loop again and again).
void QtRuntime::ArmNestedDispatch() {
  const auto deadline = NextDeadline();
  if (QThread::currentThread()->loopLevel() == wait_level_ || !deadline || pending_) {
    nested_.stop();
    return;
  }
  nested_.start(MillisecondsUntil(*deadline));
}

int QtRuntime::MillisecondsUntil(std::int64_t deadline) const {
  return static_cast<int>(std::clamp<std::int64_t>(deadline - Now(), 0, INT32_MAX));
}

}  // namespace virdal
