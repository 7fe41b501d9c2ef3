#pragma once

#include <termios.h>

#include <QSerialPort>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime.h"
#include "platform/serial_port.h"

namespace virdal {

// The program's serial port on Qt SerialPort (real UARTs, USB adapters and pseudo-terminals).
// COMn is the device that PortDevice names. Arrivals and line errors reach the program as OnComm
// from the runtime's dispatch, never from inside Qt's, like every other event of the program. A port
// whose device has gone closes itself before it raises its line event.
class QtSerialPort : public SerialPort {
 public:
  // Stands for a line error that Qt reports without naming it (the code the program has always used for a framing error).
  static constexpr int kEventLineError = 1004;

  explicit QtSerialPort(Runtime& runtime);

  int CommPort() const override { return comm_port_; }
  bool SetCommPort(int port) override;
  const std::string& Settings() const override { return settings_; }
  bool SetSettings(const std::string& settings) override;
  bool PortOpen() const override { return port_.isOpen(); }
  bool SetPortOpen(bool open) override;
  PortOpenFailure OpenFailure() const override { return open_failure_; }
  bool Output(const std::string& bytes) override;
  bool Input(std::string& bytes) override;
  int InBufferCount() const override;
  bool DiscardInput() override;
  int RThreshold() const override { return r_threshold_; }
  void SetRThreshold(int threshold) override { r_threshold_ = threshold; }
  int CommEvent() const override { return comm_event_; }
  // Switches the terminal's line discipline to canonical input ending at `end`: the kernel then
  // wakes the program once per reply instead of once per character.
  void SetLineEnd(std::optional<char> end) override;

  // Waits up to `ms` milliseconds (-1: without end) for the port's next arrival or line error by
  // the port's own wait, not by Qt's event dispatch, which a program that has lost its window system
  // no longer runs; what arrives reaches the program as always. False at once when the port is
  // closed.
  bool WaitOutsideDispatch(int ms);

  // Runs after each opening of the port.
  std::function<void()> Opened;
  // The device file and the lock file of the port as it was opened last ("" before that, and for
  // the lock where no lock folder serves).
  const std::string& DeviceFile() const { return device_file_; }
  const std::string& LockFile() const { return lock_file_; }
  // Whether the device is out of reach: the last opening failed, or the port closed itself since
  // (its device gone). Closing the port oneself changes nothing in it.
  bool DeviceLost() const { return device_lost_; }

 private:
  bool Open();
  bool OpenDevice();
  bool ApplySettings(const std::string& settings);
  void Arrived();
  void LineError(QSerialPort::SerialPortError error);
  void Raise(int event);

  Runtime& runtime_;
  QSerialPort port_;
  int comm_port_ = 1;
  std::string settings_ = "9600,n,8,1";
  int r_threshold_ = 0;
  int comm_event_ = 0;
  bool arrival_pending_ = false;
  bool line_gone_pending_ = false;
  std::optional<char> line_end_;
  PortOpenFailure open_failure_;
  std::string device_file_;
  std::string lock_file_;
  bool device_lost_ = false;
  // The terminal's special characters as they were before line input began.
  std::array<cc_t, NCCS> raw_specials_{};
};

}  // namespace virdal
