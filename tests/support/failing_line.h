#pragma once

#include <cstdint>

#include "platform/headless/sim_port.h"

namespace virdal::test_support {

// The line event of a carrier change.
constexpr int kCarrierChange = 5;

// A line event every millisecond from `from` on, for as long as the test runs.
inline void LineEventsWithoutEnd(SimPort& port, std::int64_t from) {
  port.LineEventAt(from, kCarrierChange);
  port.runtime().At(from, [&port, from] { LineEventsWithoutEnd(port, from + 1); });
}

}  // namespace virdal::test_support
