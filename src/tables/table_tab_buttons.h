#pragma once

#include "files/screen_state.h"

namespace virdal {

// READ OUT and WRITE IN of the shared table tab: the active table (TransferTableOf) read from or
// written to the device, with `Table_ProgressBar` and the closing message. Each runs inside one
// device operation with `CommBusy` set, so a second click does nothing and a close asked for
// meanwhile follows the closing message (a failed WRITE IN drops it). The micro screen also
// disables the tab's four buttons for the run, and its WRITE IN runs in programming mode, ending in
// monitor mode.
// The table the tab holds, which READ OUT, WRITE IN and the table files take. After an UPLOAD that
// found neither a user table nor the linearization on, the tab holds none; once the user turns the
// linearization on, it holds the linearizer's, and becomes the active table.
ActiveTableKind TakeTableOfTab(ScreenState& screen);

void cmdReadOutTable_Click(ScreenState& screen);
void cmdWriteInTable_Click(ScreenState& screen);

// Wires the two buttons, behind the busy guard, on the screens with the shared table tab.
void WireTableTabButtons(ScreenState& screen);

}  // namespace virdal
