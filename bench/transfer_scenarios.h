#pragma once

#include <string>
#include <vector>

#include "bench/floor/prescribed_waits.h"
#include "bench/scenario.h"

namespace virdal::bench {

// The button a scenario times: UPLOAD, DOWNLOAD, or READ OUT and WRITE IN of a linearizer table.
enum class Transfer { kUpload, kDownload, kReadOutTable, kWriteInTable };

// One operation of one model against virdal-devsim on a pseudo-terminal, at the model's line
// speed. A DOWNLOAD starts from a screen that an untimed UPLOAD has filled, where the user then
// types a new tag; an untimed UPLOAD afterwards must read that tag back from the device.
struct TransferScenario {
  std::string name;
  std::string family;  // family tag of the model list
  std::string model;   // definition file
  Transfer transfer;
  PrescribedWaits waits;
  // Values the device starts with ("01/15=1000"), so that the uploaded screen passes CHECK.
  std::vector<std::string> device_settings = {};
  // User tables the device starts with ("60=300": item 60 holds 300 points), which the transfer
  // carries and the check after it finds on the table tab.
  std::vector<std::string> device_tables = {};
  // Points of the benchmark's linearizer table (BenchTableValue), 0 for none. READ OUT must show
  // the table the device starts with; before WRITE IN or DOWNLOAD the user types it, and an untimed
  // READ OUT or UPLOAD afterwards must read it back from the device.
  int table_points = 0;
};

const std::vector<TransferScenario>& TransferScenarios();

// Each run is a fresh device and a fresh program in a process of its own (this program again,
// with --child), so nothing a scenario sets carries into another.
std::vector<Scenario> TransferBenchScenarios(double turnaround_ms);

// The child's side: runs the scenario in this process against the device at VIRDAL_COM1 and prints
// one result line for the parent. The exit status is 0 when the outcome was right.
int RunTransferChild(const std::string& name);

}  // namespace virdal::bench
