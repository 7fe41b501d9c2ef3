#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace virdal {

class Timer;

// Thrown to end the program: it unwinds every wait up to the top (main or a test), and no unload
// handler runs on the way. Code between here and there must release what it holds through RAII.
class ProgramEnd : public std::exception {
 public:
  const char* what() const noexcept override { return "program end"; }
};

// The event loop the program yields to while it waits. Timers and one-shot callbacks are kept here;
// a concrete runtime supplies the clock and the way to wait for the next deadline.
class Runtime {
 public:
  using CallbackId = std::uint64_t;

  virtual ~Runtime() = default;

  // Milliseconds since the runtime started.
  virtual std::int64_t Now() const = 0;

  // Runs every event that is due. When nothing is due it waits for the next event first, so a loop
  // that yields until a flag is set never spins a core.
  void DoEvents();

  // One-shot callback at an absolute time; used for port arrivals and scheduled user actions.
  CallbackId ScheduleAt(std::int64_t when, std::function<void()> action);
  void Cancel(CallbackId id);

  // Ends the program by unwinding to the top.
  [[noreturn]] void EndProgram();

 protected:
  // Waits until the given deadline or until an outside event arrives (no deadline: wait for an
  // outside event only). The headless runtime moves its clock instead.
  virtual void WaitForNextEvent(std::optional<std::int64_t> deadline) = 0;

  std::optional<std::int64_t> NextDeadline() const;
  // Runs one due event, the earliest first; false when nothing is due.
  bool RunOneDueEvent();

 private:
  friend class Timer;
  void Register(Timer* timer);
  void Unregister(Timer* timer);

  struct Scheduled {
    std::int64_t when;
    std::function<void()> action;
  };
  std::map<CallbackId, Scheduled> scheduled_;
  CallbackId next_id_ = 1;
  std::vector<Timer*> timers_;
};

// A repeating timer: fires every Interval milliseconds while Enabled. Setting Enabled to true or
// changing the Interval restarts the count; an Interval of 0 never fires.
class Timer {
 public:
  explicit Timer(Runtime& runtime);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> OnTimer;

 private:
  friend class Runtime;
  void Arm();
  bool Armed() const { return enabled_ && interval_ > 0; }

  Runtime& runtime_;
  int interval_ = 0;
  bool enabled_ = false;
  std::int64_t deadline_ = 0;
};

}  // namespace virdal
