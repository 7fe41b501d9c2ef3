#pragma once

#include <string_view>

namespace virdal {

class ScreenState;

// A value the device took during a live adjustment (a fine zero or span step, an output trim, a
// threshold, a captured zero or span point) becomes the screen's value of the item, so that SAVE
// stores it and DOWNLOAD does not write back the value of the last UPLOAD: the device's answer (a
// read's, or a write's echo, with or without the read's reply prefix) is stored in the value image
// as UPLOAD stores a reply to the item's read ("" for no answer: the
// device's value is then unknown, and DOWNLOAD leaves it alone), the boxes of the item's shown rows
// show it, and a changed value marks the screen modified. An item no definition row names is not
// the screen's: nothing happens.
void KeepAdjustedValue(ScreenState& screen, std::string_view group, std::string_view item, std::string_view reply);

}  // namespace virdal
