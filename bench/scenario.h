#pragma once

#include <functional>
#include <string>
#include <vector>

namespace virdal::bench {

// One measured quantity of one run, for instance the CPU time a wait used.
struct Figure {
  std::string name;
  std::string unit;
  double value;
};

// Something the benchmark runs several times: each run gives the same figures anew.
struct Scenario {
  std::string name;
  std::string description;
  std::function<std::vector<Figure>()> run;
};

// The front end's waits: CPU used while waiting, how late waits and timers end.
std::vector<Scenario> WaitScenarios();

}  // namespace virdal::bench
