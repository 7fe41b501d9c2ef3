/*
 * Times serial traffic: Receive queues arrivals through line_free_ms_, which ReplySchedule neither
 * reads nor moves.
 */
#include "devsim/line_pacing.h"

#include <algorithm>

namespace devsim {

LinePacing::LinePacing(int baud) : character_ms_(10.0 * 1000.0 / baud) {}

double LinePacing::Receive(double arrived_ms) {
  // At 10000 baud, two arrivals at 0 end at 1 and 2 ms.
  line_free_ms_ = std::max(arrived_ms, line_free_ms_) + character_ms_;
  return line_free_ms_;
}

std::vector<double> LinePacing::ReplySchedule(double start_ms, std::size_t bytes) const {
  std::vector<double> due;
  due.reserve(bytes);
  for (std::size_t i = 1; i <= bytes; ++i) due.push_back(start_ms + static_cast<double>(i) * character_ms_);
  return due;
}

}  // namespace devsim
