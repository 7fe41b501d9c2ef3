/*
 * Binds a screen's state to its application and reports output holds there.
 */
#include "files/screen_state.h"

#include "files/definition_profile.h"

namespace virdal {

ScreenState::ScreenState(Application& app, ScreenId id, Form& form)
    : Definition(DefinitionProfileOf(id)), CsvDialog(app.platform().files), app_(app), id_(id), form_(form) {}

void ScreenState::SetOutputHeld(bool held) {
  // Stored before the call, so OutputHeld() already answers with the new value during it.
  output_held_ = held;
  app_.DeviceStateChanged(id_);
}

}  // namespace virdal
