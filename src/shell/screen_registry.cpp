/*
 * Finds or creates the single instance of a screen from its id, and wires program start to those
 * lookups. Both lookups go through one switch from id to class. The save prompts and the start
 * hooks use the lookup that does not create, so asking about a screen never brings it into being.
 */
#include "shell/screen_registry.h"

#include <stdexcept>
#include <type_traits>

namespace virdal {

namespace {

// Calls `visit` with the screen class of an id (as std::type_identity), the one place that maps
// ids to classes.
template <class Visit>
decltype(auto) WithScreenClass(ScreenId id, Visit&& visit) {
  // The class travels as an empty tag, so choosing it constructs no screen. The branches must
  // agree on one return type, which is why the callers' lambdas spell theirs out.
  switch (id) {
    case ScreenId::QyConfig: return visit(std::type_identity<QyConfig>{});
    case ScreenId::UnivConfig: return visit(std::type_identity<UnivConfig>{});
    case ScreenId::QyConfig_V2: return visit(std::type_identity<QyConfig_V2>{});
    case ScreenId::QyConfig_V3: return visit(std::type_identity<QyConfig_V3>{});
    case ScreenId::g2QyConfig: return visit(std::type_identity<g2QyConfig>{});
    case ScreenId::g2UnivConfig: return visit(std::type_identity<g2UnivConfig>{});
    case ScreenId::g2QyConfig_V2: return visit(std::type_identity<g2QyConfig_V2>{});
    case ScreenId::g2QyConfig_V3: return visit(std::type_identity<g2QyConfig_V3>{});
    case ScreenId::g2QyConfig_V4: return visit(std::type_identity<g2QyConfig_V4>{});
    case ScreenId::g2QyConfig_V5: return visit(std::type_identity<g2QyConfig_V5>{});
    case ScreenId::g8QyConfig: return visit(std::type_identity<g8QyConfig>{});
  }
  throw std::logic_error("unknown screen id");
}

}  // namespace

// Stops at the first cancel, leaving later screens unasked. The loop skips `first` so that it is
// not prompted twice.
bool SavePromptsCancelled(Application& app, ConfigScreen* first) {
  if (first && first->DataModified && first->AskSaveChanges()) return true;
  for (const auto& screen : kScreens) {
    ConfigScreen* other = ExistingScreen(app, screen.id);
    if (other && other != first && other->Loaded() && other->DataModified && other->AskSaveChanges()) return true;
  }
  return false;
}

ConfigScreen& ScreenInstance(Application& app, ScreenId id) {
  return WithScreenClass(id, [&app](auto screen_class) -> ConfigScreen& {
    return app.forms().Instance<typename decltype(screen_class)::type>(app);
  });
}

ConfigScreen* ExistingScreen(Application& app, ScreenId id) {
  return WithScreenClass(id, [&app](auto screen_class) -> ConfigScreen* {
    return app.forms().Existing<typename decltype(screen_class)::type>();
  });
}

void StartProgram(Application& app) {
  app.forms().EndProgramWhenAllUnloaded = true;
  // The name is read anew at each call; it is empty while the QyConfig_V2 screen has not been
  // created. Both hooks hold `app` by reference, so it must outlive them.
  app.link().SlowPollingDefinitionName = [&app] {
    const ConfigScreen* frequency = ExistingScreen(app, ScreenId::QyConfig_V2);
    return frequency ? frequency->DefFileName : std::string();
  };
  // Negated: a cancelled prompt makes the hook return false.
  app.link().BeforeDeferredExit = [&app] { return !SavePromptsCancelled(app); };
  ScreenInstance(app, ScreenId::QyConfig).Show();
}

}  // namespace virdal
