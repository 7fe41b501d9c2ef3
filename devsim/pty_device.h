#pragma once

#include <csignal>
#include <iosfwd>
#include <string>

#include "devsim/command_framer.h"
#include "devsim/exchange_log.h"
#include "devsim/line_pacing.h"
#include "devsim/sim_device.h"

namespace devsim {

// How the device answers beyond the line's own pace.
struct DevicePace {
  double turnaround_ms = 0;     // from a command heard to the first character of the answer
  std::ostream* log = nullptr;  // the exchange log, when one is kept
  bool paced = true;            // false: commands are heard and answered at once, for tests
};

// The simulated device behind a pseudo-terminal: a program opens the terminal side as its serial
// port. The device hears commands only while the terminal is set to its own line speed (at
// another speed it hears noise), and answers each through its responder, CR-ended.
//
// It keeps the pace of a real line: a command counts as heard once its characters would have
// crossed the line at the device's speed, the answer starts a fixed turnaround later and goes out
// a character at a time at the line rate; unpaced, it answers each command at once. Every exchange
// can be logged with its monotonic times.
//
// It keeps the terminal side open itself, so the terminal outlives the program's opens and closes.
class PtyDevice {
 public:
  // Opens the pair; throws std::system_error when the system has none to give, std::invalid_argument
  // for a line speed a terminal cannot have.
  PtyDevice(int baud, SimDevice::Responder responder, DevicePace pace = {});
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  // The terminal side, for instance /dev/pts/3.
  const std::string& TerminalPath() const { return terminal_path_; }

  // Serves until `stop` is set by a signal handler. The caller blocks the stopping signals; they
  // are let in only while the device waits (so none is lost between a look at `stop` and a wait).
  void Serve(const sigset_t& waiting_mask, const volatile std::sig_atomic_t& stop);

 private:
  void Hear(const std::string& bytes, double arrived_ms);
  void Answer(const std::string& command, double arrived_ms, double heard_ms);
  bool SpeedMatches() const;

  // Closes its descriptor when it goes, also when the constructor gives up half-way.
  struct Descriptor {
    int fd = -1;
    ~Descriptor();
  };

  Descriptor controller_;
  Descriptor terminal_;
  std::string terminal_path_;
  unsigned speed_;
  SimDevice::Responder responder_;
  CommandFramer framer_;
  LinePacing line_;
  DevicePace pace_;
  double command_arrived_ms_ = -1;  // when the first character of the command being heard came
};

}  // namespace devsim
