#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/runtime.h"

namespace virdal {

// Raised when a wait can never end (nothing pending at all) or runs past the time limit; a test then
// fails loudly instead of hanging.
class StalledWait : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Runtime on a virtual clock: when nothing is due, the clock jumps to the next deadline, so a test
// of minutes of device traffic runs in milliseconds.
class HeadlessRuntime : public Runtime {
 public:
  std::int64_t Now() const override { return now_; }

  // A user action at a virtual time ("the user clicks EXIT at t = 1200 ms").
  CallbackId At(std::int64_t when, std::function<void()> action) { return ScheduleAt(when, std::move(action)); }

  // Runs events until the clock reaches the given time (events due then included).
  void RunUntil(std::int64_t when);

  // Waits end with StalledWait once the clock passes this point.
  void SetTimeLimit(std::int64_t limit_ms) { time_limit_ = limit_ms; }

 protected:
  void WaitForNextEvent(std::optional<std::int64_t> deadline) override;

 private:
  std::int64_t now_ = 0;
  std::int64_t time_limit_ = 3'600'000;
};

}  // namespace virdal
