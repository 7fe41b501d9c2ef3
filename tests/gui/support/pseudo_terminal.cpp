/*
 * Opens a pseudo-terminal whose controller side a test reads and writes as the device would, and
 * sets environment variables for a scope. Both undo their work in the destructor.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace virdal::test_support {

PseudoTerminal::PseudoTerminal() {
  // Closed on exec: a program the test starts must not hold the line up when the test closes it.
  controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The terminal side cannot be opened until it is unlocked.
  if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  path_ = ::ptsname(controller_);
}

PseudoTerminal::~PseudoTerminal() { HangUp(); }

void PseudoTerminal::HangUp() {
  if (controller_ >= 0) ::close(controller_);
  controller_ = -1;
}

// The time limit holds for each wait, not for the whole command: at 5000, two halves arriving 4 s
// apart still make one. When time runs out or the line fails, what came so far is returned,
// without its CR.
std::string PseudoTerminal::ReadCommand(int timeout_ms) {
  std::string got;
  while (got.empty() || got.back() != '\r') {
    pollfd wait{controller_, POLLIN, 0};
    if (::poll(&wait, 1, timeout_ms) <= 0) break;
    char buffer[64];
    const ssize_t n = ::read(controller_, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

void PseudoTerminal::Write(const std::string& bytes) {
  // A short write counts as a failure too.
  if (::write(controller_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("write to the pseudo-terminal failed");
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
  if (const char* before = std::getenv(name_.c_str())) before_ = before;
  ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (before_) ::setenv(name_.c_str(), before_->c_str(), 1);
  else ::unsetenv(name_.c_str());
}

}  // namespace virdal::test_support
