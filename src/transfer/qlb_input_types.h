#pragma once

namespace virdal {

class ScreenState;

// Model QLB names its input types in one of two spellings, by the ROM version its device reports:
// after UPLOAD the display texts of rows 0 to 16 of its "$I10" table take the spelling of the
// uploaded version (group 00 item 99), until the definition file is read again. Other models are
// left alone.
void RenameQlbInputTypes(ScreenState& screen);

}  // namespace virdal
