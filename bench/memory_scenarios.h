#pragma once

#include <string>
#include <vector>

#include "bench/scenario.h"

namespace virdal::bench {

// The model whose screen the dialogs are used on: a fourth-generation compact device, whose screen
// has the table's CSV buttons beside SAVE and OPEN.
inline constexpr char kDialogFamily[] = "KiroForth";
inline constexpr char kDialogModel[] = "G2YPA4.def";

// One use of a file dialog: the button that brings it up, and the file the user chooses in the
// folder it shows ("" cancels it).
struct DialogUse {
  std::string button;
  std::string choice;
};

// Long use of the program's file dialogs, on one model's screen whose dialogs show a folder of the
// benchmark's own. Either each dialog use is counted (the uses taken in turn), or each cycle: an
// UPLOAD against virdal-devsim and then every use once.
struct MemoryScenario {
  std::string name;
  std::string description;
  std::vector<DialogUse> uses;
  bool cycles_with_upload;
  // The counts of dialogs (or cycles) after which the memory is taken; the growth per dialog (or
  // cycle) is reckoned from the first to the last, after the program has warmed up.
  std::vector<int> readings;
};

const std::vector<MemoryScenario>& MemoryScenarioList();

// The program's anonymous memory over long use of its file dialogs, each run a fresh program in a
// process of its own (this program again, with --child), taken at the start and at each reading.
std::vector<Scenario> MemoryScenarios();

// True for the names of the memory scenarios' children.
bool IsMemoryChild(const std::string& name);
// The child's side: runs the scenario on the real program in this process, with the device at
// VIRDAL_COM1 for an UPLOAD, and prints the memory at the start and at each reading.
int RunMemoryChild(const std::string& name);

}  // namespace virdal::bench
