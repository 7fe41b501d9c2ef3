#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace virdal {

// The signals by which the system ends a program: SIGTERM (a logout, a shutdown, kill), SIGHUP (its
// terminal closed) and SIGINT (Ctrl+C there). The handler only writes the signal's number into a
// pipe of the process's own; the event loop reads it and calls OnSignal once per signal, so no
// program code runs inside a signal handler. A signal ignored when the program started stays
// ignored: whoever started it set that signal aside (nohup ignores SIGHUP, a shell's background job
// in a script SIGINT). One instance at a time; the handlers it replaced are put back when it goes.
class EndSignals {
 public:
  EndSignals();
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  std::function<void()> OnSignal;

  // A descriptor that is readable while a signal has come that OnSignal has not yet been told of,
  // for a wait outside the event loop; -1 when the signals could not be taken.
  int ReadableOnSignal() const;

 private:
  void Drain();

  std::unique_ptr<QSocketNotifier> notifier_;
};

// Keeps the end signals off the calling thread, one of the program's own that runs beside its
// wait: they interrupt only the program's thread, which hears them.
void HoldEndSignalsFromThisThread();

}  // namespace virdal
