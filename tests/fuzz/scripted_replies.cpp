/*
 * Answers each write to a port with the next reply of a script, and checks the commands a port has
 * recorded. The write hook resumes the script where the last reply ended and schedules the pieces
 * up to the next 0x00. The hook keeps a pointer to the object, which must outlive the port's last
 * write.
 */
#include "scripted_replies.h"

#include <algorithm>

#include "fuzz_target.h"

namespace virdal::fuzz {

namespace {

constexpr char kEndOfReply = '\x00';
constexpr char kSplit = '\x01';

}  // namespace

ScriptedReplies::ScriptedReplies(SimPort& port, std::string script) : port_(port), script_(std::move(script)) {
  port_.OnWrite = [this](const std::string&) { AnswerNextReply(); };
}

void ScriptedReplies::AnswerNextReply() {
  std::int64_t after = kTurnaroundMs;
  std::string piece;
  while (next_ < script_.size() && script_[next_] != kEndOfReply) {
    const char byte = script_[next_++];
    if (byte != kSplit) {
      piece += byte;
      continue;
    }
    if (!piece.empty()) port_.DeliverAfter(after, piece);
    piece.clear();
    // Gaps add up: "A", 0x01, 0x02, "B" delivers A at 20 ms and B at 70 ms. A 0x00 in this place
    // is a gap of 0 and does not end the reply.
    if (next_ < script_.size()) after += kGapUnitMs * static_cast<unsigned char>(script_[next_++]);
  }
  if (!piece.empty()) port_.DeliverAfter(after, piece);
  next_ = std::min(next_ + 1, script_.size());
}

void ExpectCleanCommands(const SimPort& port) {
  for (const SimPort::Write& write : port.Writes()) {
    const std::string& bytes = write.bytes;
    const bool clean = !bytes.empty() && bytes.back() == '\r' &&
                       std::none_of(bytes.begin(), bytes.end() - 1,
                                    [](char c) { return static_cast<unsigned char>(c) < 32; });
    Expect(clean, "a command that is not one clean line: " + bytes);
  }
}

}  // namespace virdal::fuzz
