#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace devsim {

// One command the device heard and its answer, with monotonic times in milliseconds.
struct Exchange {
  double arrived_ms = 0;     // the command's first character reached the device
  double heard_ms = 0;       // its last character (the CR) had crossed the line
  double replied_ms = 0;     // the reply's last character had crossed the line (heard_ms if none)
  std::string command;       // without its CR
  std::optional<std::string> reply;  // without its CR; none when the device kept silent
  bool operator==(const Exchange&) const = default;
};

// The log the pseudo-terminal device writes with --log: a header with the line speed and the
// turnaround, then one line per exchange. Texts are escaped, so any byte survives the round trip.
struct ExchangeLog {
  int baud = 0;
  double turnaround_ms = 0;
  std::vector<Exchange> exchanges;
};

void WriteLogHeader(std::ostream& out, int baud, double turnaround_ms);
void WriteLogLine(std::ostream& out, const Exchange& exchange);
// Reads a whole log; nothing when it is not one.
std::optional<ExchangeLog> ReadExchangeLog(std::istream& in);

// What the line and the device's turnaround alone cost: per exchange the command's and the reply's
// characters (CR included) at 10 bits each, plus the turnaround before an answer.
double LineFloorMs(const ExchangeLog& log);

}  // namespace devsim
