#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_runtime.h"
#include "platform/serial_port.h"

namespace virdal {

// The serial port of the headless platform. A peer (a scripted reply or the simulated device) hears
// every byte the program writes and delivers its answer as chunks at virtual times; chunks due at
// the same moment arrive as one.
class SimPort : public SerialPort {
 public:
  explicit SimPort(HeadlessRuntime& runtime) : runtime_(runtime) {}

  int CommPort() const override { return comm_port_; }
  bool SetCommPort(int port) override;
  const std::string& Settings() const override { return settings_; }
  bool SetSettings(const std::string& settings) override;
  bool PortOpen() const override { return open_; }
  bool SetPortOpen(bool open) override;
  // A missing port, the only one that fails to open here, has no cause to name.
  PortOpenFailure OpenFailure() const override { return {}; }
  bool Output(const std::string& bytes) override;
  bool Input(std::string& bytes) override;
  int InBufferCount() const override { return static_cast<int>(in_buffer_.size()); }
  int RThreshold() const override { return r_threshold_; }
  void SetRThreshold(int threshold) override { r_threshold_ = threshold; }
  int CommEvent() const override { return comm_event_; }

  // Which port numbers exist (all four at first); opening a missing one fails.
  void SetPortPresent(int port, bool present);

  // The peer: called with every write while the port is open, at the virtual time of the write.
  std::function<void(const std::string& bytes)> OnWrite;
  void DeliverAt(std::int64_t when, const std::string& chunk);
  void DeliverAfter(std::int64_t delay, const std::string& chunk) { DeliverAt(runtime_.Now() + delay, chunk); }
  // A line-state change or line error (any CommEvent code but 2) at a virtual time.
  void LineEventAt(std::int64_t when, int event);
  // The device goes away at a virtual time (a pulled cable or adapter): the port closes itself,
  // drops what waits in it and raises a carrier change. Opening it again works unless the port
  // number is made missing.
  void HangUpAt(std::int64_t when);
  static constexpr int kEventCarrierDetect = 5;

  HeadlessRuntime& runtime() const { return runtime_; }

  struct Write {
    std::int64_t at;
    std::string bytes;
  };
  const std::vector<Write>& Writes() const { return writes_; }
  // Opens, closes and settings in order: "open 1 1200,n,8,1", "open failed 3", "close", ...
  const std::vector<std::string>& History() const { return history_; }

 private:
  void Arrive(std::int64_t when);

  HeadlessRuntime& runtime_;
  int comm_port_ = 1;
  std::string settings_ = "9600,n,8,1";
  bool open_ = false;
  std::string in_buffer_;
  int r_threshold_ = 0;
  int comm_event_ = 0;
  std::set<int> missing_;
  std::map<std::int64_t, std::string> pending_;
  std::vector<Write> writes_;
  std::vector<std::string> history_;
};

}  // namespace virdal
