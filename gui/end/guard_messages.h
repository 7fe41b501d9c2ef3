#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/protocol/device_item_names.h"
#include "common/screen_id.h"

namespace virdal {

// What the program tells its device guard (device_guard.h) over their pipe, and what the guard
// makes of it: the device as a whole, whenever anything of it changes, and at the program's end
// the word that nothing is left to the guard.

// The device as the guard knows it.
struct GuardedDevice {
  // The port's device file, its line settings ("9600,n,8,1") and its lock file ("": none serves).
  std::string port;
  std::string settings;
  std::string lock_file;
  // The dialect of the monitor-mode write: the screen that speaks to the device, and the item
  // names its prompt dialect accepts.
  ScreenId screen = kScreens[0].id;
  DeviceItemNames item_names{};
  // The model, as the lines of the end name it.
  std::string model;
  // A mode other than monitor mode was written and monitor mode not written back since; an output
  // held, which the device may still hold until then.
  bool monitor_mode_owed = false;
  bool output_held = false;

  bool operator==(const GuardedDevice&) const = default;
};

// Whether the device may be left out of monitor mode.
inline bool LeftOutOfMonitorMode(const GuardedDevice& device) { return device.monitor_mode_owed || device.output_held; }

// A message: the device as it is now, or, without one, the word that nothing is left to the guard
// (the device is safe, or its user has been told what it may still hold).
struct GuardMessage {
  std::optional<GuardedDevice> device;
};

std::string EncodeGuardMessage(const GuardMessage& message);

// Reads the messages out of the bytes as they come, in pieces of any size. A message that does not
// read stops the reading: the stream is out of step from there on, and what follows is dropped.
class GuardMessageReader {
 public:
  std::vector<GuardMessage> Feed(std::string_view bytes);

 private:
  std::string pending_;
  bool out_of_step_ = false;
};

// What the guard does once the program has gone.
enum class GuardAction {
  // The program released it, or never told it of a port.
  kNothing,
  // The device is safe: the lock the program may have left goes.
  kRemoveLeftLock,
  // The device may be out of monitor mode: it is put back there (which also releases a held output),
  // the lock the program left going first.
  kPutBack,
};

// What the guard has been told so far.
class GuardState {
 public:
  // The word that nothing is left stands: later messages change nothing.
  void Take(const GuardMessage& message);
  bool Released() const { return released_; }
  const std::optional<GuardedDevice>& device() const { return device_; }
  GuardAction ActionAfterTheEnd() const;

 private:
  std::optional<GuardedDevice> device_;
  bool released_ = false;
};

}  // namespace virdal
