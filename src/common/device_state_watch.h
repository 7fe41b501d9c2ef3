#pragma once

#include "common/screen_id.h"

namespace virdal {

// Hears whenever what the device may be left holding changes: a mode other than monitor mode
// written, or monitor mode written back (AppGlobals::MonitorModeOwed); an output held or released
// by the output simulation (ScreenState::OutputHeld). Told after the change and before anything
// more goes to the device, so that whoever keeps watch outside the process knows at every step
// what the device would be left in, should the process end there. The front end keeps its guard
// told through it.
class DeviceStateWatch {
 public:
  virtual ~DeviceStateWatch() = default;

  // The device of `screen`, the screen that speaks to it, may hold something else now.
  virtual void DeviceStateChanged(ScreenId screen) = 0;
};

}  // namespace virdal
