/*
 * Builds routines that pass their own name to RecordService and write no table themselves; they
 * capture the screen by reference, so it must outlive them.
 */
#include "transfer/download_routines.h"

#include "files/screen_state.h"
#include "files/tab_flags.h"
#include "linearizer/linearizer_profile.h"

namespace virdal {

DownloadRoutines PendingDownloadRoutines(ScreenState& screen) {
  DownloadRoutines routines;
  routines.GetLinearizerMode = [&screen] {
    screen.RecordService("GetLinearizerMode");
    return std::string();
  };
  routines.DownloadLinearizer = [&screen] {
    screen.RecordService("DownloadLinearizer");
    const int tab = LinearizerProfileOf(screen.id()).tab;
    // False only when the profile names a tab, 0 or above, whose flag is true.
    return tab < 0 || !TabFlagIsTrue(screen, tab);
  };
  routines.WriteLinearizerTable = [&screen] {
    screen.RecordService("WriteLinearizerTable");
    return false;
  };
  return routines;
}

}  // namespace virdal
