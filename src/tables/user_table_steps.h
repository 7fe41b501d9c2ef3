#pragma once

#include "files/screen_state.h"

namespace virdal {

// The table steps of UPLOAD and DOWNLOAD on the screens that share the table tab among the
// linearizer and a user thermocouple or RTD table: the active table travels with the items, its
// progress on `LnrProgressBar`. Each step returns whether it succeeded; with no active table it
// succeeds without an exchange. Busy flags, buttons and the completion message stay the engine's.

// Runs after the items have been read, before the item screen is rebuilt. The universal compact
// screen first lays the tab out for the table the uploaded input type (item 10) and linearization
// (item 25) name, clearing its points, and tells a failed read with MsgTableReadFailed; the micro
// screen reads the table active at the call, with its handshake, and leaves the failure to the
// engine's message (a failed handshake has shown its own).
bool UploadUserTable(ScreenState& screen);

// Runs after the items have been written: the active table validated and written with the
// sequence's messages, no device mode of its own.
bool DownloadUserTable(ScreenState& screen);

// What DOWNLOAD checks before its first write: the active table would pass the blank-field test
// and the check its write starts with (their messages shown when not). True with no active table.
bool UserTableReadyToDownload(ScreenState& screen);

}  // namespace virdal
