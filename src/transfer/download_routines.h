#pragma once

#include <functional>
#include <string>

namespace virdal {

class ScreenState;

// The routines of other parts that DOWNLOAD runs after the items. The shell gives the ones built;
// until the linearizer's writes are built, PendingDownloadRoutines stands in and never claims a
// write it has not done.
struct DownloadRoutines {
  // The input type's linearizer mode ("N" none, "L", "T", "R").
  std::function<std::string()> GetLinearizerMode;
  // The linearizer table written to the device; false stops the DOWNLOAD (its own message shown).
  std::function<bool()> DownloadLinearizer;
};

// The stand-ins, over the screen (which must outlive them). Each records its call in the screen's
// ServiceCalls. The linearizer write reports the table as not written where the model has one (the
// flag of its linearizer tab, saved when the screen was locked, is "True"), and as done where it has
// none; the linearizer mode is unknown ("").
DownloadRoutines PendingDownloadRoutines(ScreenState& screen);

}  // namespace virdal
