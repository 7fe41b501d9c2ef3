/*
 * Tells a loop whether its port has closed and, if so, shows the communication error first.
 */
#include "monitor/lost_port.h"

#include "common/application.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"

namespace virdal {

bool LoopLostItsPort(ScreenState& screen) {
  Application& app = screen.app();
  if (app.port().PortOpen()) return false;
  MsgCommError(app.messages());
  return true;
}

}  // namespace virdal
