#pragma once

#include <functional>
#include <optional>
#include <string>

namespace virdal {

// Why the port could not be opened, as far as the port can tell.
struct PortOpenFailure {
  enum class Cause {
    kUnknown,   // nothing the port can name (a missing device, no permission, wrong settings)
    kInUse,     // another program holds the port
    kLockLeft,  // a program that has ended left its lock file, which this user cannot remove
  };
  Cause cause = Cause::kUnknown;
  long process = 0;       // kInUse: the holder's process number
  std::string lock_file;  // kLockLeft: the file left behind
  bool operator==(const PortOpenFailure&) const = default;
};

// The serial port object as the program uses it. Text crosses it as bytes (the device's code
// page); callers convert. Operations that the port refuses report false instead of raising, and the
// program ignores them silently where it is meant to.
class SerialPort {
 public:
  // CommEvent codes: 2 = characters received; any other value is a line-state change or error.
  static constexpr int kEventReceive = 2;

  virtual ~SerialPort() = default;

  virtual int CommPort() const = 0;
  // Refused (false) while the port is open.
  virtual bool SetCommPort(int port) = 0;
  virtual const std::string& Settings() const = 0;
  virtual bool SetSettings(const std::string& settings) = 0;
  virtual bool PortOpen() const = 0;
  // Opening fails when the device is missing or busy; closing a closed port fails.
  virtual bool SetPortOpen(bool open) = 0;
  // Why the last opening failed.
  virtual PortOpenFailure OpenFailure() const = 0;

  // Writes bytes; false when the port is not open.
  virtual bool Output(const std::string& bytes) = 0;
  // Takes every waiting byte out of the receive buffer; false when the port is not open.
  virtual bool Input(std::string& bytes) = 0;
  virtual int InBufferCount() const = 0;
  // Drops every received byte not yet taken, those held back for a line end included; false when
  // the port is not open.
  virtual bool DiscardInput() {
    std::string dropped;
    return Input(dropped);
  }

  // 0: no receive event; n > 0: an OnComm for every arrival that leaves n or more bytes waiting.
  virtual int RThreshold() const = 0;
  virtual void SetRThreshold(int threshold) = 0;
  // The kind of the event being handled.
  virtual int CommEvent() const = 0;

  // While set, received bytes may be held until `end` arrives, so that a reader waiting for a
  // whole reply wakes once for it rather than once per character; nullopt hands over every byte as
  // it comes (the default). A port that cannot hold bytes back ignores it.
  virtual void SetLineEnd(std::optional<char> /*end*/) {}

  std::function<void()> OnComm;
};

}  // namespace virdal
