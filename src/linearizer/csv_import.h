#pragma once

#include "files/screen_state.h"

namespace virdal {

// The import of a table point file (*.csv), OPEN *.csv: the pending cell edit abandoned where the
// screen edits its grid directly, the file asked for, then the table emptied (its value-image items
// too, where the screen keeps it there) and read by the screen's reader (CsvRule). A cancelled
// dialog changes nothing; a file that is missing or cannot be read shows MsgLinearizerFileNotFound
// and leaves the table. Lines past the table's last row are not read. The data stays unmodified.
void cmd_csvFileOpen_Click(ScreenState& screen);

// The screens that edit their grid directly (their import only empties the cells) drop a pending
// cell edit, and close the in-place box, before either file dialog; also when it is cancelled.
void AbandonPendingTableEdit(ScreenState& screen);

// The line reader's row of an open table point file: row 0 reads nothing and writes the grid's
// header row where the screen does; row k reads one line, X up to its first comma and Y up to the
// next (a line without a comma gives an empty Y), each trimmed of blanks, tabs and double quotes,
// into the value image and into row k of the grid (unless the screen refills the grid at the end).
void ReadLinearizerCsvRows(ScreenState& screen, int file_number, int row);

}  // namespace virdal
