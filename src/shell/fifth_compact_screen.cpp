/*
 * Connects the input type rules to one screen, whose constructor gives the upload routines a
 * callback bound to that screen.
 */
#include "shell/fifth_compact_screen.h"

#include "items/fifth_input_type.h"

namespace virdal {

g2QyConfig_V5::g2QyConfig_V5(Application& app) : ConfigScreen(app, ScreenId::g2QyConfig_V5) {
  Upload.RS422_upload_check = [this] { RS422_upload_check(); };
}

void g2QyConfig_V5::check_input_type() { CheckInputType(*this); }

void g2QyConfig_V5::RS422_upload_check() { ApplyUploadedInputType(*this); }

}  // namespace virdal
