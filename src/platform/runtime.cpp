/*
 * Runs one-shot callbacks and repeating timers in order of due time, against the clock a derived
 * runtime supplies. DoEvents drains what is due; only when nothing is does it pass the earliest
 * deadline to WaitForNextEvent and drain again. Timers register themselves by raw pointer, so the
 * runtime must outlive them.
 */
#include "platform/runtime.h"

#include <algorithm>

namespace virdal {

void Runtime::DoEvents() {
  if (RunOneDueEvent()) {
    while (RunOneDueEvent()) {
    }
    return;
  }
  WaitForNextEvent(NextDeadline());
  while (RunOneDueEvent()) {
  }
}

Runtime::CallbackId Runtime::ScheduleAt(std::int64_t when, std::function<void()> action) {
  // Ids only grow and the map is walked in id order, which is what lets RunOneDueEvent prefer the
  // earlier registration.
  const CallbackId id = next_id_++;
  scheduled_.emplace(id, Scheduled{when, std::move(action)});
  return id;
}

void Runtime::Cancel(CallbackId id) { scheduled_.erase(id); }

void Runtime::EndProgram() { throw ProgramEnd(); }

std::optional<std::int64_t> Runtime::NextDeadline() const {
  std::optional<std::int64_t> next;
  for (const auto& [id, item] : scheduled_) {
    if (!next || item.when < *next) next = item.when;
  }
  for (const Timer* timer : timers_) {
    if (timer->Armed() && (!next || timer->deadline_ < *next)) next = timer->deadline_;
  }
  return next;
}

bool Runtime::RunOneDueEvent() {
  const std::int64_t now = Now();
  // Earliest due item first; scheduled callbacks before timers due at the same moment, and among
  // equals the one registered first, so runs are repeatable.
  auto due_callback = scheduled_.end();
  for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
    if (it->second.when <= now && (due_callback == scheduled_.end() || it->second.when < due_callback->second.when))
      due_callback = it;
  }
  Timer* due_timer = nullptr;
  for (Timer* timer : timers_) {
    if (timer->Armed() && timer->deadline_ <= now && (!due_timer || timer->deadline_ < due_timer->deadline_))
      due_timer = timer;
  }
  if (due_callback != scheduled_.end() && (!due_timer || due_callback->second.when <= due_timer->deadline_)) {
    auto action = std::move(due_callback->second.action);
    // Removed before the call, so an action that calls DoEvents cannot run itself a second time.
    scheduled_.erase(due_callback);
    action();
    return true;
  }
  if (due_timer) {
    // Moved on before OnTimer, so a nested DoEvents does not repeat this tick. With interval 100
    // and deadline 200, a run at 250 sets 300; a run at 450 sets 550, and the missed ticks are
    // dropped.
    due_timer->deadline_ += due_timer->interval_;
    if (due_timer->deadline_ <= now) due_timer->deadline_ = now + due_timer->interval_;
    if (due_timer->OnTimer) due_timer->OnTimer();
    return true;
  }
  return false;
}

void Runtime::Register(Timer* timer) { timers_.push_back(timer); }

void Runtime::Unregister(Timer* timer) { std::erase(timers_, timer); }

Timer::Timer(Runtime& runtime) : runtime_(runtime) { runtime_.Register(this); }

Timer::~Timer() { runtime_.Unregister(this); }

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Arm();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Arm();
}

void Timer::Arm() { deadline_ = runtime_.Now() + interval_; }

}  // namespace virdal
