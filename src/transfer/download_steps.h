#pragma once

#include "transfer/download_profile.h"
#include "transfer/download_routines.h"

namespace virdal {

class ScreenState;

// The screen's own steps of DOWNLOAD around CHECK and the items (DownloadProfile). Each returns
// false, after its message or the failing routine's, when the DOWNLOAD must stop.

bool RunDownloadCheck(ScreenState& screen, DownloadCheck check, const DownloadRoutines& routines);
bool RunStepAfterItems(ScreenState& screen, DownloadStep step, const DownloadRoutines& routines);

// Whether the table of the table tab is one the device uses, so that the table goes with the items
// and is checked before the first write. The micro screen: on the temperature models the chosen
// input type is the user table, by its number, the text of item 10 before its first blank (CHECK
// has just written that number there, alone); on the others item 25 is "1". The universal input:
// the linearizer with item 25 "ON", a user table with its type ("User's TC", "User's RTD") in item
// 10; an input type chosen with the linearization off leaves no table to write.
bool UserTableInputChosen(const ScreenState& screen);

}  // namespace virdal
