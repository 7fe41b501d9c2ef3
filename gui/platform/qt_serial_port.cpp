#include "gui/platform/qt_serial_port.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "gui/platform/line_settings.h"
#include "gui/platform/port_lock.h"

namespace virdal {

namespace {

QSerialPort::Parity QtParity(LineSettings::Parity parity) {
  switch (parity) {
    case LineSettings::Parity::Even: return QSerialPort::EvenParity;
    case LineSettings::Parity::Odd: return QSerialPort::OddParity;
    case LineSettings::Parity::Mark: return QSerialPort::MarkParity;
    case LineSettings::Parity::Space: return QSerialPort::SpaceParity;
    case LineSettings::Parity::None: break;
  }
  return QSerialPort::NoParity;
}

QSerialPort::StopBits QtStopBits(LineSettings::StopBits stop_bits) {
  switch (stop_bits) {
    case LineSettings::StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case LineSettings::StopBits::Two: return QSerialPort::TwoStop;
    case LineSettings::StopBits::One: break;
  }
  return QSerialPort::OneStop;
}

// The file Qt opens for a port's name (a path as it stands, any other name in /dev), by the device's
// own name through the links that lead to it (a by-id name of an adapter, a link to a
// pseudo-terminal): Qt names the port's lock after the name it is given, and a program that opens
// the same device by another name must find that lock and be refused. A name that leads nowhere
// stays as it is (made absolute), for Qt to report.
std::string DeviceFileOf(const std::string& name) {
  const bool path = name.starts_with('/') || name.starts_with("./") || name.starts_with("../");
  const std::string file = path ? name : "/dev/" + name;
  std::error_code error;
  const auto own = std::filesystem::canonical(file, error);
  if (!error) return own.string();
  const auto absolute = std::filesystem::absolute(file, error);
  return error ? file : absolute.string();
}

}  // namespace

QtSerialPort::QtSerialPort(Runtime& runtime) : runtime_(runtime) {
  QObject::connect(&port_, &QSerialPort::readyRead, [this] { Arrived(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) { LineError(error); });
}

bool QtSerialPort::SetCommPort(int port) {
  if (port_.isOpen() || port < 1 || port > 16) return false;
  comm_port_ = port;
  return true;
}

bool QtSerialPort::SetSettings(const std::string& settings) {
  if (!ParseLineSettings(settings)) return false;
  if (port_.isOpen() && !ApplySettings(settings)) return false;
  settings_ = settings;
  return true;
}

bool QtSerialPort::SetPortOpen(bool open) {
  if (open == port_.isOpen()) return false;
  // Qt opens the terminal raw and closing drops the line discipline's state.
  line_end_.reset();
  if (!open) {
    port_.close();
    return true;
  }
  return Open();
}

bool QtSerialPort::Open() {
  const bool opened = OpenDevice();
  device_lost_ = !opened;
  if (opened && Opened) Opened();
  return opened;
}

bool QtSerialPort::OpenDevice() {
  device_file_ = DeviceFileOf(PortDevice(comm_port_));
  port_.setPortName(QString::fromStdString(device_file_));
  // Qt would take the UUCP lock of a running program for one left behind, and remove it; and its
  // reading of a lock that is no regular file waits for good. Such a port is refused before Qt. A
  // lock that an earlier run left with this run's process number, which Qt takes for held, goes first.
  lock_file_ = LockFileOf(port_.portName().toStdString());
  RemoveOwnLeftLock(lock_file_);
  open_failure_ = LockedBy(lock_file_);
  if (open_failure_.cause == PortOpenFailure::Cause::kInUse || LockIsNoFile(lock_file_)) return false;
  const bool opened = port_.open(QIODevice::ReadWrite);
  open_failure_ = opened ? PortOpenFailure{} : LockedBy(lock_file_);
  if (!opened) return false;
  if (!ApplySettings(settings_)) {
    port_.close();
    return false;
  }
  port_.setFlowControl(QSerialPort::NoFlowControl);
  return true;
}

bool QtSerialPort::ApplySettings(const std::string& settings) {
  const auto line = ParseLineSettings(settings);
  if (!line) return false;
  return port_.setBaudRate(line->baud) && port_.setParity(QtParity(line->parity)) &&
         port_.setDataBits(static_cast<QSerialPort::DataBits>(line->data_bits)) &&
         port_.setStopBits(QtStopBits(line->stop_bits));
}

// A command goes straight to the terminal when nothing of Qt's waits before it: Qt's own write
// would also watch the port for room and wake the program twice more per command. What the
// terminal does not take at once goes to Qt, which writes it as the terminal has room (and reports
// a terminal that refuses it).
bool QtSerialPort::Output(const std::string& bytes) {
  if (!port_.isOpen()) return false;
  std::size_t taken = 0;
  if (port_.bytesToWrite() == 0) {
    const ssize_t wrote = ::write(port_.handle(), bytes.data(), bytes.size());
    if (wrote > 0) taken = static_cast<std::size_t>(wrote);
  }
  if (taken == bytes.size()) return true;
  const auto rest = static_cast<qint64>(bytes.size() - taken);
  return port_.write(bytes.data() + taken, rest) == rest;
}

bool QtSerialPort::Input(std::string& bytes) {
  if (!port_.isOpen()) return false;
  bytes = port_.readAll().toStdString();
  return true;
}

int QtSerialPort::InBufferCount() const { return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0; }

// Qt's buffer and the terminal's, where a line not yet ended waits.
bool QtSerialPort::DiscardInput() { return port_.isOpen() && port_.clear(QSerialPort::Input); }

// Canonical input with every editing character off (ISIG and IEXTEN stay off, as Qt left them):
// bytes pass unchanged, only handed over a line at a time. A line also ends at NL, which a reply
// may hold; the reader goes on until it sees `end`. A terminal that refuses (not a tty) stays raw.
void QtSerialPort::SetLineEnd(std::optional<char> end) {
  if (!port_.isOpen() || end == line_end_) return;
  termios line{};
  if (tcgetattr(port_.handle(), &line) != 0) return;
  if (!line_end_) std::copy(std::begin(line.c_cc), std::end(line.c_cc), raw_specials_.begin());
  if (end) {
    line.c_lflag |= ICANON;
    for (const int special : {VEOF, VEOL2, VERASE, VKILL}) line.c_cc[special] = _POSIX_VDISABLE;
    line.c_cc[VEOL] = static_cast<cc_t>(*end);
  } else {
    line.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    std::copy(raw_specials_.begin(), raw_specials_.end(), std::begin(line.c_cc));
  }
  if (tcsetattr(port_.handle(), TCSANOW, &line) == 0) line_end_ = end;
}

bool QtSerialPort::WaitOutsideDispatch(int ms) {
  if (!port_.isOpen()) return false;
  port_.waitForReadyRead(ms);
  return true;
}

void QtSerialPort::Arrived() {
  if (arrival_pending_) return;
  arrival_pending_ = true;
  runtime_.ScheduleAt(runtime_.Now(), [this] {
    arrival_pending_ = false;
    // The threshold is looked at when the event runs: an exchange may have taken the bytes since.
    if (r_threshold_ > 0 && InBufferCount() >= r_threshold_) Raise(kEventReceive);
  });
}

void QtSerialPort::LineError(QSerialPort::SerialPortError error) {
  // A read that fails (end of file, hang-up) or a lost resource (a pulled adapter, EIO, ENODEV):
  // the device has gone and the port cannot be used any more. Qt reports it again at every turn of
  // its loop until the port closes, so the first report closes it, outside Qt's own dispatch.
  if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
  device_lost_ = true;
  if (line_gone_pending_) return;
  line_gone_pending_ = true;
  runtime_.ScheduleAt(runtime_.Now(), [this] {
    line_gone_pending_ = false;
    if (!port_.isOpen()) return;
    port_.close();
    Raise(kEventLineError);
  });
}

void QtSerialPort::Raise(int event) {
  comm_event_ = event;
  if (OnComm) OnComm();
}

}  // namespace virdal
