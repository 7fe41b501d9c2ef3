#pragma once

#include <string_view>

#include "common/protocol/screen_dialect.h"

namespace virdal {

class Application;
class MessageBoxHost;
class Runtime;
class SerialPort;

// Switches a screen's device between its modes by writing the mode item in the screen's dialect,
// with the screen's retries and waits. A failed switch shows its message; the caller decides what
// follows. Keeps AppGlobals::MonitorModeOwed and tells the application's device watch of it at
// each mode write: before a write that takes the device out of monitor mode goes out, once a
// monitor-mode write has been answered or has failed.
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
  // The I/O check mode of the universal-input device; its monitor starts whatever the outcome. The
  // device is owed monitor mode from then on, as after a programming-mode write.
  void EnterIoCheckMode();

 private:
  bool WriteMode(std::string_view value, int wait_ms, void (*failure_message)(MessageBoxHost&));
  void Owe(bool owed);

  Application& app_;
  ScreenId screen_;
  SerialLink& link_;
  AppGlobals& globals_;
  MessageBoxHost& messages_;
  ScreenDialect dialect_;
};

// What became of a monitor-mode write that an end of the program makes on a link of its own.
enum class ModeWrite { kWritten, kUnanswered, kPortNotOpened };

// The monitor-mode write of `screen`'s dialect with the screen's retries, over a link of its own on
// `port` (whatever exchange another link was in the middle of), the port opened again where it is
// closed; the link gone, the port is left with no event handler. A line that broke under the write
// closes the port; one that cannot be opened again then is out of reach. Shows nothing.
ModeWrite WriteMonitorModeAnew(Runtime& runtime, SerialPort& port, const DeviceItemNames& names, ScreenId screen);

}  // namespace virdal
