/*
 * Measures each transfer with two processes, a simulated device and a child running the real
 * program, joined by a serial link in a scratch folder. The child reports when the timed operation
 * began, how long it took and what CPU time it used; the device logs the exchanges. MeasureOnce
 * cuts that log down to the timed span and combines both sources into figures. The scenario list
 * serves both sides, since the child is given only a name and looks up the rest itself.
 */
#include "bench/transfer_scenarios.h"

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench/device_process.h"
#include "bench/table_scenarios.h"
#include "devsim/exchange_log.h"

namespace virdal::bench {

namespace {

// Covers the child's whole life, including the untimed preparation and checks around the timed
// operation.
constexpr int kChildLimitMs = 10 * 60 * 1000;

// What the child reports of its run.
struct ChildResult {
  double started_ms = 0;  // monotonic, when the timed button was pressed
  // Ends when the completion box appears, or, for the table buttons that show none, when the
  // button's handler returns.
  double wall_ms = 0;
  double cpu_ms = 0;
  // The growth of the link's own wait counter during the timed operation, not its total since the
  // program started.
  double waited_ms = 0;
};

// Other output lines are skipped, and so is a RESULT line whose four numbers cannot be read. A
// FAILED line is thrown on with its reason, so the cause found in the child reaches the caller.
// Both prefixes are seven characters long, hence the shared offset. The field order must match
// what RunTransferChild prints.
ChildResult ParseChildOutput(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with("FAILED ")) throw std::runtime_error(line.substr(7));
    if (!line.starts_with("RESULT ")) continue;
    ChildResult result;
    std::istringstream fields(line.substr(7));
    if (fields >> result.started_ms >> result.wall_ms >> result.cpu_ms >> result.waited_ms) return result;
  }
  throw std::runtime_error("the program ended without a result: " + output);
}

// The simulated device of the scenario's model, with the settings and tables it starts with.
QStringList ScenarioDevice(const TransferScenario& scenario, double turnaround_ms, const QString& link,
                           const QString& log) {
  QStringList arguments = DeviceArguments(scenario.family, scenario.model, link);
  arguments << "--turnaround" << QString::number(turnaround_ms) << "--log" << log;
  for (const std::string& setting : scenario.device_settings) arguments << "--set" << QString::fromStdString(setting);
  for (const std::string& table : scenario.device_tables) arguments << "--table" << QString::fromStdString(table);
  return arguments;
}

// The scenario's name is the only description passed to the child, so names must be unique: the
// child would take the last of several equal ones.
ChildResult RunChild(const TransferScenario& scenario, const QString& link) {
  return ParseChildOutput(ChildOutput(scenario.name, link, kChildLimitMs));
}

// The exchanges of the timed operation only: a DOWNLOAD's preparing UPLOAD came before it, the
// UPLOAD that checks it after.
devsim::ExchangeLog TimedPart(const QString& path, const ChildResult& result) {
  std::ifstream in(path.toStdString());
  auto log = devsim::ReadExchangeLog(in);
  if (!log) throw std::runtime_error("the device's log is unreadable");
  // Both processes must stamp times on the same monotonic clock for this comparison to hold. With
  // a start of 5000 and a wall time of 1200, exchanges arriving from 5000 to 6200 stay, both ends
  // included.
  const double ended_ms = result.started_ms + result.wall_ms;
  std::erase_if(log->exchanges, [&](const devsim::Exchange& exchange) {
    return exchange.arrived_ms < result.started_ms || exchange.arrived_ms > ended_ms;
  });
  return *log;
}

// Each command and each reply counts one byte more than its logged text. A command of 8 characters
// with a reply of 10 gives 9 + 11 = 20 bytes; without a reply it gives 9.
double LineBytes(const devsim::ExchangeLog& log) {
  double bytes = 0;
  for (const devsim::Exchange& exchange : log.exchanges)
    bytes += static_cast<double>(exchange.command.size() + 1 + (exchange.reply ? exchange.reply->size() + 1 : 0));
  return bytes;
}

std::vector<Figure> MeasureOnce(const TransferScenario& scenario, double turnaround_ms) {
  // Declared before the device process so that it is destroyed after it, even when the child's run
  // throws: the link and the log lie in this folder.
  QTemporaryDir scratch;
  if (!scratch.isValid()) throw std::runtime_error("no scratch folder");
  const QString link = scratch.filePath("com1");
  const QString log_path = scratch.filePath("exchanges.log");
  DeviceProcess device(ScenarioDevice(scenario, turnaround_ms, link, log_path));
  const ChildResult result = RunChild(scenario, link);
  // The device is stopped before its log is read, so no further exchanges are being written to it.
  device.Stop();
  const devsim::ExchangeLog log = TimedPart(log_path, result);
  // The floor comes from the exchanges that really took place in the timed span, plus the
  // scenario's prescribed waits, so it can differ between runs.
  const double floor = TransferFloorMs(scenario.waits, log);
  // PrintTransferReport finds these figures by name and Summarise by position, so a renamed or
  // reordered entry affects them. A CPU time of 6 ms within 1200 ms of wall time gives 0.5 %.
  return {{"exchanges", "", static_cast<double>(log.exchanges.size())},
          {"bytes on the line", "", LineBytes(log)},
          {"floor", "ms", floor},
          {"wall", "ms", result.wall_ms},
          {"wall / floor", "", result.wall_ms / floor},
          {"CPU used", "ms", result.cpu_ms},
          {"CPU of wall", "%", 100 * result.cpu_ms / result.wall_ms},
          {"waited in WaitFor", "ms", result.waited_ms}};
}

