#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bench/scenario.h"

namespace virdal::bench {

// The spread of one figure over the runs of a scenario.
struct Spread {
  std::string figure;
  std::string unit;
  double min;
  double median;
  double max;
};

// One spread per figure, in the order the runs gave them.
std::vector<Spread> Summarise(const std::vector<std::vector<Figure>>& runs);

void PrintHeader(std::ostream& out, int runs);
void PrintSpreads(std::ostream& out, const std::string& scenario, const std::vector<Spread>& spreads);

// The transfer scenarios' medians as a markdown table, against the targets: wall time within 2 %
// of the floor, CPU at most 1 % of the wall time.
struct TransferReportRow {
  std::string scenario;
  std::vector<Spread> spreads;
};
void PrintTransferReport(std::ostream& out, double turnaround_ms, const std::vector<TransferReportRow>& rows);

}  // namespace virdal::bench
