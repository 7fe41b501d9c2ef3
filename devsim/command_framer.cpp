/*
 * Gathers received bytes and cuts off a command at each CR.
 */
#include "devsim/command_framer.h"

namespace devsim {

std::vector<std::string> CommandFramer::Feed(const std::string& bytes) {
  partial_ += bytes;
  std::vector<std::string> commands;
  // "A\rB\rC" yields "A" and "B" and keeps "C".
  for (std::size_t cr; (cr = partial_.find('\r')) != std::string::npos;) {
    commands.push_back(partial_.substr(0, cr));
    partial_.erase(0, cr + 1);
  }
  return commands;
}

}  // namespace devsim
