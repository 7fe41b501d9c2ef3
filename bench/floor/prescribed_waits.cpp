/*
 * Works out how long a transfer must take at the least, from the log of what was exchanged.
 * ItemOperationsOf turns the logged commands into reads and writes of items, the upload or
 * download rule counts the pauses those operations call for, and TransferFloorMs adds them to the
 * time of the line itself. Since the waits are counted from the log, they follow what was really
 * transferred.
 */
#include "bench/floor/prescribed_waits.h"

#include <algorithm>

namespace virdal::bench {

namespace {

constexpr double kWaitMs = 500;

bool IsModeItem(const ItemOperation& op) { return op.group == "01" && op.item == "01"; }
bool IsUnitCode(const ItemOperation& op) { return op.group == "01" && op.item == "11"; }

double FrequencyUploadWaits(const std::vector<ItemOperation>& ops) {
  // The communication test reads before the monitor-mode write; every read after it is a row.
  const auto mode = std::find_if(ops.begin(), ops.end(), [](const ItemOperation& op) { return !op.IsRead(); });
  // Without any write there is no row phase, so no wait is counted.
  if (mode == ops.end()) return 0;
  const auto rows = std::count_if(mode, ops.end(), [](const ItemOperation& op) { return op.IsRead(); });
  // Three rows read after the first write give 500 * (3 + 1) = 2000 ms; the extra one is the wait
  // after the last row.
  return kWaitMs * static_cast<double>(rows + 1);
}

double FrequencyDownloadWaits(const std::vector<ItemOperation>& ops) {
  double waits = 0;
  bool programming = false;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const ItemOperation& op = ops[i];
    if (op.IsRead()) continue;
    if (IsModeItem(op)) {
      // Any other value written to this item adds no wait of its own.
      if (op.data == "1") {
        programming = true;
        waits += kWaitMs;
      }
      continue;
    }
    // A unit code goes just before the value of its slot, which is another item.
    const bool unit_code = IsUnitCode(op) && i + 1 < ops.size() && !ops[i + 1].IsRead() && !IsUnitCode(ops[i + 1]);
    // A slot with a unit code costs 500 ms for the code and 1000 ms for the value, 1500 ms in all;
    // a slot with a value alone costs 1000 ms.
    waits += unit_code ? kWaitMs : 2 * kWaitMs;
  }
  // The closing wait counts only if programming mode was entered: mode, one slot with a unit code
  // and the close make 500 + 1500 + 500 = 2500 ms.
  return programming ? waits + kWaitMs : waits;
}

}  // namespace

std::vector<ItemOperation> ItemOperationsOf(const devsim::ExchangeLog& log) {
  std::vector<ItemOperation> ops;
  // The selection lasts across exchanges: after "G01" and "I11", both "D5" and a following "D"
  // apply to item 11 of group 01, as a write and then a read.
  std::string group, item;
  for (const devsim::Exchange& exchange : log.exchanges) {
    const std::string& command = exchange.command;
    if (command.empty()) continue;
    const std::string rest = command.substr(1);
    if (command[0] == 'G') group = rest;
    else if (command[0] == 'I') item = rest;
    else if (command[0] == 'D') ops.push_back({group, item, rest});
  }
  return ops;
}

double PrescribedWaitsMs(PrescribedWaits kind, const devsim::ExchangeLog& log) {
  switch (kind) {
    case PrescribedWaits::kNone: return 0;
    case PrescribedWaits::kFrequencyUpload: return FrequencyUploadWaits(ItemOperationsOf(log));
    case PrescribedWaits::kFrequencyDownload: return FrequencyDownloadWaits(ItemOperationsOf(log));
  }
  return 0;
}

double TransferFloorMs(PrescribedWaits kind, const devsim::ExchangeLog& log) {
  return devsim::LineFloorMs(log) + PrescribedWaitsMs(kind, log);
}

}  // namespace virdal::bench
