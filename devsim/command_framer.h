#pragma once

#include <string>
#include <vector>

namespace devsim {

// Cuts what the device hears into commands: each ends at a CR; bytes after the last CR wait for
// the rest of their command.
class CommandFramer {
 public:
  // The commands, without their CR, that these bytes complete.
  std::vector<std::string> Feed(const std::string& bytes);

 private:
  std::string partial_;
};

}  // namespace devsim
