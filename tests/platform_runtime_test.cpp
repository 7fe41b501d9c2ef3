/*
 * Checks how the headless runtime advances virtual time, fires timers, runs scheduled actions and
 * ends waits. Time moves only while a test calls RunUntil or DoEvents, so the expected times are
 * exact. A handler may itself wait, which nests one event loop in another, and exceptions have to
 * pass through all of these levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_runtime.h"

namespace virdal {
namespace platform_runtime_test {

// Yields until the flag is set, the way every wait of the program does.
void WaitUntilSet(Runtime& runtime, const bool& flag) {
  while (!flag) runtime.DoEvents();
}

TEST(RuntimeTest, TimerFiresAtExactVirtualTimesAndRepeats) {
  HeadlessRuntime runtime;
  Timer timer(runtime);
  std::vector<std::int64_t> fired;
  timer.OnTimer = [&] { fired.push_back(runtime.Now()); };
  timer.SetInterval(500);
  timer.SetEnabled(true);
  // Stops between the tick at 1500 and the one that would follow at 2000.
  runtime.RunUntil(1600);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{500, 1000, 1500}));
  timer.SetEnabled(false);
  runtime.RunUntil(5000);
  EXPECT_EQ(fired.size(), 3u);
}

TEST(RuntimeTest, RearmingRestartsTheCount) {
  HeadlessRuntime runtime;
  Timer timer(runtime);
  std::vector<std::int64_t> fired;
  timer.OnTimer = [&] { fired.push_back(runtime.Now()); };
  timer.SetInterval(3000);
  timer.SetEnabled(true);
  // Arming again at 2000 drops the tick due at 3000 and counts afresh: 2000 + 3000 = 5000.
  runtime.At(2000, [&] {
    timer.SetInterval(3000);
    timer.SetEnabled(true);
  });
  runtime.RunUntil(5500);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{5000}));
}

TEST(RuntimeTest, ZeroIntervalNeverFires) {
  HeadlessRuntime runtime;
  Timer timer(runtime);
  bool fired = false;
  timer.OnTimer = [&] { fired = true; };
  // No interval has been set, so enabling the timer alone must not make it fire.
  timer.SetEnabled(true);
  runtime.RunUntil(10'000);
  EXPECT_FALSE(fired);
}

TEST(RuntimeTest, HandlerThatWaitsInsideAHandlerNests) {
  HeadlessRuntime runtime;
  Timer outer(runtime), inner(runtime);
  bool inner_done = false, outer_done = false;
  std::int64_t inner_end = -1;
  inner.OnTimer = [&] {
    inner.SetEnabled(false);
    inner_done = true;
  };
  outer.OnTimer = [&] {
    outer.SetEnabled(false);
    inner.SetInterval(700);
    inner.SetEnabled(true);
    // The outer handler starts at 100 and the inner timer needs 700 more, so this wait ends at
    // 800.
    WaitUntilSet(runtime, inner_done);  // nested DoEvents inside a timer handler
    inner_end = runtime.Now();
    outer_done = true;
  };
  outer.SetInterval(100);
  outer.SetEnabled(true);
  WaitUntilSet(runtime, outer_done);
  EXPECT_EQ(inner_end, 800);
}

TEST(RuntimeTest, ProgramEndUnwindsFromANestedWait) {
  HeadlessRuntime runtime;
  Timer timer(runtime);
  bool after_end = false;
  timer.OnTimer = [&] { runtime.EndProgram(); };
  timer.SetInterval(300);
  timer.SetEnabled(true);
  auto nested_wait = [&] {
    bool never = false;
    // At 100 this action starts a second wait inside the first. The timer ends the program at 300,
    // and the exception leaves both waits, so after_end is never set.
    runtime.At(100, [&] {
      WaitUntilSet(runtime, never);
      after_end = true;
    });
    WaitUntilSet(runtime, never);
  };
  EXPECT_THROW(nested_wait(), ProgramEnd);
  EXPECT_FALSE(after_end);
  EXPECT_EQ(runtime.Now(), 300);
}

TEST(RuntimeTest, WaitWithNothingPendingFailsLoudly) {
  HeadlessRuntime runtime;
  bool never = false;
  // With no timer or action pending the flag could never change, so the wait throws instead of
  // looping forever.
  EXPECT_THROW(WaitUntilSet(runtime, never), StalledWait);
}

TEST(RuntimeTest, WaitPastTheTimeLimitFailsLoudly) {
  HeadlessRuntime runtime;
  runtime.SetTimeLimit(10'000);
  Timer timer(runtime);
  // The repeating timer keeps an event pending, so only the time limit can end this wait.
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  bool never = false;
  EXPECT_THROW(WaitUntilSet(runtime, never), StalledWait);
}

TEST(RuntimeTest, ScheduledActionsRunInTimeOrderAndCanBeCancelled) {
  HeadlessRuntime runtime;
  std::vector<int> order;
  // Scheduled out of time order on purpose. The clock still reaches 1000 although the last action
  // runs at 200.
  runtime.At(200, [&] { order.push_back(2); });
  const auto cancelled = runtime.At(150, [&] { order.push_back(99); });
  runtime.At(100, [&] { order.push_back(1); });
  runtime.Cancel(cancelled);
  runtime.RunUntil(1000);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(runtime.Now(), 1000);
}

}  // namespace platform_runtime_test
}  // namespace virdal
