#pragma once

#include <string>

#include "files/screen_state.h"

namespace virdal {

// The file dialogs of the table point files (*.csv). A cancel, or any failure of the dialog, is no
// file chosen; neither routine shows a message.

// The screen's own open dialog: the folder of `txtDirName` when it holds one (not on the screen
// whose open dialog keeps its own folder), the read-only box hidden, the CSV filter. The chosen
// path, or "" when none was chosen; the dialog keeps the last chosen name for the next use.
std::string AskCsvOpenPath(ScreenState& screen);

// The application's shared dialog, which the configuration-file dialogs use too: the folder of
// `txtDirName` when it holds one, the overwrite question, the CSV filter and no proposed name (the
// name left by another use, a configuration file among them, would be overwritten with CSV lines).
// Its other properties stay as the last use left them. On a choice, CsvSavePath takes the path.
bool AskCsvSavePath(ScreenState& screen);

}  // namespace virdal
