#pragma once

#include <optional>
#include <string>

namespace virdal::test_support {

// A pseudo-terminal pair: the test plays the device on the controller side; the terminal side
// stands in for a serial device.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& path() const { return path_; }
  int controller() const { return controller_; }

  // Bytes from the program until one ends with CR (or the time runs out).
  std::string ReadCommand(int timeout_ms = 5000);
  void Write(const std::string& bytes);
  // The device side goes away, as a pulled cable or adapter: the terminal side is hung up.
  void HangUp();

 private:
  int controller_ = -1;
  std::string path_;
};

// Sets an environment variable for the life of the object, then gives it back the value it had.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> before_;
};

}  // namespace virdal::test_support
