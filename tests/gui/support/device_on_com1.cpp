/*
 * Commands the program writes to the pseudo-terminal wake a notifier on its controller side, and
 * Hear() frames, records and answers them. This runs in the test's event loop, so nothing is
 * answered while the test blocks without turning it.
 */
#include "support/device_on_com1.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace virdal::test_support {

namespace {

devsim::ServedModel ShippedModel(const std::string& def_file) {
  const auto model = devsim::ChooseServedModel(VIRDAL_BUILD_DIR, "", def_file);
  if (!model) throw std::runtime_error("the installed model list has no model " + def_file);
  return *model;
}

}  // namespace

// O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
DeviceOnCom1::DeviceOnCom1(const std::string& def_file)
    : link_(folder_.filePath("com1").toStdString()),
      com1_("VIRDAL_COM1", link_),
      held_terminal_(::open(terminal_.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)),
      served_(ShippedModel(def_file), VIRDAL_BUILD_DIR),
      heard_(terminal_.controller(), QSocketNotifier::Read) {
  std::filesystem::create_symlink(terminal_.path(), link_);
  QObject::connect(&heard_, &QSocketNotifier::activated, [this] { Hear(); });
}

DeviceOnCom1::~DeviceOnCom1() {
  if (held_terminal_ >= 0) ::close(held_terminal_);
}

void DeviceOnCom1::ReleaseExclusiveMode() {
  if (held_terminal_ >= 0) ::ioctl(held_terminal_, TIOCNXCL);
}

void DeviceOnCom1::GoAway() {
  // Stops the notifier first, so that it no longer watches the controller when the line is hung
  // up.
  heard_.setEnabled(false);
  std::error_code gone;
  std::filesystem::remove(link_, gone);
  terminal_.HangUp();
  if (held_terminal_ >= 0) ::close(held_terminal_);
  // Keeps the destructor from closing this number again, which another file may have by then.
  held_terminal_ = -1;
}

void DeviceOnCom1::Hear() {
  char bytes[256];
  const ssize_t count = ::read(terminal_.controller(), bytes, sizeof bytes);
  if (count <= 0) return;
  for (const std::string& command : framer_.Feed(std::string(bytes, static_cast<std::size_t>(count)))) {
    transcript_.push_back(command);
    // The command is already in the transcript, so the first one passes 1.
    if (BeforeAnswer) BeforeAnswer(transcript_.size());
    if (const auto reply = served_.device().AnswerOnLine(command)) terminal_.Write(*reply + "\r");
  }
}

}  // namespace virdal::test_support
