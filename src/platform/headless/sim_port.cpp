/*
 * Simulates a serial port on the runtime's virtual clock: writes are logged and passed to the
 * peer, whose answers come back as scheduled arrivals that fill the receive buffer and may raise
 * OnComm. Whether the port is open is checked when an event comes due, not when it is scheduled.
 */
#include "platform/headless/sim_port.h"

namespace virdal {

bool SimPort::SetCommPort(int port) {
  if (open_ || port < 1 || port > 16) return false;
  comm_port_ = port;
  return true;
}

bool SimPort::SetSettings(const std::string& settings) {
  settings_ = settings;
  history_.push_back("settings " + settings);
  return true;
}

bool SimPort::SetPortOpen(bool open) {
  if (open == open_) return false;
  if (open && missing_.count(comm_port_)) {
    history_.push_back("open failed " + std::to_string(comm_port_));
    return false;
  }
  open_ = open;
  in_buffer_.clear();
  history_.push_back(open ? "open " + std::to_string(comm_port_) + " " + settings_ : "close");
  return true;
}

bool SimPort::Output(const std::string& bytes) {
  if (!open_) return false;
  writes_.push_back({runtime_.Now(), bytes});
  if (OnWrite) OnWrite(bytes);
  return true;
}

bool SimPort::Input(std::string& bytes) {
  if (!open_) return false;
  bytes = std::move(in_buffer_);
  in_buffer_.clear();
  return true;
}

void SimPort::SetPortPresent(int port, bool present) {
  if (present) missing_.erase(port);
  else missing_.insert(port);
}

void SimPort::DeliverAt(std::int64_t when, const std::string& chunk) {
  // Chunks "AB" and "CD" for the same moment share one entry and one callback, and arrive as
  // "ABCD".
  auto [slot, fresh] = pending_.try_emplace(when);
  slot->second += chunk;
  if (fresh) runtime_.ScheduleAt(when, [this, when] { Arrive(when); });
}

void SimPort::LineEventAt(std::int64_t when, int event) {
  runtime_.ScheduleAt(when, [this, event] {
    if (!open_) return;
    comm_event_ = event;
    if (OnComm) OnComm();
  });
}

void SimPort::HangUpAt(std::int64_t when) {
  runtime_.ScheduleAt(when, [this] {
    if (!open_) return;
    open_ = false;
    in_buffer_.clear();
    history_.push_back("hang-up");
    comm_event_ = kEventCarrierDetect;
    if (OnComm) OnComm();
  });
}

void SimPort::Arrive(std::int64_t when) {
  auto found = pending_.find(when);
  if (found == pending_.end()) return;
  const std::string chunk = std::move(found->second);
  // Erased before OnComm runs, so a handler that delivers more for this same moment gets a fresh
  // entry and callback.
  pending_.erase(found);
  if (!open_) return;
  in_buffer_ += chunk;
  // With a threshold of 5, arrivals of 3 and then 2 bytes raise one event, at the second.
  if (r_threshold_ > 0 && InBufferCount() >= r_threshold_) {
    comm_event_ = kEventReceive;
    if (OnComm) OnComm();
  }
}

}  // namespace virdal
