#include "gui/end/session_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "gui/end/end_signals.h"

namespace virdal {

namespace session_wait {

using Clock = std::chrono::steady_clock;

// Held by the opening that uses libICE.
std::mutex& LibIceInUse() {
  static std::mutex in_use;
  return in_use;
}

// What the opening's thread and the wait share; the last of them to let go frees it.
struct Opening {
  Opening(std::function<void*()> open_with, std::function<void(void*)> close_with)
      : open(std::move(open_with)), close(std::move(close_with)) {
    if (::pipe2(done, O_CLOEXEC) != 0) done[0] = done[1] = -1;
  }
  ~Opening() {
    for (int end : done)
      if (end >= 0) ::close(end);
  }
  Opening(const Opening&) = delete;
  Opening& operator=(const Opening&) = delete;

  const std::function<void*()> open;
  const std::function<void(void*)> close;
  // Readable once the opening has returned and the wait still stood.
  int done[2] = {-1, -1};
  std::mutex mutex;
  bool given_up = false;
  bool finished = false;
  void* connection = nullptr;
};

void Run(const std::shared_ptr<Opening>& opening) {
  HoldEndSignalsFromThisThread();
  ::pthread_setname_np(::pthread_self(), kSessionOpeningThread);
  const std::lock_guard one_at_a_time(LibIceInUse());
  void* connection = opening->open();
  {
    const std::lock_guard lock(opening->mutex);
    if (!opening->given_up) {
      opening->connection = connection;
      opening->finished = true;
      const char finished = 1;
      while (::write(opening->done[1], &finished, 1) < 0 && errno == EINTR) {
      }
      return;
    }
  }
  // An answer that comes once the wait was given up comes too late.
  if (connection) opening->close(connection);
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 24 * 3600 * 1000));
}

// Waits until the opening has returned, a signal has come or the bound has passed.
WaitCut Await(const Opening& opening, int end_asked, int bound_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(bound_ms);
  pollfd watched[] = {{end_asked, POLLIN, 0}, {opening.done[0], POLLIN, 0}};
  bool signals_told = end_asked >= 0;
  for (;;) {
    pollfd* from = signals_told ? watched : watched + 1;
    const int ready = ::poll(from, signals_told ? 2 : 1, MillisecondsUntil(deadline));
    if (ready > 0) {
      if (signals_told && (watched[0].revents & POLLIN) != 0) return WaitCut::kEndAsked;
      // A descriptor that can no longer tell of a signal is watched no more.
      if (signals_told && watched[0].revents != 0) signals_told = false;
      if (watched[1].revents != 0) return WaitCut::kNotCut;
    }
    if (Clock::now() >= deadline) return WaitCut::kNoAnswer;
  }
}

}  // namespace session_wait

using namespace session_wait;

BoundedOpening OpenWithinBound(std::function<void*()> open, std::function<void(void*)> close, int end_asked,
                               int bound_ms) {
  const auto opening = std::make_shared<Opening>(std::move(open), std::move(close));
  if (opening->done[0] < 0) return {};
  try {
    std::thread(Run, opening).detach();
  } catch (const std::system_error&) {
    return {};
  }
  const WaitCut cut = Await(*opening, end_asked, bound_ms);
  std::unique_lock lock(opening->mutex);
  if (cut == WaitCut::kNotCut) return {opening->connection, cut};
  opening->given_up = true;
  void* late = opening->finished ? std::exchange(opening->connection, nullptr) : nullptr;
  lock.unlock();
  if (late) opening->close(late);
  return {nullptr, cut};
}

}  // namespace virdal
