#pragma once

#include "files/screen_state.h"

namespace virdal {

// The import of a table point file (*.csv), OPEN *.csv: the pending cell edit abandoned where the
// screen edits its grid directly, the file asked for, read whole (UTF-8 with or without its
// byte-order mark, else CP932) by the screen's rule (CsvRule, csv_file.h), and only then the table
// emptied (its value-image items too, where the screen keeps it there) and filled. A cancelled
// dialog changes nothing; a file that is missing or cannot be read shows MsgLinearizerFileNotFound,
// and one with a line the screen cannot take shows MsgTableFileLineUnreadable naming it; both leave
// the table as it was. Lines past the table's last row are not read, and MsgTableFileRowsBeyondTable
// says so once. The data stays unmodified.
void cmd_csvFileOpen_Click(ScreenState& screen);

// The screens that edit their grid directly (their import only empties the cells) drop a pending
// cell edit, and close the in-place box, before either file dialog; also when it is cancelled.
void AbandonUnstoredTableEdit(ScreenState& screen);

}  // namespace virdal
