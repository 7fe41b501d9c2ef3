#pragma once

#include <string_view>

#include "common/protocol/screen_dialect.h"

namespace virdal {

class Application;
class MessageBoxHost;

// Switches a screen's device between its modes by writing the mode item in the screen's dialect,
// with the screen's retries and waits. A failed switch shows its message; the caller decides what
// follows.
class ModeWriter {
 public:
  ModeWriter(Application& app, ScreenId screen);

  // True when the device took the programming mode.
  bool EnterProgrammingMode();
  // True when the device took the monitor mode.
  bool EnterMonitorMode();
  // The monitor-mode write that ends a failed transfer: replies still on their way from the failed
  // exchanges are dropped first, so that none of them answers the mode write.
  bool EnterMonitorModeAfterFailure();
  // The I/O check mode of the universal-input device; its monitor starts whatever the outcome.
  void EnterIoCheckMode();

 private:
  bool WriteMode(std::string_view value, int wait_ms, void (*failure_message)(MessageBoxHost&));

  SerialLink& link_;
  AppGlobals& globals_;
  MessageBoxHost& messages_;
  ScreenDialect dialect_;
};

}  // namespace virdal
