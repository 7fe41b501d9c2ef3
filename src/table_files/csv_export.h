#pragma once

#include "files/atomic_file.h"
#include "files/screen_state.h"

namespace virdal {

// The export of a table point file (*.csv), SAVE *.csv: the pending cell edit abandoned where the
// screen edits its grid directly, the file asked for in the shared save dialog, then the screen's
// lines (CsvExport) written in CP932, each ended by CR LF, fields unquoted. A name chosen with a
// control character is refused (AcceptSaveFileName). The file is replaced as a whole or not at all:
// a failed write shows the system's text of the error and keeps the old file.
// The data stays unmodified. `write` lets a test make the write fail part-way.
void cmd_csvFileSave_Click(ScreenState& screen, const ChunkWriter& write = WriteAllBytes);

}  // namespace virdal
