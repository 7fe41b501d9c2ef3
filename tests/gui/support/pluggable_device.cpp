/*
 * Serves a simulated device from the test's event loop behind a symbolic link to a
 * pseudo-terminal. Plug makes the terminal and the link and ties a notifier to Hear, which cuts
 * what it reads into commands, records them and writes back the device's replies. Unplug undoes
 * this but keeps the device and the transcript.
 */
#include "support/pluggable_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace virdal::test_support {

namespace pluggable_device {

devsim::ServedModel ShippedModel(const std::string& def_file) {
  const auto model = devsim::ChooseServedModel(VIRDAL_BUILD_DIR, "", def_file);
  if (!model) throw std::runtime_error("the installed model list has no model " + def_file);
  return *model;
}

}  // namespace pluggable_device

PluggableDevice::PluggableDevice(const std::string& def_file, std::string path)
    : path_(std::move(path)), served_(pluggable_device::ShippedModel(def_file), VIRDAL_BUILD_DIR) {
  Plug();
}

PluggableDevice::~PluggableDevice() { Unplug(); }

void PluggableDevice::Plug() {
  if (terminal_) return;
  terminal_ = std::make_unique<PseudoTerminal>();
  held_terminal_ = ::open(terminal_->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Half a command left from the last terminal must not run into the first one of the new.
  framer_ = {};
  // Throws when the path already exists, hence Unplug removes the link.
  std::filesystem::create_symlink(terminal_->path(), path_);
  heard_ = std::make_unique<QSocketNotifier>(terminal_->controller(), QSocketNotifier::Read);
  QObject::connect(heard_.get(), &QSocketNotifier::activated, [this] { Hear(); });
}

void PluggableDevice::Unplug() {
  if (!terminal_) return;
  heard_->setEnabled(false);
  retired_.push_back(std::move(heard_));
  std::filesystem::remove(path_);
  if (held_terminal_ >= 0) ::close(held_terminal_);
  held_terminal_ = -1;
  terminal_.reset();
}

void PluggableDevice::Hear() {
  char bytes[256];
  const ssize_t count = ::read(terminal_->controller(), bytes, sizeof bytes);
  if (count <= 0) return;
  for (const std::string& command : framer_.Feed(std::string(bytes, static_cast<std::size_t>(count)))) {
    transcript_.push_back(command);
    if (OnHeard) OnHeard(command);
    // OnHeard may have unplugged the adapter; the commands left from this read are then dropped.
    if (!terminal_) return;
    if (const auto reply = served_.device().AnswerOnLine(command)) terminal_->Write(*reply + "\r");
  }
}

}  // namespace virdal::test_support
