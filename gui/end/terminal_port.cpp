/*
 * Runs a serial port on a bare terminal device, with a poll-based wait as its event source. The
 * runtime and the port point at each other: the port registers itself on construction, so the
 * runtime must outlive it. Each wait polls the port's descriptor and lets the port read what came
 * into received_, where it stays until Input takes it. Events are scheduled on the runtime, not
 * raised from inside the wait. Opening takes the lock before the terminal, and closing lets go of
 * them in the reverse order.
 */
#include "gui/end/terminal_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <utility>

#include "common/link/serial_link.h"
#include "gui/platform/line_settings.h"
#include "gui/platform/port_lock.h"
#include "gui/platform/qt_serial_port.h"

namespace virdal {

namespace {

std::int64_t MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Rounds down to whole milliseconds: 2 s and 345,678,901 ns give 2345.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

constexpr std::array<std::pair<int, speed_t>, 19> kSpeeds = {{
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
}};

// Only an exact match counts: 9600 gives B9600, while 14400 is not in the table and gives nothing,
// so ApplySettings refuses it.
std::optional<speed_t> SpeedOf(int baud) {
  for (const auto& [rate, speed] : kSpeeds)
    if (rate == baud) return speed;
  return std::nullopt;
}

tcflag_t DataBitsFlag(int data_bits) {
  switch (data_bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

// Raw at the settings, no flow control, as Qt sets a serial port.
bool ApplySettings(int terminal, const std::string& text) {
  const auto line = ParseLineSettings(text);
  // A speed exists only if the text was parsed, so the check of speed below also covers each later
  // use of line.
  const auto speed = line ? SpeedOf(line->baud) : std::nullopt;
  termios settings{};
  if (!speed || ::tcgetattr(terminal, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  // The old bits must go first: cfmakeraw leaves CS8 set, and CS7 ORed onto it would still read as
  // CS8.
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
  settings.c_cflag |= DataBitsFlag(line->data_bits);
  if (line->stop_bits != LineSettings::StopBits::One) settings.c_cflag |= CSTOPB;
  switch (line->parity) {
    case LineSettings::Parity::None: break;
    case LineSettings::Parity::Even: settings.c_cflag |= PARENB; break;
    case LineSettings::Parity::Odd: settings.c_cflag |= PARENB | PARODD; break;
    // With CMSPAR the parity bit is constant, and PARODD then chooses mark (set) or space (clear).
    case LineSettings::Parity::Mark: settings.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case LineSettings::Parity::Space: settings.c_cflag |= PARENB | CMSPAR; break;
  }
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With both at 0 a read returns at once, with 0 bytes if none wait, which ends the loop in
  // TakeArrivals.
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  return ::cfsetspeed(&settings, *speed) == 0 && ::tcsetattr(terminal, TCSANOW, &settings) == 0;
}

}  // namespace

TerminalRuntime::TerminalRuntime() : started_(MonotonicMs()) {}

std::int64_t TerminalRuntime::Now() const { return MonotonicMs() - started_; }

void TerminalRuntime::WaitForNextEvent(std::optional<std::int64_t> deadline) {
  // poll skips a negative descriptor, so with the port closed the wait is a plain sleep until the
  // deadline.
  const int terminal = port_ ? port_->terminal_ : -1;
  // Nothing can come without a deadline or a port: the wait would never end.
  if (!deadline && terminal < 0) return;
  // A deadline of 1500 at time 1480 waits 20 ms; one already past gives 0, which looks at the port
  // without sleeping.
  const int timeout = deadline ? static_cast<int>(std::max<std::int64_t>(*deadline - Now(), 0)) : -1;
  pollfd wait{terminal, POLLIN, 0};
  if (::poll(&wait, 1, timeout) > 0 && port_) port_->TakeArrivals();
}

TerminalPort::TerminalPort(TerminalRuntime& runtime, const GuardedDevice& device, pid_t ended_program)
    : runtime_(runtime),
      device_(device.port),
      settings_(device.settings),
      lock_file_(device.lock_file),
      ended_program_(ended_program) {
  runtime_.port_ = this;
}

TerminalPort::~TerminalPort() {
  Close();
  runtime_.port_ = nullptr;
}

bool TerminalPort::SetSettings(const std::string& settings) {
  // The text is checked even while the port is closed. On an open port it is applied first, so
  // settings_ keeps its old value if the terminal refuses.
  if (!ParseLineSettings(settings) || (PortOpen() && !ApplySettings(terminal_, settings))) return false;
  settings_ = settings;
  return true;
}

bool TerminalPort::SetPortOpen(bool open) {
  // Asking for the state the port is already in counts as a failure.
  if (open == PortOpen()) return false;
  if (!open) {
    Close();
    return true;
  }
  return Open();
}

bool TerminalPort::Open() {
  failure_ = {};
  if (!lock_file_.empty()) {
    // The ended program's lock has to go before TakeLock, which would otherwise meet it. With an
    // empty lock_file_ no locking takes place.
    RemoveLockOfEnded(lock_file_, ended_program_);
    lock_ = TakeLock(lock_file_);
    if (lock_ < 0) {
      failure_ = LockedBy(lock_file_);
      return false;
    }
  }
  // O_NONBLOCK keeps the open from waiting for a carrier, and keeps later reads and writes from
  // blocking the runtime.
  terminal_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Another program holds the terminal for itself.
  if (terminal_ < 0 && errno == EBUSY) failure_.cause = PortOpenFailure::Cause::kInUse;
  // A failure at any step goes through Close, so a half-opened port keeps neither descriptor nor
  // lock.
  if (terminal_ < 0 || ::ioctl(terminal_, TIOCEXCL) != 0 || !ApplySettings(terminal_, settings_)) {
    Close();
    return false;
  }
  return true;
}

void TerminalPort::Close() {
  // The terminal is closed while the lock is still held, so whoever takes the lock next does not
  // find it open here. Bytes not yet taken by Input are dropped.
  if (terminal_ >= 0) ::close(terminal_);
  terminal_ = -1;
  GiveBackLock(lock_file_, lock_);
  lock_ = -1;
  received_.clear();
}

// A reply is a few bytes: the terminal takes them at once, or as it has room, for as long as a reply
// may take.
bool TerminalPort::Output(const std::string& bytes) {
  // A write may take only part: if 6 of 10 bytes go, the next one starts at byte 6.
  for (std::size_t written = 0; written < bytes.size();) {
    if (!PortOpen()) return false;
    const ssize_t wrote = ::write(terminal_, bytes.data() + written, bytes.size() - written);
    if (wrote > 0) {
      written += static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    pollfd room{terminal_, POLLOUT, 0};
    // The timeout starts anew at each wait for room. A poll that reports only an error or a
    // hang-up ends the output.
    if (wrote < 0 && errno == EAGAIN && ::poll(&room, 1, SerialLink::kReplyTimeoutMs) > 0 && (room.revents & POLLOUT))
      continue;
    return false;
  }
  return true;
}

bool TerminalPort::Input(std::string& bytes) {
  if (!PortOpen()) return false;
  bytes = std::move(received_);
  received_.clear();
  return true;
}

bool TerminalPort::DiscardInput() {
  if (!PortOpen()) return false;
  ::tcflush(terminal_, TCIFLUSH);
  received_.clear();
  return true;
}

void TerminalPort::TakeArrivals() {
  if (!PortOpen()) return;
  const std::size_t before = received_.size();
  char chunk[256];
  ssize_t got = 0;
  while ((got = ::read(terminal_, chunk, sizeof chunk)) > 0) received_.append(chunk, static_cast<std::size_t>(got));
  // A raw terminal's read gives 0 once it holds nothing more; one that the wait found ready and
  // that gives nothing at all has lost its device (a hang-up, its other side closed).
  const bool nothing_came = received_.size() == before;
  const bool gone = (got < 0 && errno != EAGAIN && errno != EINTR) || nothing_came;
  if (gone) {
    Close();
    // The handler runs later from the schedule, when Close has finished and PortOpen is already
    // false.
    runtime_.ScheduleAt(runtime_.Now(), [this] { Raise(QtSerialPort::kEventLineError); });
    return;
  }
  // Unread bytes from earlier arrivals count too: at a threshold of 5, 3 waiting and 2 new ones
  // raise the event. A threshold of 0 turns it off.
  if (!nothing_came && r_threshold_ > 0 && InBufferCount() >= r_threshold_)
    runtime_.ScheduleAt(runtime_.Now(), [this] { Raise(SerialPort::kEventReceive); });
}

void TerminalPort::Raise(int event) {
  // Set before the call, so that the handler can ask CommEvent what happened.
  comm_event_ = event;
  if (OnComm) OnComm();
}

}  // namespace virdal
