#pragma once

#include <string_view>

namespace virdal {

class ScreenState;

// Model QLB names its input types in one of two spellings, by the ROM version of its device: the
// devices that report "SYSVER   1.00" (group 00 item 99) use the second, all others the first. A
// spelling replaces the display texts of rows 0 to 16 of the model's "$I10" table until the
// definition file is read again; the device codes stay. Other models are left alone.

// After UPLOAD: the spelling of the uploaded ROM version.
void RenameQlbInputTypes(ScreenState& screen);

// Before DOWNLOAD lists its items: the ROM version read from the device (a failed read counts as
// another version) chooses the spelling. The stored input type (group 1 item 10) takes its name in
// that spelling: found by its position in the "$I10" table or in the second spelling, the table
// first when the device uses the second spelling, else the second spelling first; a type found in
// neither stays as it is. Then the table takes the spelling and the input type's list box is filled
// again.
void ApplyRomInputTypeNames(ScreenState& screen);

// Whether the item is the stored input type of model QLB and the name one of its types in either
// spelling: OPEN keeps the spelling a file holds while the list shows the other one, and DOWNLOAD
// gives it the device's spelling. False on other models and other items.
bool IsQlbInputTypeName(const ScreenState& screen, int group, int item, std::string_view name);

}  // namespace virdal
