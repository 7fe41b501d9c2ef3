#pragma once

#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "devsim/command_framer.h"
#include "devsim/served_model.h"
#include "support/pseudo_terminal.h"

namespace virdal::test_support {

// A shipped model's simulated device as it leaves the factory, on COM1 for the life of the object:
// it is served from the test's own event loop on a pseudo-terminal, answers each command as soon as
// it is heard and keeps every command in its transcript. COM1 is a link of the object's own to the
// terminal: the terminal's number comes back as soon as it is gone, for another test's device
// maybe, and the link goes with the device.
class DeviceOnCom1 {
 public:
  // The model by its definition file, of the family the installed model list gives it.
  explicit DeviceOnCom1(const std::string& def_file);
  ~DeviceOnCom1();
  DeviceOnCom1(const DeviceOnCom1&) = delete;
  DeviceOnCom1& operator=(const DeviceOnCom1&) = delete;

  devsim::Personality& device() { return served_.device(); }
  // Every command heard, without its CR, in order.
  const std::vector<std::string>& Transcript() const { return transcript_; }
  void ClearTranscript() { transcript_.clear(); }
  // The terminal the program opens as COM1.
  const std::string& TerminalPath() const { return terminal_.path(); }

  // The device goes away with its line (ended, unplugged): the terminal is hung up and gone with
  // COM1's link, so that the program can neither reach it nor open the port again, nor any terminal
  // that takes its number.
  void GoAway();

  // The terminal leaves the exclusive mode its last program set, as a serial port does once that
  // program's last descriptor has closed; a pseudo-terminal keeps it while its master is open.
  void ReleaseExclusiveMode();

  // Called with the number of commands heard so far once a command is heard, before the device
  // answers it: what a test does here reaches the program while it waits for that answer.
  std::function<void(std::size_t heard)> BeforeAnswer;

 private:
  void Hear();

  PseudoTerminal terminal_;
  QTemporaryDir folder_;
  std::string link_;
  ScopedEnv com1_;
  // The device keeps the terminal side open too, so that the line stays up while the program
  // closes and reopens its port.
  int held_terminal_ = -1;
  devsim::ServedDevice served_;
  devsim::CommandFramer framer_;
  QSocketNotifier heard_;
  std::vector<std::string> transcript_;
};

}  // namespace virdal::test_support
