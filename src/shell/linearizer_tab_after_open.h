#pragma once

namespace virdal {

class ConfigScreen;

// Brings the linearizer tab into line with a configuration just opened: by the model's tab flag,
// its definition name and the opened values, the grid is filled from the value image (the 16- or
// 100-point table) and the tab is enabled, disabled or left as it was. Screens without a rule of
// their own change nothing.
void SetLinearizerTabAfterOpen(ConfigScreen& screen);

}  // namespace virdal
