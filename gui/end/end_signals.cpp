#include "gui/end/end_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace virdal {

namespace {

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; the handler may only touch plain data.
int pipe_ends[2] = {-1, -1};
std::array<struct sigaction, kEndSignals.size()> replaced{};

void Noted(int signal_number) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal_number);
  // A full pipe already holds more ends than the program needs.
  [[maybe_unused]] const ssize_t written = ::write(pipe_ends[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals() {
  if (::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_ends[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
  struct sigaction action {};
  action.sa_handler = &Noted;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t at = 0; at < kEndSignals.size(); ++at) {
    sigaction(kEndSignals[at], nullptr, &replaced[at]);
    // Whoever started the program set that signal aside (nohup, a script's background job).
    if (replaced[at].sa_handler == SIG_IGN) continue;
    sigaction(kEndSignals[at], &action, nullptr);
  }
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  for (std::size_t at = 0; at < kEndSignals.size(); ++at) sigaction(kEndSignals[at], &replaced[at], nullptr);
  notifier_.reset();
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  pipe_ends[0] = pipe_ends[1] = -1;
}

void HoldEndSignalsFromThisThread() {
  sigset_t held;
  sigemptyset(&held);
  for (int number : kEndSignals) sigaddset(&held, number);
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

int EndSignals::ReadableOnSignal() const { return notifier_ ? pipe_ends[0] : -1; }

// One signal at a time: handling it may run a message box, whose own loop then hears the next.
void EndSignals::Drain() {
  unsigned char number = 0;
  if (::read(pipe_ends[0], &number, 1) == 1 && OnSignal) OnSignal();
}

}  // namespace virdal
