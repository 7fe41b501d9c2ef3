#pragma once

#include "linearizer/linearizer_profile.h"

namespace virdal {

class ConfigScreen;

// Fits the tabs of a first-series screen to the chosen model: the linearizer tab (filled with the
// 16- or 100-point table, or disabled) and the one tab a definition switches on or off.
void SetupLinearizerTab(ConfigScreen& screen);
void EnableTabFromFlag(ConfigScreen& screen);
// NEW's start on the first-series screen: the linearizer tab off until a default option enables it.
void DisableLinearizerTab(ConfigScreen& screen);

// The micro screen's table tab (prepared by the model, then disabled until the item screen says
// otherwise) and its compensation tab with the controls the model uses.
void SetupMicroTableAndCompensationTabs(ConfigScreen& screen);

}  // namespace virdal
