#pragma once

#include <string>
#include <vector>

#include "bench/scenario.h"

namespace virdal::bench {

// Start-up of the program beside a minimal Qt window with the program's font, each a fresh process
// of this program: the time from starting the process to its first drawn window, and the resident
// memory then.
std::vector<Scenario> StartupScenarios();

// True for the names of the start-up children.
bool IsStartupChild(const std::string& name);
// The child's side: starts the program (or the minimal window) in this process, and once the first
// window has been drawn prints when and the resident memory, then ends the process.
int RunStartupChild(const std::string& name);

}  // namespace virdal::bench
