#pragma once

#include "common/application.h"
#include "shell/config_screen.h"

namespace virdal {

// The fifth compact generation's screen: its input type switches controls on and off
// (fifth_input_type.h), which the item-07 list rule and the end of a successful UPLOAD apply.
class g2QyConfig_V5 : public ConfigScreen {
 public:
  explicit g2QyConfig_V5(Application& app);

  // The rules of the shown input type: lists refilled, controls in use or switched off.
  void check_input_type();
  // The last step of a successful UPLOAD: the fifth input type's settings where it was read.
  void RS422_upload_check();
};

}  // namespace virdal
