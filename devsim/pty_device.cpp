/*
 * Plays a device on a pseudo-terminal, so that a program can open the terminal path as it would a
 * serial port. Serve waits for bytes, Hear works out when each has crossed the line and frames
 * them into commands, and Answer asks the responder and writes the reply. When pacing is on, both
 * directions take the time the baud rate demands. Times are milliseconds on the monotonic clock
 * throughout, so they can be compared and slept on directly.
 */
#include "devsim/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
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

void WriteByte(int fd, char byte) {
  for (;;) {
    const ssize_t wrote = ::write(fd, &byte, 1);
    if (wrote == 1) return;
    if (wrote < 0 && errno != EINTR) Fail("write to the terminal");
  }
}

double MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sleeps (never spins) until the monotonic clock reaches `due_ms`.
void SleepUntil(double due_ms) {
  // Splits the time into seconds and nanoseconds: 1234.5 ms gives whole = 1234, then 1 s and
  // 234000000 + 500000 ns.
  const auto whole = static_cast<long long>(due_ms);
  timespec due{static_cast<time_t>(whole / 1000),
               static_cast<long>((whole % 1000) * 1000000 + static_cast<long long>((due_ms - static_cast<double>(whole)) * 1e6))};
  // The deadline is absolute, so a sleep resumed after a signal still ends at the same moment.
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
  }
}

}  // namespace

PtyDevice::PtyDevice(int baud, SimDevice::Responder responder, DevicePace pace)
    : speed_(SpeedOf(baud)), responder_(std::move(responder)), line_(baud), pace_(pace) {
  if (pace_.log) WriteLogHeader(*pace_.log, baud, pace_.turnaround_ms);
  controller_.fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controller_.fd < 0) Fail("posix_openpt");
  if (::grantpt(controller_.fd) != 0 || ::unlockpt(controller_.fd) != 0) Fail("unlock the terminal");
  const char* name = ::ptsname(controller_.fd);
  if (!name) Fail("ptsname");
  // Copied at once, since ptsname may reuse its buffer on a later call.
  terminal_path_ = name;
  // The device keeps the terminal side open itself: SpeedMatches reads its settings, and on Linux
  // reads from the controller would fail once the last program closed that side.
  terminal_.fd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal_.fd < 0) Fail("open the terminal side");
  // A serial line carries bytes as they are: no echo, no line editing, no CR/LF translation.
  termios line{};
  if (::tcgetattr(terminal_.fd, &line) != 0) Fail("tcgetattr");
  ::cfmakeraw(&line);
  ::cfsetspeed(&line, speed_);
  if (::tcsetattr(terminal_.fd, TCSANOW, &line) != 0) Fail("tcsetattr");
}

// A negative descriptor was never opened. Being a member's destructor, this also closes what was
// opened when the PtyDevice constructor throws halfway.
PtyDevice::Descriptor::~Descriptor() {
  if (fd >= 0) ::close(fd);
}

void PtyDevice::Serve(const sigset_t& waiting_mask, const volatile std::sig_atomic_t& stop) {
  // A line's characters leave on time: the kernel's default slack would let every paced sleep end
  // up to 50 us late, which a real line never is.
  ::prctl(PR_SET_TIMERSLACK, 1UL);
  char buffer[256];
  while (!stop) {
    pollfd wait{controller_.fd, POLLIN, 0};
    // The waiting mask applies only during this wait. A stop signal should be blocked outside it,
    // or one landing between the test of stop and the wait would go unnoticed until more bytes
    // came.
    if (::ppoll(&wait, 1, nullptr, &waiting_mask) < 0) {
      if (errno == EINTR) continue;
      Fail("ppoll");
    }
    const ssize_t got = ::read(controller_.fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) Fail("read from the terminal");
    Hear(std::string(buffer, static_cast<std::size_t>(got)), MonotonicMs());
  }
}

// The characters of one read came in one burst; each still takes its time on the line.
void PtyDevice::Hear(const std::string& bytes, double arrived_ms) {
  // Bytes sent at another speed are dropped before framing, so they neither form a command nor add
  // to one.
  if (!SpeedMatches()) return;
  for (const char byte : bytes) {
    const double crossed_ms = pace_.paced ? line_.Receive(arrived_ms) : arrived_ms;
    // A negative time marks that no command is under way. The value outlasts this call, so a
    // command split over several reads keeps the arrival of its first byte.
    if (command_arrived_ms_ < 0) command_arrived_ms_ = arrived_ms;
    for (const std::string& command : framer_.Feed(std::string(1, byte))) {
      Answer(command, command_arrived_ms_, crossed_ms);
      command_arrived_ms_ = -1;
      // Answering takes time, so the characters left in the burst count as arriving after the
      // reply, not during it.
      arrived_ms = MonotonicMs();
    }
  }
}

void PtyDevice::Answer(const std::string& command, double arrived_ms, double heard_ms) {
  // The responder must not act before the command's last character has crossed the line.
  SleepUntil(heard_ms);
  const auto reply = responder_ ? responder_(command) : std::nullopt;
  double replied_ms = heard_ms;
  if (reply) {
    const std::string line = *reply + "\r";
    if (pace_.paced) {
      // One due time for each character, the closing CR included, so the schedule has at least one
      // entry even for an empty reply. With heard_ms 100 and a turnaround of 5 it is asked to
      // start from 105.
      const auto due = line_.ReplySchedule(heard_ms + pace_.turnaround_ms, line.size());
      for (std::size_t i = 0; i < line.size(); ++i) {
        SleepUntil(due[i]);
        WriteByte(controller_.fd, line[i]);
      }
      replied_ms = due.back();
    } else {
      for (const char byte : line) WriteByte(controller_.fd, byte);
    }
  }
  // Silence is logged too, with replied_ms equal to heard_ms; an unpaced reply also keeps that
  // time.
  if (pace_.log) WriteLogLine(*pace_.log, {arrived_ms, heard_ms, replied_ms, command, reply});
}

// Asked anew for each burst, because the program at the other end may change the speed at any
// time. Settings that cannot be read count as a mismatch.
bool PtyDevice::SpeedMatches() const {
  termios line{};
  return ::tcgetattr(terminal_.fd, &line) == 0 && ::cfgetospeed(&line) == speed_;
}

}  // namespace devsim
