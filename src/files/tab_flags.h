#pragma once

namespace virdal {

class ScreenState;

// The model's tab flags ("$SSTab", one per tab) read the two ways the screens read them.

// True when the flag of the tab is exactly "True".
bool TabFlagIsTrue(const ScreenState& screen, int tab);

// The flag of the tab becomes "True" or "False", until the definition file is read again.
void SetTabFlag(ScreenState& screen, int tab, bool set);

// A tab enabled exactly when the model's flag for it is "True".
void EnableTabByFlag(ScreenState& screen, int tab);

// Every tab the model has a flag for enabled unless its flag is exactly "False" (an empty flag or
// any other text enables it): the item build's and the transfers' way of giving the tabs back.
void ApplyTabFlags(ScreenState& screen);

}  // namespace virdal
