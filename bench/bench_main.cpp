// virdal-bench: real-time figures of the front end on this machine (CPU used by waits, how late
// waits and timers end), each scenario run several times and shown as minimum, median and maximum.
// The tests check the behaviour behind these figures; the figures themselves depend on the machine.
//
//   virdal-bench [--runs N] [SCENARIO...]

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/scenario.h"
#include "bench/summary.h"

namespace {

using virdal::bench::Scenario;

struct Options {
  int runs = 5;
  std::vector<std::string> only;
};

std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word != "--runs") {
      options.only.push_back(word);
      continue;
    }
    if (++i >= argc) return std::nullopt;
    options.runs = std::atoi(argv[i]);
    if (options.runs < 1) return std::nullopt;
  }
  return options;
}

std::vector<Scenario> AllScenarios() { return virdal::bench::WaitScenarios(); }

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

void PrintUsage(const std::vector<Scenario>& all) {
  std::cerr << "usage: virdal-bench [--runs N] [SCENARIO...]\nscenarios:\n";
  for (const Scenario& scenario : all) std::cerr << "  " << scenario.name << ": " << scenario.description << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  const std::vector<Scenario> all = AllScenarios();
  const auto options = ParseOptions(argc, argv);
  const auto scenarios = options ? Chosen(all, options->only) : std::nullopt;
  if (!scenarios) {
    PrintUsage(all);
    return 2;
  }
  try {
    virdal::bench::PrintHeader(std::cout, options->runs);
    for (const Scenario& scenario : *scenarios) {
      std::vector<std::vector<virdal::bench::Figure>> runs;
      for (int run = 0; run < options->runs; ++run) runs.push_back(scenario.run());
      virdal::bench::PrintSpreads(std::cout, scenario.name, virdal::bench::Summarise(runs));
    }
  } catch (const std::exception& error) {
    std::cerr << "virdal-bench: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
