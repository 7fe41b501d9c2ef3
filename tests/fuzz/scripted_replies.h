#pragma once

#include <cstddef>
#include <string>

#include "platform/headless/sim_port.h"

namespace virdal::fuzz {

// A device that answers every command the program writes with the next reply of a script taken
// from a fuzz input. Replies follow each other, each ended by 0x00; once the script is used up the
// device stays silent, and an empty reply is silence too. Inside a reply, 0x01 and the byte after
// it split it: the next piece arrives that many times 25 ms after the one before, so a reply may
// straddle the reply time-out. Every other byte, CR and LF included, goes on the line as it is.
class ScriptedReplies {
 public:
  static constexpr std::int64_t kTurnaroundMs = 20;
  static constexpr std::int64_t kGapUnitMs = 25;

  ScriptedReplies(SimPort& port, std::string script);

 private:
  void AnswerNextReply();

  SimPort& port_;
  std::string script_;
  std::size_t next_ = 0;
};

// Every command the program wrote ends with its CR and holds no other character below 32: a CR or
// LF inside would split it into two commands, and the device reads no other control character.
void ExpectCleanCommands(const SimPort& port);

}  // namespace virdal::fuzz