std::string ButtonCaption(Transfer transfer) {
  switch (transfer) {
    case Transfer::kUpload: return "UPLOAD";
    case Transfer::kDownload: return "DOWNLOAD";
    case Transfer::kReadOutTable: return "READ OUT";
    case Transfer::kWriteInTable: return "WRITE IN";
  }
  return "";
}

std::string Describe(const TransferScenario& scenario) {
  return ButtonCaption(scenario.transfer) + " of " + scenario.model + " (family " + scenario.family +
         ") against virdal-devsim on a pseudo-terminal";
}

// A universal compact device with a DC input and the linearization off: neither transfer moves a
// table.
const std::vector<std::string> kUniversalDc = {"01/00=DC",       "01/10=DC 4-20mA", "01/14=4.000", "01/15=20.000",
                                               "01/25=OFF",      "01/11=DC 4-20mA", "01/12=4.000", "01/13=20.000",
                                               "01/41=DC 0-10V", "01/42=0",         "01/43=10"};

// For a DOWNLOAD the child first reads the device's settings into the screen by an UPLOAD and then
// sends the screen back, so the settings listed must be values the screen's own check accepts.
std::vector<TransferScenario> AllTransferScenarios() {
  std::vector<TransferScenario> scenarios = {
      {"qyconfig-upload", "First", "QK.def", Transfer::kUpload, PrescribedWaits::kNone},
      {"frequency-upload", "Second", "QEKF.def", Transfer::kUpload, PrescribedWaits::kFrequencyUpload},
      {"fifth-compact-upload", "KiroFifth", "G2YPA5.def", Transfer::kUpload, PrescribedWaits::kNone},
      {"qyconfig-download", "First", "QK.def", Transfer::kDownload, PrescribedWaits::kNone,
       {"01/10=Tc-2: K(CA)", "01/14=0", "01/15=1000", "01/20=100"}},
      {"frequency-download", "Second", "QEKF.def", Transfer::kDownload, PrescribedWaits::kFrequencyDownload,
       {"01/08=0", "01/09=1", "01/12=10", "01/13=100", "01/14=0", "01/15=1000", "01/18=100", "01/19=100", "01/20=100",
        "01/21=50", "01/22=50", "01/24=50", "01/25=10", "01/33=1"}},
      {"qyconfig-filter-download", "First", "QHWZ1.def", Transfer::kDownload, PrescribedWaits::kNone,
       {"01/14=0", "01/15=50", "01/20=100", "01/23=1:DIGITAL FILTER", "01/24=1", "01/25=1"}},
      {"universal-dc-upload", "KiroUniv", "G2YU.def", Transfer::kUpload, PrescribedWaits::kNone, kUniversalDc},
      {"universal-dc-download", "KiroUniv", "G2YU.def", Transfer::kDownload, PrescribedWaits::kNone, kUniversalDc},
      {"micro-download", "Zett", "G8YV2.def", Transfer::kDownload, PrescribedWaits::kNone,
       {"01/14=4 20", "01/11=0 5", "01/12=1 5", "01/13=0.8 5.2", "01/41=0 3", "01/42=4 20", "01/43=3.2 20.8"}},
  };
  // The returned list lives until the loop ends, so its elements can be moved out instead of
  // copied.
  for (TransferScenario& scenario : LinearizerTableScenarios()) scenarios.push_back(std::move(scenario));
  for (TransferScenario& scenario : UserTableScenarios()) scenarios.push_back(std::move(scenario));
  return scenarios;
}

}  // namespace

const std::vector<TransferScenario>& TransferScenarios() {
  // Built once, on the first call, and kept until the process ends. RunTransferChild relies on
  // this by holding a pointer to an element. The first call must come after this file's globals
  // are set up, as the list copies kUniversalDc.
  static const std::vector<TransferScenario> scenarios = AllTransferScenarios();
  return scenarios;
}

std::vector<Scenario> TransferBenchScenarios(double turnaround_ms) {
  // Nothing is measured here. Each entry holds its own copy of the scenario and the turnaround, so
  // it can be run any number of times after this function has returned.
  std::vector<Scenario> scenarios;
  for (const TransferScenario& scenario : TransferScenarios())
    scenarios.push_back({scenario.name, Describe(scenario), [scenario, turnaround_ms] { return MeasureOnce(scenario, turnaround_ms); }});
  return scenarios;
}

}  // namespace virdal::bench
