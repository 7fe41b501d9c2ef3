#pragma once

#include <span>
#include <string_view>

#include "transfer/upload_profile.h"

namespace virdal {

class ScreenState;

// Whether the model's screen shows the option group: its "OFF" button (0) and every frame around it
// are visible. A model without the option has no table behind the tab the option decides.
bool OptionGroupShown(const ScreenState& screen, std::string_view option_group);

// Sets the tabs the screen's rules name for the current model, after the unlock gave the others
// back: a rule with an option group enables its tab exactly when the group's "OFF" button (0) is not
// chosen and the model has a linearizer table (a rule for every model, only on a model that shows
// the group); a rule with values enables its tab when the uploaded value is one of them and
// otherwise leaves it as it is.
void ApplyUploadTabRules(ScreenState& screen, std::span<const UploadTabRule> rules);

}  // namespace virdal
