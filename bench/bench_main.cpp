// virdal-bench: real-time figures of the front end on this machine, each scenario run several
// times and shown as minimum, median and maximum. The wait scenarios show the CPU used by waits and
// how late waits and timers end; the transfer scenarios run UPLOAD and DOWNLOAD of the real program
// against virdal-devsim on a pseudo-terminal and set their wall time against the floor the line,
// the device's turnaround and the prescribed waits allow. The memory scenarios use the real
// program's file dialogs hundreds of times and show its anonymous memory as it goes. The tests check
// the behaviour behind these figures; the figures themselves depend on the machine.
//
//   virdal-bench [--runs N] [--turnaround MS] [--report PATH] [--quick] [SCENARIO...]
//
// --quick runs every scenario once and two transfer scenarios at a time (each its own device and
// program, which use a few per cent of a core): a check before a change lands, not a record.
// A scenario whose outcome is wrong ends the program with its message and status 1.

#include <QApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/memory_scenarios.h"
#include "bench/scenario.h"
#include "bench/startup_scenarios.h"
#include "bench/summary.h"
#include "bench/transfer_scenarios.h"

namespace {

using virdal::bench::Scenario;

struct Options {
  int runs = 3;
  int jobs = 1;  // transfer scenarios run at a time
  double turnaround_ms = 10;
  std::string report;
  std::string child;
  std::vector<std::string> only;
};

std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (!word.starts_with("--")) {
      options.only.push_back(word);
      continue;
    }
    if (word == "--quick") {
      options.runs = 1;
      options.jobs = 2;
      continue;
    }
    if (++i >= argc) return std::nullopt;
    const std::string value = argv[i];
    if (word == "--runs") options.runs = std::atoi(value.c_str());
    else if (word == "--turnaround") options.turnaround_ms = std::atof(value.c_str());
    else if (word == "--report") options.report = value;
    else if (word == "--child") options.child = value;
    else return std::nullopt;
    if (options.runs < 1 || options.turnaround_ms < 0) return std::nullopt;
  }
  return options;
}

std::vector<Scenario> AllScenarios(double turnaround_ms) {
  std::vector<Scenario> all = virdal::bench::WaitScenarios();
  for (Scenario& scenario : virdal::bench::StartupScenarios()) all.push_back(std::move(scenario));
  for (Scenario& scenario : virdal::bench::TransferBenchScenarios(turnaround_ms)) all.push_back(std::move(scenario));
  for (Scenario& scenario : virdal::bench::MemoryScenarios()) all.push_back(std::move(scenario));
  return all;
}

std::optional<std::vector<Scenario>> Chosen(const std::vector<Scenario>& all, const std::vector<std::string>& names) {
  if (names.empty()) return all;
  std::vector<Scenario> chosen;
  for (const std::string& name : names) {
    const auto found = std::find_if(all.begin(), all.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == all.end()) return std::nullopt;
    chosen.push_back(*found);
  }
  return chosen;
}

bool IsTransferScenario(const std::string& name) {
  const auto& transfers = virdal::bench::TransferScenarios();
  return std::any_of(transfers.begin(), transfers.end(), [&](const auto& scenario) { return scenario.name == name; });
}

void PrintUsage(const std::vector<Scenario>& all) {
  std::cerr << "usage: virdal-bench [--runs N] [--turnaround MS] [--report PATH] [--quick] [SCENARIO...]\nscenarios:\n";
  for (const Scenario& scenario : all) std::cerr << "  " << scenario.name << ": " << scenario.description << '\n';
}

void Report(const Options& options, const std::vector<virdal::bench::TransferReportRow>& rows) {
  if (rows.empty()) return;
  std::cout << '\n';
  virdal::bench::PrintTransferReport(std::cout, options.turnaround_ms, rows);
  if (options.report.empty()) return;
  std::ofstream file(options.report);
  virdal::bench::PrintTransferReport(file, options.turnaround_ms, rows);
  if (!file) throw std::runtime_error("cannot write the report " + options.report);
}

using Runs = std::vector<std::vector<virdal::bench::Figure>>;

Runs RunScenario(const Scenario& scenario, int runs) {
  Runs results;
  for (int run = 0; run < runs; ++run) results.push_back(scenario.run());
  return results;
}

// Runs the scenarios' runs and hands each scenario's to `done` on this thread: the transfer
// scenarios `jobs` at a time in threads of their own (each only starts and waits for its
// processes), handed on in their order once all have ended; the others one after another first.
void RunAll(const std::vector<Scenario>& scenarios, const Options& options,
            const std::function<void(const Scenario&, const Runs&)>& done) {
  std::vector<Runs> results(scenarios.size());
  std::vector<std::size_t> side_by_side;
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    if (options.jobs > 1 && IsTransferScenario(scenarios[i].name))
      side_by_side.push_back(i);
    else
      done(scenarios[i], RunScenario(scenarios[i], options.runs));
  }
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::atomic<bool> failed = false;
  std::vector<std::unique_ptr<QThread>> workers;
  for (int job = 0; job < options.jobs && !side_by_side.empty(); ++job) {
    workers.emplace_back(QThread::create([&] {
      for (std::size_t n = next++; n < side_by_side.size() && !failed; n = next++) {
        try {
          results[side_by_side[n]] = RunScenario(scenarios[side_by_side[n]], options.runs);
        } catch (...) {
          if (!failed.exchange(true)) failure = std::current_exception();
        }
      }
    }));
    workers.back()->start();
  }
  for (const auto& worker : workers) worker->wait();
  if (failure) std::rethrow_exception(failure);
  for (const std::size_t i : side_by_side) done(scenarios[i], results[i]);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  const auto options = ParseOptions(argc, argv);
  if (options && virdal::bench::IsStartupChild(options->child)) return virdal::bench::RunStartupChild(options->child);
  if (options && virdal::bench::IsMemoryChild(options->child)) return virdal::bench::RunMemoryChild(options->child);
  if (options && !options->child.empty()) return virdal::bench::RunTransferChild(options->child);
  const std::vector<Scenario> all = AllScenarios(options ? options->turnaround_ms : 0);
  const auto scenarios = options ? Chosen(all, options->only) : std::nullopt;
  if (!scenarios) {
    PrintUsage(all);
    return 2;
  }
  try {
    virdal::bench::PrintHeader(std::cout, options->runs);
    std::vector<virdal::bench::TransferReportRow> report;
    RunAll(*scenarios, *options, [&](const Scenario& scenario, const Runs& runs) {
      const auto spreads = virdal::bench::Summarise(runs);
      virdal::bench::PrintSpreads(std::cout, scenario.name, spreads);
      if (IsTransferScenario(scenario.name)) report.push_back({scenario.name, spreads});
    });
    Report(*options, report);
  } catch (const std::exception& error) {
    std::cerr << "virdal-bench: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
