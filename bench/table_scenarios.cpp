/*
 * Lists the transfer scenarios that involve a table, and supplies the known table that the
 * linearizer ones carry. BenchTableValue is the one source of its numbers: they are preset on the
 * simulated device, typed into the screen, and compared with what the screen holds after a
 * transfer. Typing and checking both walk TableItems in the same order, so index n means the same
 * value on each side.
 */
#include "bench/table_scenarios.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/text/numbers.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_grid.h"
#include "shell/config_screen.h"

namespace virdal::bench {

namespace {

// The 16-point table of a reply-code device: value n at group 01 item 60 + n.
std::vector<std::string> DeviceHoldsSixteenPoints() {
  // Sixteen points of X and Y make 32 values, at items 60 to 91. For n = 3 the entry is
  // "01/63=7.75": point 1 has X = 6.25, and Y lies 1.5 above it.
  std::vector<std::string> settings;
  for (int n = 0; n < 32; ++n)
    settings.push_back("01/" + std::to_string(60 + n) + "=" + FormatShortestDecimal(BenchTableValue(16, n)));
  return settings;
}

}  // namespace

// The two lists after the waits are the device's settings and its user tables; the last number is
// the size of the benchmark table. READ OUT starts with that table on the device, while WRITE IN
// is given no settings, since the child types the table and later reads it back.
std::vector<TransferScenario> LinearizerTableScenarios() {
  return {
      {"fourth-compact-read-out", "KiroForth", "G2YPA4.def", Transfer::kReadOutTable, PrescribedWaits::kNone,
       DeviceHoldsSixteenPoints(), {}, 16},
      {"fourth-compact-write-in", "KiroForth", "G2YPA4.def", Transfer::kWriteInTable, PrescribedWaits::kNone, {}, {}, 16},
      {"qyconfig-table-download", "First", "QHWZ1.def", Transfer::kDownload, PrescribedWaits::kNone,
       {"01/11=ON", "01/14=0", "01/15=50", "01/20=100", "01/23=1:DIGITAL FILTER", "01/24=1", "01/25=1"}, {}, 100},
  };
}

// In "60=1000" the part after the equals sign is the point count the child expects on the table
// tab, and the part before it decides which grid is checked.
std::vector<TransferScenario> UserTableScenarios() {
  return {
      {"universal-table-upload", "KiroUniv", "G2YU.def", Transfer::kUpload, PrescribedWaits::kNone,
       {"01/00=Thermocouple", "01/10=User's TC"}, {"60=1000"}},
      {"universal-table-download", "KiroUniv", "G2YU.def", Transfer::kDownload, PrescribedWaits::kNone,
       {"01/00=Thermocouple", "01/10=User's TC", "01/11=DC 4-20mA", "01/12=4.000", "01/13=20.000", "01/41=DC 0-10V",
        "01/42=0", "01/43=10", "01/14=0", "01/15=1000"},
       {"60=1000"}},
      {"micro-table-upload", "Zett", "G8YT2.def", Transfer::kUpload, PrescribedWaits::kNone, {}, {"60=300"}},
      {"micro-table-download", "Zett", "G8YT2.def", Transfer::kDownload, PrescribedWaits::kNone,
       {"01/10=13 0", "01/14=0 500", "01/11=0 5", "01/12=1 5", "01/13=0.8 5.2", "01/41=0 3", "01/42=4 20",
        "01/43=3.2 20.8"},
       {"60=300"}},
  };
}

// Point 1 is (0, 0): the fourth generation's definition also lists Y(1)'s item (01/61) as an item
// of its own, which the simulated model device then answers without the table's label, so READ OUT
// shows it as 0.
double BenchTableValue(int points, int n) {
  // Integer division pairs the values: n = 4 and n = 5 both belong to point 2. With 16 points the
  // step is 6.25, giving X = 12.5 and Y = 14.
  const int point = n / 2;
  const double x = point * (100.0 / points);
  return n % 2 == 0 || point == 0 ? x : x + 1.5;
}

// The image is filled before the grid is shown, and the values are formatted just as for the
// preset device.
void TypeBenchTable(ConfigScreen& screen, int points) {
  const std::vector<ItemAddress> items = TableItems(LinearizerTableOf(screen, points));
  for (int n = 0; n < static_cast<int>(items.size()); ++n)
    screen.Image.SetValue(items[n].group, items[n].item, FormatShortestDecimal(BenchTableValue(points, n)));
  ShowLinearizerGrid(screen, points);
}

void CheckBenchTable(const ConfigScreen& screen, int points) {
  const std::vector<ItemAddress> items = TableItems(LinearizerTableOf(screen, points));
  for (int n = 0; n < static_cast<int>(items.size()); ++n) {
    const std::string held = screen.Image.Value(items[n].group, items[n].item);
    const double expected = BenchTableValue(points, n);
    // The text is compared as a number, so "6.250" matches 6.25; a text without a number fails.
    // The tolerance is half a unit of the second decimal: 7.754 passes for 7.75, 7.76 does not.
    const std::optional<double> value = FindLeadingNumber(held);
    if (!value || std::abs(*value - expected) > 0.005)
      throw std::runtime_error("table item " + TwoDigits(items[n].group) + "/" + TwoDigits(items[n].item) + " holds \"" +
                               held + "\", not " + FormatShortestDecimal(expected));
  }
}

}  // namespace virdal::bench
