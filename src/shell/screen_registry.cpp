#include "shell/screen_registry.h"

namespace virdal {

namespace {

template <ScreenId Id>
ConfigScreen& Instance(Application& app) {
  return app.forms().Instance<ScreenOf<Id>>(app);
}

template <ScreenId Id>
ConfigScreen* Existing(Application& app) {
  return app.forms().Existing<ScreenOf<Id>>();
}

}  // namespace

bool SavePromptsCancelled(Application& app, ConfigScreen* first) {
  if (first && first->DataModified && first->AskSaveChanges()) return true;
  for (const auto& screen : kScreens) {
    ConfigScreen* other = ExistingScreen(app, screen.id);
    if (other && other != first && other->Loaded() && other->DataModified && other->AskSaveChanges()) return true;
  }
  return false;
}

ConfigScreen& ScreenInstance(Application& app, ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: return Instance<ScreenId::QyConfig>(app);
    case ScreenId::UnivConfig: return Instance<ScreenId::UnivConfig>(app);
    case ScreenId::QyConfig_V2: return Instance<ScreenId::QyConfig_V2>(app);
    case ScreenId::QyConfig_V3: return Instance<ScreenId::QyConfig_V3>(app);
    case ScreenId::g2QyConfig: return Instance<ScreenId::g2QyConfig>(app);
    case ScreenId::g2UnivConfig: return Instance<ScreenId::g2UnivConfig>(app);
    case ScreenId::g2QyConfig_V2: return Instance<ScreenId::g2QyConfig_V2>(app);
    case ScreenId::g2QyConfig_V3: return Instance<ScreenId::g2QyConfig_V3>(app);
    case ScreenId::g2QyConfig_V4: return Instance<ScreenId::g2QyConfig_V4>(app);
    case ScreenId::g2QyConfig_V5: return Instance<ScreenId::g2QyConfig_V5>(app);
    case ScreenId::g8QyConfig: return Instance<ScreenId::g8QyConfig>(app);
  }
  return Instance<ScreenId::QyConfig>(app);
}

ConfigScreen* ExistingScreen(Application& app, ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: return Existing<ScreenId::QyConfig>(app);
    case ScreenId::UnivConfig: return Existing<ScreenId::UnivConfig>(app);
    case ScreenId::QyConfig_V2: return Existing<ScreenId::QyConfig_V2>(app);
    case ScreenId::QyConfig_V3: return Existing<ScreenId::QyConfig_V3>(app);
    case ScreenId::g2QyConfig: return Existing<ScreenId::g2QyConfig>(app);
    case ScreenId::g2UnivConfig: return Existing<ScreenId::g2UnivConfig>(app);
    case ScreenId::g2QyConfig_V2: return Existing<ScreenId::g2QyConfig_V2>(app);
    case ScreenId::g2QyConfig_V3: return Existing<ScreenId::g2QyConfig_V3>(app);
    case ScreenId::g2QyConfig_V4: return Existing<ScreenId::g2QyConfig_V4>(app);
    case ScreenId::g2QyConfig_V5: return Existing<ScreenId::g2QyConfig_V5>(app);
    case ScreenId::g8QyConfig: return Existing<ScreenId::g8QyConfig>(app);
  }
  return nullptr;
}

void StartProgram(Application& app) {
  app.forms().EndProgramWhenAllUnloaded = true;
  app.link().SlowPollingDefinitionName = [&app] {
    const ConfigScreen* frequency = ExistingScreen(app, ScreenId::QyConfig_V2);
    return frequency ? frequency->DefFileName : std::string();
  };
  app.link().BeforeDeferredExit = [&app] { return !SavePromptsCancelled(app); };
  ScreenInstance(app, ScreenId::QyConfig).Show();
}

}  // namespace virdal
