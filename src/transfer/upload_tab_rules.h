#pragma once

#include <span>

#include "transfer/upload_profile.h"

namespace virdal {

class ScreenState;

// Sets the tabs the screen's rules name for the current model, after the unlock gave the others
// back: a rule with an option group enables its tab exactly when the group's "OFF" button (0) is not
// chosen; a rule with values enables its tab when the uploaded value is one of them and otherwise
// leaves it as it is.
void ApplyUploadTabRules(ScreenState& screen, std::span<const UploadTabRule> rules);

}  // namespace virdal
