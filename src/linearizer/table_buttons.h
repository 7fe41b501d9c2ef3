#pragma once

#include "files/screen_state.h"

namespace virdal {

// READ OUT and WRITE IN of the screens whose grid travels value by value (TableButtonsRule): value
// n = 1, 2 ... is X(1), Y(1) ... in grid row (n + 1) / 2, one device item each. Both close the cell
// editor first, lock the four table buttons (READ OUT, WRITE IN, the CSV open and save) while they
// run and drive the screen's table progress bar from 5 to 100 and back to 0. While they run,
// CommBusy is set, and DownloadRunning while writing; at their end both flags are as they found
// them, so that UPLOAD and DOWNLOAD, which run them inside their own operation, stay busy.

// Empties the grid and the table's value-image items, then reads every value into its cell as
// "0.00" and into its item. A value without an answer, or refused ("ERROR"), ends the read with
// MsgTableReadFailed: the values read so far stay, the rest stay empty. "NEEDLESS" (no such item,
// so no table) leaves the cell empty and the read goes on. True when every value was answered.
bool ReadOutLinearizerTable(ScreenState& screen);

// Programming mode (a failure shows its message and changes nothing else), the table check (a bad
// grid: MsgInvalidData, nothing written), then every value as its shortest plain decimal text; a
// refused or unanswered write shows MsgTableWriteFailed and sends no more. From programming mode
// on, every way out returns the device to monitor mode. True when every value was written.
bool WriteInLinearizerTable(ScreenState& screen);

// READ OUT as UPLOAD's step after the items. The model uses its table unless the linearization is
// off, so only then does a failed read (its message shown) fail the step; with it off the UPLOAD
// completes.
bool ReadOutLinearizerTableAfterUpload(ScreenState& screen);

// The buttons' user clicks, on the screens whose profile has them (these value-by-value runs, or
// the point table's button runs): each runs in its own device operation, and does nothing while
// another one runs.
void WireLinearizerTableButtons(ScreenState& screen);

}  // namespace virdal
