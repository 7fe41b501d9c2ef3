#pragma once

#include "files/atomic_file.h"
#include "files/config_file_context.h"

namespace virdal {

class Application;

// Saves the screen's configuration into the file chosen in the save dialog, every line ended by
// CR LF: "$DefFile" and the definition name (the screen's one fixed definition where it has one),
// the screen's data section with its table section, "$Memo" with the author and memo records,
// "$End"; fields stand between double quotes unchanged. Where the screen recomposes items from its
// controls, the image takes the recomposed values first and keeps them. False when nothing was
// written: the dialog was cancelled, it gave no path, the name chosen holds a control character
// (AcceptSaveFileName), a text holds what its record cannot carry (a comma in a value; a line break
// outside the memo; a memo line that is a section's key; blanks, tabs or double quotes at the ends
// of the author or a memo line, tabs or double quotes at the ends of a value, which the reader trims
// off; a character that CP932 lacks or gives back as another, FirstCharacterCp932Changes), which is
// named and leaves every file as it was, or the file could not be written (a read-only or protected file included),
// which is reported with the reason and leaves the file as it was; DataModified then stays set.
// After a save the path fields show the file, the completion message is shown and DataModified is
// cleared.
bool WriteConfigFile(Application& app, const ConfigFileContext& screen, const ChunkWriter& write = WriteAllBytes);

}  // namespace virdal
