/*
 * Each scenario function here builds its own Qt runtime or platform, runs one wait to its end and
 * returns the measured figures. Lateness is wall time on the steady clock minus the prescribed
 * wait; CPU cost is the difference of two readings of the process's CPU clock, taken around the
 * wait. The waits are driven by the event loop, so the timer callbacks only note what happened and
 * the surrounding code reads it afterwards. WaitScenarios hands the functions out in a table.
 */
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <stdexcept>

#include "bench/scenario.h"
#include "common/app_globals.h"
#include "common/link/serial_link.h"
#include "devsim/pty_device.h"
#include "gui/platform/qt_platform.h"

namespace virdal::bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

// CPU time the whole process has used so far.
double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  // Both fields become milliseconds: 1 s and 250,000,000 ns give 1000 + 250 = 1250.
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double MillisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::vector<Figure> TimerWait() {
  constexpr int kDueMs = 300;
  QtRuntime runtime;
  Timer timer(runtime);
  bool fired = false;
  timer.OnTimer = [&] { fired = true; };
  timer.SetInterval(kDueMs);
  // Both clocks are read before the timer is enabled, so the cost of starting it counts as part of
  // the wait.
  const double cpu_before = CpuMilliseconds();
  const auto started = SteadyClock::now();
  timer.SetEnabled(true);
  while (!fired) runtime.DoEvents();
  return {{"CPU used", "ms", CpuMilliseconds() - cpu_before}, {"ends late by", "ms", MillisecondsSince(started) - kDueMs}};
}

// COM1 is a terminal whose other side is never served: nobody reads or answers.
std::vector<Figure> SilentPeerWait() {
  // Declared before the platform, so it is destroyed after it and the terminal outlasts the port
  // that opens it.
  const devsim::PtyDevice silent(9600, {});
  ::setenv("VIRDAL_COM1", silent.TerminalPath().c_str(), 1);
  QtPlatform platform;
  AppGlobals globals;
  SerialLink link(platform.runtime, platform.port, globals);
  platform.port.SetSettings("9600,n,8,1");
  if (!platform.port.SetPortOpen(true)) throw std::runtime_error("cannot open " + silent.TerminalPath());
  const double cpu_before = CpuMilliseconds();
  const auto started = SteadyClock::now();
  link.TransactCommand("G00\r");
  // Both figures are taken before the port closes, which keeps the cost of closing out of them.
  const double elapsed = MillisecondsSince(started);
  const double cpu_used = CpuMilliseconds() - cpu_before;
  platform.port.SetPortOpen(false);
  ::unsetenv("VIRDAL_COM1");
  return {{"CPU used", "ms", cpu_used}, {"ends late by", "ms", elapsed - SerialLink::kReplyTimeoutMs}};
}

// How late each tick of a repeating timer comes against its schedule, in the program's own wait.
std::vector<Figure> TimerTicks() {
  constexpr int kIntervalMs = 50;
  constexpr std::size_t kTicks = 20;
  QtRuntime runtime;
  Timer timer(runtime);
  std::vector<double> lateness;
  const auto started = SteadyClock::now();
  timer.OnTimer = [&] {
    // The list's size before the push gives the tick's number: the second tick is due at 50 * 2 =
    // 100 ms, so arriving at 103 ms it is 3 ms late. The schedule counts from the start, so delays
    // that add up from tick to tick show.
    lateness.push_back(MillisecondsSince(started) - static_cast<double>(kIntervalMs * (lateness.size() + 1)));
  };
  timer.SetInterval(kIntervalMs);
  timer.SetEnabled(true);
  while (lateness.size() < kTicks) runtime.DoEvents();
  return {{"tick late by, mean", "ms", std::accumulate(lateness.begin(), lateness.end(), 0.0) / kTicks},
          {"tick late by, max", "ms", *std::max_element(lateness.begin(), lateness.end())}};
}

// A message box open for a while, and the program's 50 ms timer ticking under it.
std::vector<Figure> TimerUnderMessageBox() {
  constexpr int kSettledMs = 100;
  constexpr int kWindowMs = 500;
  QtPlatform platform;
  Timer timer(platform.runtime);
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(50);
  timer.SetEnabled(true);
  double cpu_at_start = 0, cpu_used = 0;
  int ticks_at_start = 0, ticks_seen = 0;
  // Both single shots must be set up before MsgBox, which returns only once the box is closed.
  // This first one opens the measured window at 100 ms, leaving the cost of showing the box out of
  // the figures.
  QTimer::singleShot(kSettledMs, [&] {
    cpu_at_start = CpuMilliseconds();
    ticks_at_start = ticks;
  });
  QTimer::singleShot(kSettledMs + kWindowMs, [&] {
    cpu_used = CpuMilliseconds() - cpu_at_start;
    ticks_seen = ticks - ticks_at_start;
    // Closing the box ends the MsgBox call below; the figures have been stored just before, so the
    // closing is not measured.
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  platform.messages.MsgBox("benchmark", MsgStyle::kOk, "");
  return {{"CPU used in 500 ms", "ms", cpu_used}, {"ticks in 500 ms", "", static_cast<double>(ticks_seen)}};
}

}  // namespace

std::vector<Scenario> WaitScenarios() {
  // The descriptions repeat the functions' constants (300 ms, 20 ticks, 50 ms) as text, so a
  // change to one needs a change to the other.
  return {
      {"timer-wait", "the program waits for a 300 ms timer", TimerWait},
      {"silent-peer", "a command to a device that never answers, until the reply time-out", SilentPeerWait},
      {"timer-ticks", "20 ticks of a 50 ms timer in the program's wait", TimerTicks},
      {"message-box", "a 50 ms timer while a message box is open", TimerUnderMessageBox},
  };
}

}  // namespace virdal::bench
