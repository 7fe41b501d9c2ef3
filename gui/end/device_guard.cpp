#include "gui/end/device_guard.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "common/application.h"
#include "gui/end/device_rescue.h"
#include "gui/end/guard_process.h"
#include "gui/platform/qt_serial_port.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal {

namespace {

// A program started with its input, output or error output closed would get the guard's descriptors
// in their places, where the guard's process puts the null device and the program writes its lines.
int AboveTheStandardOnes(int descriptor) {
  if (descriptor < 0 || descriptor > STDERR_FILENO) return descriptor;
  const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(descriptor);
  return moved;
}

}  // namespace

DeviceGuard::~DeviceGuard() { Close(); }

void DeviceGuard::Start() {
  if (told_ >= 0) return;
  const pid_t program = ::getpid();
  const int program_end = AboveTheStandardOnes(static_cast<int>(::syscall(SYS_pidfd_open, program, 0)));
  if (program_end < 0) return;
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    ::close(program_end);
    return;
  }
  for (int& end : ends) end = AboveTheStandardOnes(end);
  if (ends[0] < 0 || ends[1] < 0) {
    for (int end : {ends[0], ends[1], program_end})
      if (end >= 0) ::close(end);
    return;
  }
  const pid_t guard = ::fork();
  if (guard == 0) {
    ::close(ends[1]);
    RunDeviceGuard(ends[0], program_end, program);
  }
  ::close(ends[0]);
  ::close(program_end);
  if (guard < 0) {
    ::close(ends[1]);
    return;
  }
  told_ = ends[1];
  ::fcntl(told_, F_SETFL, O_NONBLOCK);
}

void DeviceGuard::Watch(Application& app, QtSerialPort& port) {
  app_ = &app;
  port_ = &port;
  app.WatchDeviceState(this);
  port.Opened = [this] { PortOpened(); };
  if (port.PortOpen()) PortOpened();
}

void DeviceGuard::PortOpened() {
  TakePort();
  Tell({device_});
}

// As the port was opened last; its settings as they are now.
void DeviceGuard::TakePort() {
  device_.port = port_->DeviceFile();
  device_.settings = port_->Settings();
  device_.lock_file = port_->LockFile();
}

void DeviceGuard::DeviceStateChanged(ScreenId screen) {
  TakePort();
  const ConfigScreen* shown = ExistingScreen(*app_, screen);
  device_.screen = screen;
  device_.item_names = app_->device_item_names();
  if (shown) device_.model = ModelName(*shown);
  device_.monitor_mode_owed = app_->globals().MonitorModeOwed;
  // Only monitor mode written back releases an output the device held.
  device_.output_held = (shown && shown->OutputHeld()) || (device_.output_held && device_.monitor_mode_owed);
  Tell({device_});
}

void DeviceGuard::Release() {
  Tell({});
  Close();
}

// Never waits on the guard: what the pipe has no room for goes with the next message.
void DeviceGuard::Tell(const GuardMessage& message) {
  if (message.device) {
    if (sent_ == message.device) return;
    sent_ = message.device;
  }
  if (told_ < 0) return;
  unsent_ += EncodeGuardMessage(message);
  while (!unsent_.empty()) {
    const ssize_t wrote = ::write(told_, unsent_.data(), unsent_.size());
    if (wrote > 0) {
      unsent_.erase(0, static_cast<std::size_t>(wrote));
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && errno == EAGAIN) return;
    // The guard has gone.
    Close();
    return;
  }
}

void DeviceGuard::Close() {
  if (told_ >= 0) ::close(told_);
  told_ = -1;
  unsent_.clear();
}

}  // namespace virdal
