#pragma once

#include "transfer/download_routines.h"

namespace virdal {

class ScreenState;

// DOWNLOAD: the screen's values written into the device, each write proved by its echo.
//
// After the start question (Cancel: nothing is locked or sent) the screen is locked for one device
// operation: the communication test, the screen's device checks, CHECK (with the linearizer tab's
// state as it was before the lock), the item download, the screen's steps after the items, the
// completion message, the device back in monitor mode and the unlock. The first step that fails
// has shown its message and ends the run: the device back in monitor mode (unless the test found no
// device), the flags and bars cleared, the screen unlocked, nothing reporting success. What was
// written before stays written. A close requested meanwhile ends the program after a success's last
// step; after a failure the program stays open. On the screens that say so CHECK runs before the
// lock (its failure ends the write, nothing locked), and after a successful run the linearizer tab
// follows the linearization option.
void cmdDownload_Click(ScreenState& screen, const DownloadRoutines& routines);

// The item download: programming mode (refused: its message, the end of the write and the unlock,
// nothing more sent), model QLB's input-type spelling, the send list built and written by the
// screen's send loop, on the screens that say so the linearizer table (with the linearization on,
// also after a failed item), then monitor mode also after a failure. The bar ends at 100, or at 0
// after a failure. True when every slot was written and verified and the table, if any, written.
bool DownloadAllItems(ScreenState& screen, const DownloadRoutines& routines);

}  // namespace virdal
