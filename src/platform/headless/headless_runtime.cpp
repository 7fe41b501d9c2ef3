/*
 * Moves a virtual clock that only goes forward: a wait jumps straight to the deadline it is given,
 * and RunUntil hops from deadline to deadline, running everything due at each stop.
 */
#include "platform/headless/headless_runtime.h"

#include <string>

namespace virdal {

void HeadlessRuntime::WaitForNextEvent(std::optional<std::int64_t> deadline) {
  if (!deadline) throw StalledWait("a wait can never end: no timer, arrival or user action is pending");
  if (*deadline > time_limit_)
    throw StalledWait("a wait runs past the time limit of " + std::to_string(time_limit_) + " ms");
  if (*deadline > now_) now_ = *deadline;
}

void HeadlessRuntime::RunUntil(std::int64_t when) {
  for (;;) {
    while (RunOneDueEvent()) {
    }
    const auto next = NextDeadline();
    if (!next || *next > when) break;
    now_ = *next;
  }
  if (when > now_) now_ = when;
}

}  // namespace virdal
