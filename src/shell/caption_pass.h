#pragma once

#include "common/screen_id.h"

namespace virdal {

class Form;

// The run-time caption pass of a screen: puts the Japanese catalogue texts (and the font they are
// shown in) on the tabs, labels, frames and buttons in place of the design captions.
void SetScreenCaptions(Form& screen, ScreenId id);

// The unit labels of the frequency screen are shown in Arial.
void SetUnitLabelFont(Form& screen);

}  // namespace virdal
