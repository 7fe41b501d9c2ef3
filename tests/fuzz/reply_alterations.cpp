/*
 * Parses a script into alterations keyed by answer number, then applies them through a filter on
 * the simulated device's answers. The whole script is read in the constructor; from then on Alter
 * counts the answers that pass and compares each count with the one pending record. That is enough
 * because the parser gives out strictly rising numbers.
 */
#include "reply_alterations.h"

#include <algorithm>

#include "fuzz_target.h"

namespace virdal::fuzz {

namespace {

constexpr std::int64_t kGapUnitMs = 25;
constexpr int kKinds = 8;

// The whole answer as one text (a device answer is one chunk unless a fault split it).
std::string Joined(const std::vector<devsim::TimedChunk>& chunks) {
  std::string text;
  for (const auto& chunk : chunks) text += chunk.bytes;
  return text;
}

unsigned PayloadByte(const std::string& payload, std::size_t index) {
  return index < payload.size() ? static_cast<unsigned char>(payload[index]) : 0;
}

std::vector<devsim::TimedChunk> Once(std::string bytes, std::int64_t after_ms = 0) {
  if (bytes.empty()) return {};
  return {{after_ms, std::move(bytes)}};
}

}  // namespace

ReplyAlterations::ReplyAlterations(const std::string& script) {
  const auto bytes = std::as_bytes(std::span(script));
  InputCursor cursor({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  std::size_t answer = 0;
  while (!cursor.Rest().empty()) {
    // A script that breaks off inside a record still gives one, as missing bytes read as 0: a lone
    // 0x02 silences answer 2.
    answer += cursor.Byte();
    const int kind = cursor.Byte() % kKinds;
    alterations_.push_back({answer, kind, cursor.TextToNul()});
    // The next skip counts from the answer after this one: skips of 1 and 0 alter answers 1 and 2.
    ++answer;
  }
}

void ReplyAlterations::AlterFrom(devsim::SimDevice& device) {
  // The filter keeps a pointer to this object, which must outlive the device's last answer.
  device.SetAnswerFilter(
      [this](const std::string&, std::vector<devsim::TimedChunk> chunks) { return Alter(std::move(chunks)); });
}

std::vector<devsim::TimedChunk> ReplyAlterations::Alter(std::vector<devsim::TimedChunk> chunks) {
  const std::size_t answer = answers_++;
  if (next_ >= alterations_.size() || alterations_[next_].answer != answer) return chunks;
  const Alteration& alteration = alterations_[next_++];
  const std::string& payload = alteration.payload;
  std::string text = Joined(chunks);
  switch (alteration.kind) {
    case 0: return {};
    case 1: return Once(payload);
    case 2: return Once(payload + text);
    case 3: return Once(text.substr(0, std::min<std::size_t>(PayloadByte(payload, 0), text.size())));
    case 4: {
      const std::size_t at = std::min<std::size_t>(PayloadByte(payload, 0), text.size());
      std::vector<devsim::TimedChunk> split = Once(text.substr(0, at));
      // Once drops an empty piece: a split at 0 sends the whole answer late, one at or past the
      // end sends it whole and on time.
      for (auto& rest : Once(text.substr(at), kGapUnitMs * PayloadByte(payload, 1))) split.push_back(rest);
      return split;
    }
    case 5: return Once(text, kGapUnitMs * PayloadByte(payload, 0));
    case 6: return Once(payload + "\r");
    default:
      // A position past the end leaves the answer unchanged.
      if (const std::size_t at = PayloadByte(payload, 0); at < text.size())
        text[at] = static_cast<char>(PayloadByte(payload, 1));
      return Once(text);
  }
}

}  // namespace virdal::fuzz
