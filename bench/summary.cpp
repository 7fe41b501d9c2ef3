/*
 * Reduces the figures of repeated runs to a minimum, median and maximum, and prints them as
 * aligned text columns or as a markdown table. Summarise builds one Spread for each figure of the
 * first run, and both printers take those spreads. The text output shows all three values, while
 * the markdown report picks medians out by figure name.
 */
#include "bench/summary.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace virdal::bench {

namespace {

// Takes its own copy because it sorts. The list must not be empty, which Summarise ensures by
// returning early without runs. For 3, 1, 2, 10 the middle index is 2, so the result is (2 + 3) /
// 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintRow(std::ostream& out, const std::string& scenario, const std::string& figure, const std::string& unit,
              const std::string& min, const std::string& median, const std::string& max) {
  // A width holds for the next field only, so it is set again before each one, whereas the
  // alignment stays until changed. A text longer than its width is not cut but pushes the rest of
  // the row to the right.
  out << std::left << std::setw(26) << scenario << std::setw(22) << figure << std::setw(6) << unit << std::right
      << std::setw(10) << min << std::setw(10) << median << std::setw(10) << max << '\n';
}

std::string Fixed(double value, int decimals = 2) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

// Names are compared exactly, so they must stay the ones MeasureOnce gives its figures; a name not
// found yields 0.
double MedianOf(const std::vector<Spread>& spreads, const std::string& figure) {
  for (const Spread& spread : spreads)
    if (spread.figure == figure) return spread.median;
  return 0;
}

}  // namespace

std::vector<Spread> Summarise(const std::vector<std::vector<Figure>>& runs) {
  std::vector<Spread> spreads;
  if (runs.empty()) return spreads;
  for (std::size_t i = 0; i < runs.front().size(); ++i) {
    std::vector<double> values;
    // Runs are matched by position, not by name, so each must list its figures in the same order.
    // A run shorter than the first makes at() throw.
    for (const auto& run : runs) values.push_back(run.at(i).value);
    const Figure& first = runs.front()[i];
    spreads.push_back({first.name, first.unit, *std::min_element(values.begin(), values.end()), Median(values),
                       *std::max_element(values.begin(), values.end())});
  }
  return spreads;
}

void PrintHeader(std::ostream& out, int runs) {
  out << runs << " runs of each scenario\n";
  PrintRow(out, "scenario", "figure", "unit", "min", "median", "max");
}

void PrintSpreads(std::ostream& out, const std::string& scenario, const std::vector<Spread>& spreads) {
  for (const Spread& spread : spreads)
    PrintRow(out, scenario, spread.figure, spread.unit, Fixed(spread.min), Fixed(spread.median), Fixed(spread.max));
}

}  // namespace virdal::bench

namespace virdal::bench {

void PrintTransferReport(std::ostream& out, double turnaround_ms, const std::vector<TransferReportRow>& rows) {
  out << "| Scenario | Exchanges | Bytes | Turnaround ms | Floor ms | Median wall ms | Wall / floor | CPU ms | CPU % of wall "
         "| Targets met |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
  for (const TransferReportRow& row : rows) {
    const double ratio = MedianOf(row.spreads, "wall / floor");
    const double cpu_share = MedianOf(row.spreads, "CPU of wall");
    // The test uses the unrounded medians, and the CPU share is already in percent, so 1 means 1
    // %. The ratio is the median of the runs' own ratios and may differ from the printed wall
    // divided by the printed floor.
    const bool met = ratio <= 1.02 && cpu_share <= 1;
    out << "| " << row.scenario << " | " << Fixed(MedianOf(row.spreads, "exchanges"), 0) << " | "
        << Fixed(MedianOf(row.spreads, "bytes on the line"), 0) << " | " << Fixed(turnaround_ms, 1) << " | "
        << Fixed(MedianOf(row.spreads, "floor"), 1) << " | " << Fixed(MedianOf(row.spreads, "wall"), 1) << " | "
        << Fixed(ratio, 3) << " | " << Fixed(MedianOf(row.spreads, "CPU used"), 1) << " | " << Fixed(cpu_share, 2)
        << " | " << (met ? "yes" : "no") << " |\n";
  }
}

}  // namespace virdal::bench
