#pragma once

#include <string>
#include <vector>

#include "devsim/exchange_log.h"

namespace virdal::bench {

// What the text-prompt dialect's commands do: "G" selects the group, "I" the item, "D" reads the
// selected item when it carries nothing and writes what it carries otherwise.
struct ItemOperation {
  std::string group;
  std::string item;
  std::string data;
  bool IsRead() const { return data.empty(); }
  bool operator==(const ItemOperation&) const = default;
};
std::vector<ItemOperation> ItemOperationsOf(const devsim::ExchangeLog& log);

// The waits the program must keep on top of the line, per scenario kind. Without them no correct
// program could finish sooner, so they belong to the floor.
enum class PrescribedWaits {
  kNone,
  // The frequency screen's UPLOAD: 500 ms after every row read and 500 ms after the last one.
  kFrequencyUpload,
  // Its DOWNLOAD: 500 ms after programming mode; per written slot 500 ms before the value, 500 ms
  // more after a unit-code write (slots in Hz, kHz, mHz) and 500 ms after the slot; 500 ms after
  // the items.
  kFrequencyDownload,
};

double PrescribedWaitsMs(PrescribedWaits kind, const devsim::ExchangeLog& log);

// The least time the logged exchanges can take: every exchange on the line (table fields and
// points included, each its own exchange) with the device's turnaround, plus the prescribed waits.
double TransferFloorMs(PrescribedWaits kind, const devsim::ExchangeLog& log);

}  // namespace virdal::bench
