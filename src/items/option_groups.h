#pragma once

#include <string_view>

#include "files/screen_state.h"
#include "items/item_profile.h"

namespace virdal {

// The option groups of the item lines: the button whose value is the stored one is chosen (which
// raises its click), a read-only row keeps only one button enabled, and some groups get fixed
// captions. Which group a row shows, and how, is the screen's option-group profile.

// Shows the option group of the row's section key; a key without a group does nothing.
void SetupOptionGroup(ScreenState& screen, int row);

// On a read-only row, buttons 0 to the row's highest button index are enabled exactly when their
// index is `chosen`; otherwise nothing changes.
void SelectOptionByValue(ScreenState& screen, int row, std::string_view buttons, int chosen);

// Buttons 0 and 1 of the group get the captions of that kind ("without" and "with", "lower limit"
// and "upper limit" in the caption font; "OFF" and "ON", "< 6V" and ">= 6V"), whatever the definition
// file says.
void SetOptionCaptions(ScreenState& screen, std::string_view buttons, OptionCaptions kind);

}  // namespace virdal
