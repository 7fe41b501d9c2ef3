#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "gui/end/guard_messages.h"
#include "platform/runtime.h"
#include "platform/serial_port.h"

namespace virdal {

class TerminalPort;

// The device guard's runtime, on the system alone (the guard runs no toolkit): its clock is the
// monotonic clock, and a wait sleeps in poll until the port has something or the next deadline
// comes, so that it never spins.
class TerminalRuntime : public Runtime {
 public:
  TerminalRuntime();

  std::int64_t Now() const override;

 protected:
  void WaitForNextEvent(std::optional<std::int64_t> deadline) override;

 private:
  friend class TerminalPort;
  std::int64_t started_;
  TerminalPort* port_ = nullptr;
};

// The device guard's serial port: the terminal device the program used, at its line settings,
// opened as Qt opens a serial port (raw, without a controlling terminal, exclusive) under the
// port's lock in Qt's form. Opening it first removes the lock the ended program left (one that
// names it, whose flock nobody holds), and is refused where another program has taken the port
// since: its lock stands there, or the terminal is held exclusively (busy). A device that goes away
// closes the port, which gives its lock back, before the line event is raised, the one the
// program's own port raises (QtSerialPort::kEventLineError). Bytes are handed over as they come.
class TerminalPort : public SerialPort {
 public:
  TerminalPort(TerminalRuntime& runtime, const GuardedDevice& device, pid_t ended_program);
  ~TerminalPort() override;
  TerminalPort(const TerminalPort&) = delete;
  TerminalPort& operator=(const TerminalPort&) = delete;

  int CommPort() const override { return 1; }
  // The port is the one the program used: no other.
  bool SetCommPort(int) override { return false; }
  const std::string& Settings() const override { return settings_; }
  bool SetSettings(const std::string& settings) override;
  bool PortOpen() const override { return terminal_ >= 0; }
  bool SetPortOpen(bool open) override;
  PortOpenFailure OpenFailure() const override { return failure_; }
  bool Output(const std::string& bytes) override;
  bool Input(std::string& bytes) override;
  int InBufferCount() const override { return static_cast<int>(received_.size()); }
  bool DiscardInput() override;
  int RThreshold() const override { return r_threshold_; }
  void SetRThreshold(int threshold) override { r_threshold_ = threshold; }
  int CommEvent() const override { return comm_event_; }

 private:
  friend class TerminalRuntime;
  bool Open();
  void Close();
  // The wait found the terminal ready: takes what it holds, or, its device gone, closes the port.
  void TakeArrivals();
  void Raise(int event);

  TerminalRuntime& runtime_;
  std::string device_;
  std::string settings_;
  std::string lock_file_;
  pid_t ended_program_;
  int terminal_ = -1;
  int lock_ = -1;
  PortOpenFailure failure_;
  std::string received_;
  int r_threshold_ = 0;
  int comm_event_ = 0;
};

}  // namespace virdal
