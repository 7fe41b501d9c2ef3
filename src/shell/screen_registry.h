#pragma once

#include "common/application.h"
#include "common/screen_id.h"
#include "shell/config_screen.h"
#include "shell/fifth_compact_screen.h"

namespace virdal {

// One class per configuration screen, so that each has its single instance in the form manager.
// Screens whose behaviour really differs get their own subclass; the rest are this template.
template <ScreenId Id>
class ScreenOf : public ConfigScreen {
 public:
  explicit ScreenOf(Application& app) : ConfigScreen(app, Id) {}
};

using QyConfig = ScreenOf<ScreenId::QyConfig>;
using UnivConfig = ScreenOf<ScreenId::UnivConfig>;
using QyConfig_V2 = ScreenOf<ScreenId::QyConfig_V2>;
using QyConfig_V3 = ScreenOf<ScreenId::QyConfig_V3>;
using g2QyConfig = ScreenOf<ScreenId::g2QyConfig>;
using g2UnivConfig = ScreenOf<ScreenId::g2UnivConfig>;
using g2QyConfig_V2 = ScreenOf<ScreenId::g2QyConfig_V2>;
using g2QyConfig_V3 = ScreenOf<ScreenId::g2QyConfig_V3>;
using g2QyConfig_V4 = ScreenOf<ScreenId::g2QyConfig_V4>;
using g8QyConfig = ScreenOf<ScreenId::g8QyConfig>;

// The screen's single instance, created (not loaded) on first use.
ConfigScreen& ScreenInstance(Application& app, ScreenId id);
// The instance if it was created; nullptr otherwise.
ConfigScreen* ExistingScreen(Application& app, ScreenId id);

// Offers to save on every loaded screen with unsaved changes, `first` before the others; true when
// the user cancelled at one of the prompts.
bool SavePromptsCancelled(Application& app, ConfigScreen* first = nullptr);

// Program start: wires the program-wide hooks, then creates, loads and shows the startup screen.
void StartProgram(Application& app);

}  // namespace virdal
