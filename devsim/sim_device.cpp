/*
 * Plays a serial device on the port's virtual clock. A write to the port reaches Hear, which
 * frames it into commands, counts them and passes each to Answer; there the responder's reply
 * becomes timed chunks, runs through the matching faults and the filter, and is scheduled on the
 * port. The helper functions build those faults as rewrites of a chunk list, so they can be
 * chained.
 */
#include "devsim/sim_device.h"

#include <algorithm>

namespace devsim {

Misbehaviour Silence() {
  return [](std::vector<TimedChunk>) { return std::vector<TimedChunk>{}; };
}

Misbehaviour Delay(std::int64_t extra_ms) {
  return [extra_ms](std::vector<TimedChunk> chunks) {
    for (auto& chunk : chunks) chunk.after_ms += extra_ms;
    return chunks;
  };
}

// Offsets count from the start of the joined reply and must not decrease; one past the end is
// pulled back to it. "DOK\r" cut at 1 and 3 with a gap of 50 gives "D" at 0, "OK" at 50 and "\r"
// at 100.
Misbehaviour SplitAt(std::vector<std::size_t> offsets, std::int64_t gap_ms) {
  return [offsets, gap_ms](std::vector<TimedChunk> chunks) {
    if (chunks.empty()) return chunks;
    std::string all;
    for (const auto& chunk : chunks) all += chunk.bytes;
    std::vector<TimedChunk> out;
    std::size_t from = 0;
    std::int64_t at = chunks.front().after_ms;
    for (std::size_t cut : offsets) {
      cut = std::min(cut, all.size());
      out.push_back({at, all.substr(from, cut - from)});
      from = cut;
      at += gap_ms;
    }
    out.push_back({at, all.substr(from)});
    return out;
  };
}

Misbehaviour SendInstead(std::string bytes) {
  return [bytes](std::vector<TimedChunk> chunks) {
    // With no reply to replace, the bytes still go out, at offset 0.
    const std::int64_t at = chunks.empty() ? 0 : chunks.front().after_ms;
    return std::vector<TimedChunk>{{at, bytes}};
  };
}

Misbehaviour StrayBefore(std::string bytes, std::int64_t gap_ms) {
  return [bytes, gap_ms](std::vector<TimedChunk> chunks) {
    for (auto& chunk : chunks) chunk.after_ms += gap_ms;
    chunks.insert(chunks.begin(), TimedChunk{0, bytes});
    return chunks;
  };
}

Misbehaviour LineAfter(std::string bytes, std::int64_t gap_ms) {
  return [bytes, gap_ms](std::vector<TimedChunk> chunks) {
    if (chunks.empty()) return chunks;
    chunks.push_back({chunks.back().after_ms + gap_ms, bytes});
    return chunks;
  };
}

Misbehaviour SentTwice(std::int64_t gap_ms) {
  return [gap_ms](std::vector<TimedChunk> chunks) {
    std::string all;
    for (const auto& chunk : chunks) all += chunk.bytes;
    // The repeat is one joined chunk, even if the first sending was split; no reply stays no
    // reply.
    return LineAfter(all, gap_ms)(std::move(chunks));
  };
}

SimDevice::SimDevice(virdal::SimPort& port, int baud) : port_(port), baud_(baud) {
  // The handler holds this object's address, so the device must stay in place while the port can
  // write.
  port_.OnWrite = [this](const std::string& bytes) { Hear(bytes); };
}

void SimDevice::InjectFault(const std::string& command, int occurrence, Misbehaviour fault) {
  faults_.push_back({command, occurrence, std::move(fault)});
}

void SimDevice::SendUnprompted(std::int64_t at, const std::string& bytes) { port_.DeliverAt(at, bytes); }

void SimDevice::LineEventDuring(const std::string& command, int occurrence, std::int64_t after_ms, int event) {
  line_events_.push_back({command, occurrence, after_ms, event});
}

std::int64_t SimDevice::WireTimeMs(std::size_t bytes) const {
  // Rounds up to whole milliseconds: 4 bytes at 9600 baud take 4.17 ms and count as 5.
  return static_cast<std::int64_t>((bytes * 10 * 1000 + baud_ - 1) / baud_);
}

bool SimDevice::SpeedMatches() const {
  const std::string& settings = port_.Settings();
  return settings.substr(0, settings.find(',')) == std::to_string(baud_);
}

void SimDevice::ClearTranscript() {
  // Occurrence numbers restart at 1 along with the transcript, for faults and line events too.
  transcript_.clear();
  counts_.clear();
}

int SimDevice::CountOf(const std::string& command) const {
  const auto found = counts_.find(command);
  return found == counts_.end() ? 0 : found->second;
}

void SimDevice::Hear(const std::string& bytes) {
  // At another line speed the device hears only noise.
  if (!SpeedMatches()) return;
  const std::int64_t heard_at = port_.runtime().Now() + WireTimeMs(bytes.size());
  for (const std::string& command : framer_.Feed(bytes)) {
    transcript_.push_back(command);
    // Counted before answering, because Answer takes the occurrence number from this count.
    ++counts_[command];
    Answer(command, heard_at);
  }
}

void SimDevice::Answer(const std::string& command, std::int64_t heard_at) {
  const int occurrence = CountOf(command);
  const std::int64_t start = heard_at + turnaround_ms_;
  // Line events are scheduled ahead of the silence checks, so they happen even when no answer
  // follows.
  for (const auto& line : line_events_)
    if (line.command == command && (line.occurrence == 0 || line.occurrence == occurrence))
      port_.LineEventAt(start + line.after_ms, line.event);

  if (heard_at < silent_until_) return;
  // Set before the responder runs, since FallSilentFor counts from it. That call may come from
  // inside the responder, hence the second check: heard at 100 with 50 ms of silence, this answer
  // is dropped, and a command heard at 150 is answered.
  answering_at_ = heard_at;
  const auto reply = responder_ ? responder_(command) : std::nullopt;
  if (heard_at < silent_until_) return;
  std::vector<TimedChunk> chunks;
  if (reply) chunks.push_back({0, *reply + "\r"});
  for (const auto& fault : faults_)
    if (fault.command == command && (fault.occurrence == 0 || fault.occurrence == occurrence))
      chunks = fault.misbehaviour(std::move(chunks));
  if (answer_filter_) chunks = answer_filter_(command, std::move(chunks));
  // One reply at a time on the wire: an answer waits until the one before has gone out, so a device
  // that answers late also answers the commands heard meanwhile late.
  // So do the pieces of one answer: each goes out once the one before it has.
  const std::int64_t begin = std::max(start, line_free_at_);
  for (const auto& chunk : chunks) {
    const std::int64_t wire = WireTimeMs(chunk.bytes.size());
    // The time is when the chunk's last byte has crossed. With start 120 and a free line, 4 bytes
    // at 9600 baud arrive at 125, and a second chunk due at 120 begins only then.
    const std::int64_t at = std::max(begin + chunk.after_ms, line_free_at_) + wire;
    port_.DeliverAt(at, chunk.bytes);
    line_free_at_ = std::max(line_free_at_, at);
  }
}

}  // namespace devsim
