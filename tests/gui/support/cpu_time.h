#pragma once

#include <ctime>

namespace virdal::test_support {

// CPU time the test process has used so far, to show that a wait sleeps instead of spinning.
inline double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace virdal::test_support
