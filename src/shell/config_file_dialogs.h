#pragma once

#include "common/screen_id.h"
#include "platform/file_dialog.h"

namespace virdal {

class ConfigScreen;

// The file dialogs of the configuration files and the folder and file-name fields of the File tab.
// Every screen but one uses the dialog of the application, whose properties (folder, filter, file
// name ...) carry over from one use to the next, whichever screen made it.

// True for the screen that has a file dialog of its own.
bool HasOwnConfigDialog(ScreenId screen);
// The dialog that the screen's SAVE and OPEN use.
CommonDialog& ConfigDialog(ConfigScreen& screen);

// The save dialog: true when a file was chosen, which ConfigFilePath and ConfigFileTitle then
// name. It starts in the folder of the path field (on the screens that preset it) and offers
// configuration files; replacing an existing file is confirmed in the dialog.
bool ShowSaveConfigDialog(ConfigScreen& screen);

// The open dialog: true when a name was chosen (the file need not exist), which ConfigFilePath and
// ConfigFileTitle then name. It starts in the folder of the path field with the configuration
// files' filter chosen.
bool ShowOpenConfigDialog(ConfigScreen& screen);

// Shows the folder and name of ConfigFilePath in the path fields and makes the folder the screen's
// DataFolder. A file in the root folder gives an empty folder.
void ShowFilePathInFields(ConfigScreen& screen);

// Rebuilds ConfigFilePath from the path fields and tells whether the folder holds a file of exactly
// that name, upper and lower case distinct.
bool CheckConfigFileExists(ConfigScreen& screen);

}  // namespace virdal
