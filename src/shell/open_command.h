#pragma once

namespace virdal {

class ConfigScreen;

// OPEN on a screen: after the unsaved-changes prompt the user chooses a configuration file in the
// open dialog; the file is read into the screen, its model is selected in the model list, and the
// item screen, the author and memo boxes and the screen's after-open steps show what was read. The
// modified flag ends cleared (set on the one screen whose opened values count as unsaved).
//
// What was read survives the model selection: the steps of the selection that would put blanks or
// defaults in place of the configuration are skipped, and the table section goes into its grid and
// fields only after the grids are laid out. When the file's model belongs to another screen's
// family, that screen is shown with the model, as by a choice in the list, and then opens the file
// itself, so that the screen the user sees shows the file.
//
// A file that names a model no screen opens (the model list lacks its definition, and it is no
// screen's fixed definition) is not read: its model is named in a message, and the screen, its
// model, configuration, tables and path fields stay as they were. The fixed definition's files
// open on their screen from any other, as a listed model's files open on their family's screen.
//
// When the prompt's answer No has emptied the value image and the user then gives up (dialog
// cancelled, file missing or refused), the item screen is rebuilt from the emptied image.
void OpenConfigFile(ConfigScreen& screen);

}  // namespace virdal
