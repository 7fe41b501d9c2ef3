#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "devsim/command_framer.h"
#include "platform/headless/sim_port.h"

namespace devsim {

// One piece of a reply on the wire: bytes that reach the program `after_ms` after the reply starts.
struct TimedChunk {
  std::int64_t after_ms;
  std::string bytes;
};

// How one answer goes wrong. Build them with the helpers below; several can be combined by
// applying them in turn.
using Misbehaviour = std::function<std::vector<TimedChunk>(std::vector<TimedChunk> normal)>;

Misbehaviour Silence();
Misbehaviour Delay(std::int64_t extra_ms);
// Splits the reply at the given byte offsets, each piece `gap_ms` after the one before.
Misbehaviour SplitAt(std::vector<std::size_t> offsets, std::int64_t gap_ms);
// Replaces the whole reply, line end included, with these bytes ("COK\r\r", "COK\r\n", "C\rOK\r").
Misbehaviour SendInstead(std::string bytes);
// Stray characters that arrive before the reply, as their own chunk.
Misbehaviour StrayBefore(std::string bytes, std::int64_t gap_ms);
// The reply goes out again `gap_ms` after its last piece: an answer sent twice.
Misbehaviour SentTwice(std::int64_t gap_ms);
// A line of the device's own ("COK\r", "D      enter item\r") follows the reply after `gap_ms`.
Misbehaviour LineAfter(std::string bytes, std::int64_t gap_ms);

// The simulated device behind the headless port. It hears bytes at the line speed of the port's
// settings (and understands them only when they match its own speed), frames commands at CR,
// records every command in its transcript, and answers after its turnaround through a responder
// that the device families supply. Faults can be injected per command and per attempt.
class SimDevice {
 public:
  // Answers one command (without its CR) with the reply text without CR; nullopt: no answer.
  using Responder = std::function<std::optional<std::string>(const std::string& command)>;

  SimDevice(virdal::SimPort& port, int baud);

  void SetBaud(int baud) { baud_ = baud; }
  void SetTurnaround(std::int64_t ms) { turnaround_ms_ = ms; }
  void SetResponder(Responder responder) { responder_ = std::move(responder); }

  // The n-th time (1-based) the exact command arrives, its answer misbehaves; n = 0: every time.
  void InjectFault(const std::string& command, int occurrence, Misbehaviour fault);
  // Every answer, after the injected faults, passes through this before it goes on the line: a
  // peer that alters replies at will (none: answers go out as they are).
  using AnswerFilter = std::function<std::vector<TimedChunk>(const std::string& command, std::vector<TimedChunk>)>;
  void SetAnswerFilter(AnswerFilter filter) { answer_filter_ = std::move(filter); }
  // Bytes the device sends on its own at a virtual time (stray characters between exchanges).
  void SendUnprompted(std::int64_t at, const std::string& bytes);
  // A line-state change or error at `after_ms` after the n-th arrival of the command.
  void LineEventDuring(const std::string& command, int occurrence, std::int64_t after_ms, int event);

  // The device restarts while it answers the current command: that answer and every command heard
  // within `ms` go unanswered.
  void FallSilentFor(std::int64_t ms) { silent_until_ = answering_at_ + ms; }

  // Every command heard, without its CR, in order.
  const std::vector<std::string>& Transcript() const { return transcript_; }
  void ClearTranscript();

  // Time on the wire of a number of bytes at the device's speed (10 bits a byte).
  std::int64_t WireTimeMs(std::size_t bytes) const;

 private:
  struct Fault {
    std::string command;
    int occurrence;
    Misbehaviour misbehaviour;
  };
  struct LineEvent {
    std::string command;
    int occurrence;
    std::int64_t after_ms;
    int event;
  };
  void Hear(const std::string& bytes);
  void Answer(const std::string& command, std::int64_t heard_at);
  bool SpeedMatches() const;
  int CountOf(const std::string& command) const;

  virdal::SimPort& port_;
  int baud_;
  std::int64_t turnaround_ms_ = 20;
  std::int64_t answering_at_ = 0;
  std::int64_t silent_until_ = -1;
  std::int64_t line_free_at_ = 0;
  Responder responder_;
  AnswerFilter answer_filter_;
  CommandFramer framer_;
  std::vector<std::string> transcript_;
  // How often each command stands in the transcript, kept as commands are heard.
  std::unordered_map<std::string, int> counts_;
  std::vector<Fault> faults_;
  std::vector<LineEvent> line_events_;
};

}  // namespace devsim
