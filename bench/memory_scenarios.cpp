/*
 * Measures how the program's memory grows over long use of its file dialogs. Each run starts a
 * fresh child, beside a simulated device if the scenario uploads, and parses the "MEMORY count kB"
 * lines the child prints into readings keyed by count. The readings become figures in MB, plus the
 * growth per dialog or cycle. Parent and child look the scenario up by name in the same list, so
 * they agree on the counts at which memory is read.
 */
#include "bench/memory_scenarios.h"

#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "bench/device_process.h"

namespace virdal::bench {

namespace {

// Covers the child's whole run with all its dialogs or cycles, not a single step.
constexpr int kChildLimitMs = 20 * 60 * 1000;

// The order matters: each file is chosen for saving before it is chosen for opening, and the
// folder's files start out empty. When dialogs are counted singly the list repeats after eight, so
// the readings at 100 and 300 both fall after the fourth use (100 = 12 * 8 + 4, 300 = 37 * 8 + 4).
const std::vector<DialogUse> kEveryKind = {
    {"cmdSave", "bench.cfg"},  {"cmdOpen", "bench.cfg"}, {"cmd_csvFileSave", "bench.csv"}, {"cmd_csvFileOpen", "bench.csv"},
    {"cmdSave", ""},           {"cmdOpen", ""},          {"cmd_csvFileSave", ""},          {"cmd_csvFileOpen", ""},
};

// The child's readings: anonymous kB by count of dialogs or cycles (0 for the start).
std::map<int, double> ParseReadings(const std::string& output) {
  std::map<int, double> readings;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("FAILED ")) throw std::runtime_error(line.substr(7));
    std::istringstream fields(line);
    std::string word;
    int count = 0;
    double kilobytes = 0;
    // Lines of another form are skipped, so other output of the program does no harm; a repeated
    // count would keep its last value.
    if (fields >> word >> count >> kilobytes && word == "MEMORY") readings[count] = kilobytes;
  }
  return readings;
}

std::map<int, double> RunChild(const MemoryScenario& scenario, const QString& link) {
  const std::string output = ChildOutput(scenario.name, link, kChildLimitMs);
  std::map<int, double> readings = ParseReadings(output);
  // One more than the listed readings, for the one at count 0: counts 100, 300 and 600 need four.
  if (readings.size() != scenario.readings.size() + 1)
    throw std::runtime_error("the program ended without its readings: " + output);
  return readings;
}

std::vector<Figure> MeasureOnce(const MemoryScenario& scenario) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) throw std::runtime_error("no scratch folder");
  const QString link = scenario.cycles_with_upload ? scratch.filePath("com1") : QString();
  std::unique_ptr<DeviceProcess> device;
  // Constructed after the scratch folder and so destroyed before it: the device ends while the
  // folder of its link still exists. The constructor returns only once the device has printed
  // something, so the child starts after that.
  if (scenario.cycles_with_upload) device = std::make_unique<DeviceProcess>(DeviceArguments(kDialogFamily, kDialogModel, link));
  const std::map<int, double> readings = RunChild(scenario, link);
  const std::string counted = scenario.cycles_with_upload ? "cycles" : "dialogs";
  std::vector<Figure> figures = {{"anonymous, start", "MB", readings.at(0) / 1024}};
  for (const int count : scenario.readings)
    figures.push_back({"after " + std::to_string(count) + " " + counted, "MB", readings.at(count) / 1024});
  // From the first reading on: the first dialogs fill caches that every later one uses.
  const int first = scenario.readings.front(), last = scenario.readings.back();
  // Drops the plural "s" for the name, as in "per dialog from 100". Growth of 1000 kB between 100
  // and 600 dialogs gives 1000 / 500 = 2 KB each.
  figures.push_back({"per " + counted.substr(0, counted.size() - 1) + " from " + std::to_string(first), "KB",
                     (readings.at(last) - readings.at(first)) / (last - first)});
  return figures;
}

}  // namespace

// Readings must ascend and hold at least two different counts: the child only counts upwards, and
// the growth is divided by last minus first.
const std::vector<MemoryScenario>& MemoryScenarioList() {
  static const std::vector<MemoryScenario> scenarios = {
      {"open-dialog", "the OPEN dialog opened and cancelled 600 times", {{"cmdOpen", ""}}, false, {100, 300, 600}},
      {"file-dialogs", "300 file dialogs: SAVE, OPEN, CSV export and import, each chosen and cancelled in turn",
       kEveryKind, false, {100, 300}},
      {"working-hour",
       "30 cycles of a working hour: UPLOAD against virdal-devsim, then SAVE, OPEN, CSV export and import, each "
       "chosen and cancelled",
       kEveryKind, true, {5, 30}},
  };
  return scenarios;
}

std::vector<Scenario> MemoryScenarios() {
  std::vector<Scenario> scenarios;
  // Each closure holds its own copy of the scenario, so the returned list does not depend on this
  // one.
  for (const MemoryScenario& scenario : MemoryScenarioList())
    scenarios.push_back({scenario.name, scenario.description + " (" + kDialogModel + ")", [scenario] { return MeasureOnce(scenario); }});
  return scenarios;
}

bool IsMemoryChild(const std::string& name) {
  const auto& all = MemoryScenarioList();
  return std::any_of(all.begin(), all.end(), [&](const MemoryScenario& scenario) { return scenario.name == name; });
}

}  // namespace virdal::bench
