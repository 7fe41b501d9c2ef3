#pragma once

#include <csignal>
#include <string>

#include "devsim/command_framer.h"
#include "devsim/sim_device.h"

namespace devsim {

// The simulated device behind a pseudo-terminal: a program opens the terminal side as its serial
// port. The device hears commands only while the terminal is set to its own line speed (at
// another speed it hears noise), and answers each through its responder, CR-ended.
//
// It keeps the terminal side open itself, so the terminal outlives the program's opens and closes.
class PtyDevice {
 public:
  // Opens the pair; throws std::system_error when the system has none to give, std::invalid_argument
  // for a line speed a terminal cannot have.
  PtyDevice(int baud, SimDevice::Responder responder);
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  // The terminal side, for instance /dev/pts/3.
  const std::string& TerminalPath() const { return terminal_path_; }

  // Serves until `stop` is set by a signal handler. The caller blocks the stopping signals; they
  // are let in only while the device waits (so none is lost between a look at `stop` and a wait).
  void Serve(const sigset_t& waiting_mask, const volatile std::sig_atomic_t& stop);

 private:
  void Hear(const std::string& bytes);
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
};

}  // namespace devsim
