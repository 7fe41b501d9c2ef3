#pragma once

#include <cstddef>
#include <vector>

namespace devsim {

// When characters cross a serial line of a given speed: 10 bits each (start bit, 8 data bits, stop
// bit), one after another. Times are milliseconds on any clock the caller keeps.
class LinePacing {
 public:
  explicit LinePacing(int baud);

  double CharacterMs() const { return character_ms_; }

  // A character that reached the line at `arrived_ms` has crossed it one character time after the
  // line was free for it: characters sent in one burst arrive one by one.
  double Receive(double arrived_ms);

  // When each byte of a reply that starts at `start_ms` has crossed the line: byte i (from 0) at
  // start + (i + 1) character times.
  std::vector<double> ReplySchedule(double start_ms, std::size_t bytes) const;

 private:
  double character_ms_;
  double line_free_ms_ = 0;
};

}  // namespace devsim
