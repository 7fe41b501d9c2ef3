#pragma once

#include <vector>

#include "bench/transfer_scenarios.h"

namespace virdal {
class ConfigScreen;
}

namespace virdal::bench {

// The linearizer-table scenarios: READ OUT and WRITE IN of the fourth compact generation's 16-point
// table at 9600 baud, and DOWNLOAD of a first-generation model with its 100-point table at 1200.
std::vector<TransferScenario> LinearizerTableScenarios();

// The screens whose user table travels with the items: a user thermocouple table of the largest
// size each series holds, on the device from the start.
std::vector<TransferScenario> UserTableScenarios();

// Value n (X(1), Y(1), X(2) ... from 0) of the benchmark's table of that many points: X and Y both
// rise from (0, 0), within every screen's limits, with two decimals at most.
double BenchTableValue(int points, int n);

// The user's table: typed into the screen's linearizer items and shown in its grid, as OPEN shows a
// saved table.
void TypeBenchTable(ConfigScreen& screen, int points);

// Throws unless the screen's table items hold the benchmark's table.
void CheckBenchTable(const ConfigScreen& screen, int points);

}  // namespace virdal::bench
