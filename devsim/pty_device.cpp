#include "devsim/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace devsim {

namespace {

speed_t SpeedOf(int baud) {
  switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: throw std::invalid_argument("no terminal line speed " + std::to_string(baud));
  }
}

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno != EINTR) Fail("write to the terminal");
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace

PtyDevice::PtyDevice(int baud, SimDevice::Responder responder)
    : speed_(SpeedOf(baud)), responder_(std::move(responder)) {
  controller_.fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controller_.fd < 0) Fail("posix_openpt");
  if (::grantpt(controller_.fd) != 0 || ::unlockpt(controller_.fd) != 0) Fail("unlock the terminal");
  const char* name = ::ptsname(controller_.fd);
  if (!name) Fail("ptsname");
  terminal_path_ = name;
  terminal_.fd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal_.fd < 0) Fail("open the terminal side");
  // A serial line carries bytes as they are: no echo, no line editing, no CR/LF translation.
  termios line{};
  if (::tcgetattr(terminal_.fd, &line) != 0) Fail("tcgetattr");
  ::cfmakeraw(&line);
  ::cfsetspeed(&line, speed_);
  if (::tcsetattr(terminal_.fd, TCSANOW, &line) != 0) Fail("tcsetattr");
}

PtyDevice::Descriptor::~Descriptor() {
  if (fd >= 0) ::close(fd);
}

void PtyDevice::Serve(const sigset_t& waiting_mask, const volatile std::sig_atomic_t& stop) {
  char buffer[256];
  while (!stop) {
    pollfd wait{controller_.fd, POLLIN, 0};
    if (::ppoll(&wait, 1, nullptr, &waiting_mask) < 0) {
      if (errno == EINTR) continue;
      Fail("ppoll");
    }
    const ssize_t got = ::read(controller_.fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) Fail("read from the terminal");
    Hear(std::string(buffer, static_cast<std::size_t>(got)));
  }
}

void PtyDevice::Hear(const std::string& bytes) {
  if (!SpeedMatches()) return;
  for (const std::string& command : framer_.Feed(bytes)) {
    const auto reply = responder_ ? responder_(command) : std::nullopt;
    if (reply) WriteAll(controller_.fd, *reply + "\r");
  }
}

bool PtyDevice::SpeedMatches() const {
  termios line{};
  return ::tcgetattr(terminal_.fd, &line) == 0 && ::cfgetospeed(&line) == speed_;
}

}  // namespace devsim
