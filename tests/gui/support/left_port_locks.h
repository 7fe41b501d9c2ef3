#pragma once

#include <signal.h>
#include <sys/types.h>

#include <array>
#include <functional>
#include <thread>

namespace virdal::test_support {

// Qt's lock of a serial port stays in the lock folder when the process that holds it is killed or
// crashes. The tests remove what a process of theirs leaves: the one that started it once it has
// ended, the test program itself when a signal ends it, and the next test that starts a process
// what a run killed whole left.

// Removes the port locks that name `process`: one that has ended, or this one as it ends.
void RemovePortLocksOf(pid_t process);

// Removes what a run of the tests that was killed whole (its children with it) left: the locks of
// the test program or of the program on a pseudo-terminal that is gone, whose holder no longer runs.
void RemoveLeftPortLocks();

// While it stands, SIGTERM, SIGHUP and SIGINT end the test program as they do by default, after it
// has removed the port locks it holds and run `also` (the test program's temporary folder goes);
// a signal ignored when it was started stays ignored.
class PortLocksGoWithASignal {
 public:
  explicit PortLocksGoWithASignal(std::function<void()> also = {});
  ~PortLocksGoWithASignal();
  PortLocksGoWithASignal(const PortLocksGoWithASignal&) = delete;
  PortLocksGoWithASignal& operator=(const PortLocksGoWithASignal&) = delete;

 private:
  static constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};
  std::array<struct sigaction, kEndSignals.size()> replaced_{};
  // Hears the signals' numbers from the handler, which may do nothing but write them.
  std::thread ending_;
};

}  // namespace virdal::test_support
