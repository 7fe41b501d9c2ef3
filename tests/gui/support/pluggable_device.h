#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devsim/command_framer.h"
#include "devsim/served_model.h"
#include "support/pseudo_terminal.h"

namespace virdal::test_support {

// A shipped model's simulated device as it leaves the factory, on a serial adapter that can be
// pulled out and plugged back: the device path is a link to a pseudo-terminal, which goes away with
// the link when the adapter is pulled and comes back as a new terminal behind the same path. The
// device keeps its state throughout; it is served from the test's own event loop and answers each
// command as soon as it is heard.
class PluggableDevice {
 public:
  PluggableDevice(const std::string& def_file, std::string path);
  ~PluggableDevice();
  PluggableDevice(const PluggableDevice&) = delete;
  PluggableDevice& operator=(const PluggableDevice&) = delete;

  // The line hung up and the path removed.
  void Unplug();
  // A new terminal behind the path.
  void Plug();
  bool Plugged() const { return terminal_ != nullptr; }

  devsim::Personality& device() { return served_.device(); }
  // Every command heard, without its CR, in order.
  const std::vector<std::string>& Transcript() const { return transcript_; }
  void ClearTranscript() { transcript_.clear(); }
  // Runs for each command heard, before the device answers; the answer goes out only while the
  // adapter is still plugged in.
  std::function<void(const std::string& command)> OnHeard;

 private:
  void Hear();

  std::string path_;
  devsim::ServedDevice served_;
  std::unique_ptr<PseudoTerminal> terminal_;
  // The device keeps the terminal side open too, so that the line stays up while the program
  // closes and reopens its port.
  int held_terminal_ = -1;
  std::unique_ptr<QSocketNotifier> heard_;
  // Notifiers of terminals unplugged, kept until the device goes: one may be unplugged while its own
  // signal is being handled.
  std::vector<std::unique_ptr<QSocketNotifier>> retired_;
  devsim::CommandFramer framer_;
  std::vector<std::string> transcript_;
};

}  // namespace virdal::test_support
