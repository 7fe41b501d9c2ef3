#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "devsim/sim_device.h"

namespace virdal::fuzz {

// Alterations of a simulated device's answers, taken from a fuzz input: records of a byte that
// skips that many answers (they go out as the device gives them), a byte that picks what happens to
// the next answer, and a payload ended by 0x00:
//   0 silence; 1 the payload instead (line end included); 2 the payload, then the answer; 3 the
//   answer cut to as many bytes as the payload's first byte says; 4 the answer split at the
//   payload's first byte, the rest that many times 25 ms later as its second byte says; 5 the
//   answer that many times 25 ms late as the payload's first byte says; 6 the payload and a CR
//   instead, a well-formed answer of the wrong content; 7 one byte of the answer (at the payload's
//   first byte) replaced by the payload's second byte.
// Answers after the last record go out as the device gives them.
class ReplyAlterations {
 public:
  explicit ReplyAlterations(const std::string& script);

  // Alters the device's answers from now on.
  void AlterFrom(devsim::SimDevice& device);

 private:
  struct Alteration {
    std::size_t answer;  // counted from 0 since AlterFrom
    int kind;
    std::string payload;
  };
  std::vector<devsim::TimedChunk> Alter(std::vector<devsim::TimedChunk> chunks);

  std::vector<Alteration> alterations_;
  std::size_t next_ = 0;
  std::size_t answers_ = 0;
};

}  // namespace virdal::fuzz
