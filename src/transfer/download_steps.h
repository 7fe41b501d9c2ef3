#pragma once

#include "transfer/download_profile.h"
#include "transfer/download_routines.h"

namespace virdal {

class ScreenState;

// The screen's own steps of DOWNLOAD around CHECK and the items (DownloadProfile). Each returns
// false, after its message or the failing routine's, when the DOWNLOAD must stop.

bool RunDownloadCheck(ScreenState& screen, DownloadCheck check, const DownloadRoutines& routines);
bool RunStepAfterItems(ScreenState& screen, DownloadStep step, const DownloadRoutines& routines);

// Whether the micro screen's chosen input type is its user table, so that the table goes with the
// items: on the temperature models by the input type's number, the text of item 10 before its first
// blank (CHECK has just written that number there, alone); on the others by item 25 being "1".
bool UserTableInputChosen(const ScreenState& screen);

}  // namespace virdal
