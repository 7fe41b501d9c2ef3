#pragma once

#include "transfer/upload_routines.h"

namespace virdal {

class MessageBoxHost;
class ScreenState;

// UPLOAD: the chosen model's parameters read from the device into the screen.
//
// After the unsaved-changes question (Cancel ends the click there) the screen is locked for one
// device operation: the communication test, the model check of the screens that have one, the
// user's two confirmations, monitor mode and the item loop (with the families' conversions of what
// it reads), the user table of the screens that read one, then the screen's success steps (the
// item screen rebuilt, the families' own steps, the file fields emptied, the table reads, the
// completion message when every point was read, the unlock, the data marked modified, the tab
// rules). A close requested meanwhile is honoured after the last step, so that
// the save question sees the uploaded data.
//
// Every failure before the rebuild takes one end: the value image, the definition rows, the tabs
// and the item controls' visibility go back to what they were when the UPLOAD began, the screen is
// unlocked and UploadRunning is off (the universal screen then shows its refreshed rows again from
// the restored image and marks the data modified, as its success does). A table read that fails
// after the items were read is no such failure: it only leaves out the completion message.
void cmdUpload_Click(ScreenState& screen, const UploadRoutines& routines);

// The communication test (also the one of DOWNLOAD): the bar at 5, a closed port opened again,
// then one item read with the screen's routine and attempts. False, with CommTestFailed set, when
// the port cannot be opened (that message shown) or the read got no reply (the communication error
// shown); any reply passes, "ERROR" and "NEEDLESS" included.
bool CheckCommunication(ScreenState& screen);

// A model is chosen (else the select-model message) and the user confirms it and the start.
bool ConfirmSelectedModel(ScreenState& screen);

// The two questions: the model matches the device (Yes), the UPLOAD may start (OK).
bool ConfirmUpload(MessageBoxHost& messages);

}  // namespace virdal
