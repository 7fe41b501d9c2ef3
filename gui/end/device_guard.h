#pragma once

#include <optional>
#include <string>

#include "common/device_state_watch.h"
#include "gui/end/guard_messages.h"

namespace virdal {

class Application;
class QtSerialPort;

// The device's guard for every end the program cannot hear: SIGKILL, the OOM killer, a crash, a
// library that ends the process at once (GDK's on a lost Wayland compositor). A process of its own
// (guard_process.h), forked from the program before any toolkit starts, so that it needs nothing
// but the program's own code and stays with an installed program wherever it lies; it does not
// die with the program. This is the program's side: it keeps the guard told over a pipe, which is
// closed on exec (no program the program starts holds it open), of the port the device is on (its
// device file, line settings and lock file, as each opening of the port finds them), of the
// dialect the monitor-mode write goes in, and of every change of what the device may be left
// holding (DeviceStateWatch: a mode other than monitor mode written, an output held); at the
// program's own end it says that nothing is left to the guard. The program's writes never wait on
// the guard, and a guard gone (killed) changes nothing in how the program runs and ends.
class DeviceGuard : public DeviceStateWatch {
 public:
  DeviceGuard() = default;
  ~DeviceGuard() override;
  DeviceGuard(const DeviceGuard&) = delete;
  DeviceGuard& operator=(const DeviceGuard&) = delete;

  // Forks the guard. In the guard's process it does not return: the guard ends there. Where the
  // system gives no guard (no pidfd, no process), the program runs without one.
  void Start();

  // Keeps the guard told of `app`'s device, on `port`, from now on; both go before the guard.
  void Watch(Application& app, QtSerialPort& port);

  void DeviceStateChanged(ScreenId screen) override;

  // The device as the guard was last told of it (kept without a guard's process too).
  const GuardedDevice& Told() const { return device_; }

  // The program has said its last word on the device (it is back in monitor mode, or the user has
  // been told what it may still hold): nothing is left to the guard, which ends.
  void Release();

 private:
  void PortOpened();
  void TakePort();
  void Tell(const GuardMessage& message);
  void Close();

  Application* app_ = nullptr;
  QtSerialPort* port_ = nullptr;
  GuardedDevice device_;
  std::optional<GuardedDevice> sent_;
  // The pipe's writing end; -1 without a guard.
  int told_ = -1;
  // What the pipe had no room for yet.
  std::string unsent_;
};

}  // namespace virdal
