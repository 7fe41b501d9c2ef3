#pragma once

#include <string_view>

#include "files/screen_state.h"
#include "items/item_profile.h"

namespace virdal {

// The clicks of the item lines' option groups. A button stores its value text (column 1 of its row
// of the group's section, or field 1 of its "$I11" body line) into the group's item; what else a
// group's click does is the screen's option-group profile. No click marks the data modified: the
// user's choices do that through their listeners (the shell's unsaved-changes rule), so a choice
// the program makes is no edit.

// Connects every button of the screen's option groups (and of their other groups) to Option_Click.
void WireOptionEvents(ScreenState& screen);

// Button `index` of `buttons` (the group's own buttons, or its other group) was chosen.
void Option_Click(ScreenState& screen, const OptionGroupProfile& group, std::string_view buttons, int index);

// Stores the value text of button `index` into the group's item.
void StoreOptionValue(ScreenState& screen, const OptionGroupProfile& group, int index);

}  // namespace virdal
