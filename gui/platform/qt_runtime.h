#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <exception>
#include <functional>
#include <utility>

#include "platform/runtime.h"

namespace virdal {

// The program's event loop on Qt: the clock is a monotonic timer, and a wait blocks in Qt's event
// dispatch until a window event, a port arrival or the next deadline, so no wait spins a core.
// While a dialog runs its own event loop (a message box, the file dialog, a context menu), the
// program's timers and port events still run when they are due, as they did on the platform the
// program was written for.
//
// Program code run from a Qt signal or event handler goes through RunGuarded: an exception (the
// program end among them) never crosses Qt's dispatch; it is kept and rethrown from the wait the
// program is in, or at the top of the program.
class QtRuntime : public Runtime {
 public:
  QtRuntime();

  std::int64_t Now() const override { return clock_.elapsed(); }

  // Runs program code from a Qt handler. Once an exception is pending, further code is skipped:
  // the program is on its way out.
  void RunGuarded(const std::function<void()>& action);
  // Rethrows what a guarded handler raised, if anything.
  void RethrowKeptException();
  // Whether a guarded handler raised something that is on its way to the program's wait.
  bool Unwinding() const { return static_cast<bool>(pending_); }

  // Runs before every wait; the front end brings its windows up to date here.
  std::function<void()> BeforeWait;
  // Runs at the start of every wait, before the windows: requests from outside the program's own
  // events (a close asked for by the system) are taken up here. True when it ran program code:
  // the wait then returns without sleeping, so that the program looks at its state again.
  std::function<bool()> TakeRequests;

  // Once the window system is gone, waits no longer go through Qt's dispatch, which would end the
  // process: they call `wait` with the milliseconds until the next deadline (-1: none), and the
  // windows are no longer brought up to date.
  void WaitWithoutWindows(std::function<void(int)> wait) { windowless_wait_ = std::move(wait); }
  bool Windowless() const { return static_cast<bool>(windowless_wait_); }

 protected:
  void WaitForNextEvent(std::optional<std::int64_t> deadline) override;

 private:
  // Qt is about to sleep: outside the program's own wait, wake up when the next event is due.
  void ArmNestedDispatch();
  int MillisecondsUntil(std::int64_t deadline) const;

  QElapsedTimer clock_;
  QTimer wake_;
  QTimer nested_;
  // The event loop level of the program's innermost wait; -1 outside every wait.
  int wait_level_ = -1;
  std::exception_ptr pending_;
  std::function<void(int)> windowless_wait_;
};

}  // namespace virdal
