/*
 * Turns device snapshots into length-prefixed text and back, and decides from the last one what is
 * left to do once the sender has ended. The encoder and the decoder share one field order and must
 * change together. On the reading side, Feed gathers bytes until a message is whole and has Decode
 * check it; the caller passes each result to GuardState::Take. Malformed input yields no partly
 * filled device: it ends the reading, while the state already taken stands.
 */
#include "gui/end/guard_messages.h"

#include <algorithm>
#include <charconv>

namespace virdal {

namespace {

// A message: its length in decimal digits and a line end, then its kind ('D' the device, 'R' the
// release) and, for the device, its fields, each its length in digits, a colon and its bytes.
constexpr char kDevice = 'D';
constexpr char kRelease = 'R';
// More than a message ever holds; a longer one is out of step.
constexpr std::size_t kLongestMessage = 1 << 16;
constexpr std::size_t kLengthDigits = 6;

// The length goes first, so a field may itself hold colons or line ends: "9600,n,8,1" becomes
// "10:9600,n,8,1", and an empty field "0:".
void AddField(std::string& payload, std::string_view field) {
  payload += std::to_string(field.size());
  payload += ':';
  payload += field;
}

// The fields of a payload; none when they do not read.
std::optional<std::vector<std::string_view>> Fields(std::string_view payload) {
  std::vector<std::string_view> fields;
  while (!payload.empty()) {
    const auto colon = payload.find(':');
    std::size_t length = 0;
    if (colon == std::string_view::npos || colon == 0 || colon > kLengthDigits) return std::nullopt;
    const auto [end, error] = std::from_chars(payload.data(), payload.data() + colon, length);
    // from_chars stops at the first non-digit, so the end check rejects a length such as "12x".
    // The subtraction cannot wrap, since the colon was found inside the payload.
    if (error != std::errc() || end != payload.data() + colon || length > payload.size() - colon - 1)
      return std::nullopt;
    fields.push_back(payload.substr(colon + 1, length));
    payload.remove_prefix(colon + 1 + length);
  }
  return fields;
}

std::optional<bool> Flag(std::string_view field) {
  if (field == "1") return true;
  if (field == "0") return false;
  return std::nullopt;
}

std::optional<ScreenId> ScreenNamed(std::string_view name) {
  const auto found = std::find_if(kScreens.begin(), kScreens.end(), [name](const auto& each) { return each.name == name; });
  if (found == kScreens.end()) return std::nullopt;
  return found->id;
}

// The device's fields, in the order they are written.
constexpr std::size_t kDeviceFields = 7 + kDeviceItemNameSlots;

std::optional<GuardMessage> Decode(std::string_view payload) {
  // A release is the single letter alone; with anything after it, it is refused below.
  if (payload == std::string_view(&kRelease, 1)) return GuardMessage{};
  if (payload.empty() || payload.front() != kDevice) return std::nullopt;
  const auto fields = Fields(payload.substr(1));
  if (!fields || fields->size() != kDeviceFields) return std::nullopt;
  const auto& field = *fields;
  const auto screen = ScreenNamed(field[3]);
  const auto owed = Flag(field[5]);
  const auto held = Flag(field[6]);
  if (!screen || !owed || !held) return std::nullopt;
  GuardedDevice device{.port = std::string(field[0]),
                       .settings = std::string(field[1]),
                       .lock_file = std::string(field[2]),
                       .screen = *screen,
                       .model = std::string(field[4]),
                       .monitor_mode_owed = *owed,
                       .output_held = *held};
  // The item names follow the seven fixed fields, one per slot, empty ones included, so the field
  // count stays constant.
  for (int slot = 0; slot < kDeviceItemNameSlots; ++slot) device.item_names[slot] = field[7 + slot];
  return GuardMessage{device};
}

}  // namespace

std::string EncodeGuardMessage(const GuardMessage& message) {
  std::string payload(1, message.device ? kDevice : kRelease);
  if (const auto& device = message.device) {
    for (std::string_view field : {std::string_view(device->port), std::string_view(device->settings),
                                   std::string_view(device->lock_file), IdentityOf(device->screen).name,
                                   std::string_view(device->model)})
      AddField(payload, field);
    AddField(payload, device->monitor_mode_owed ? "1" : "0");
    AddField(payload, device->output_held ? "1" : "0");
    for (const std::string& name : device->item_names) AddField(payload, name);
  }
  // The length counts the kind letter too: a release goes out as "1", a line end and "R".
  return std::to_string(payload.size()) + '\n' + payload;
}

std::vector<GuardMessage> GuardMessageReader::Feed(std::string_view bytes) {
  std::vector<GuardMessage> messages;
  if (out_of_step_) return messages;
  pending_ += bytes;
  for (;;) {
    const auto line_end = pending_.find('\n');
    if (line_end == std::string::npos) {
      // Up to six digits may still be waiting for their line end; a seventh byte without one
      // cannot belong to a valid length.
      out_of_step_ = pending_.size() > kLengthDigits;
      break;
    }
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(pending_.data(), pending_.data() + line_end, length);
    if (line_end == 0 || line_end > kLengthDigits || error != std::errc() || end != pending_.data() + line_end ||
        length > kLongestMessage) {
      out_of_step_ = true;
      break;
    }
    // The length line stays in pending_ and is parsed again when more bytes come.
    if (pending_.size() - line_end - 1 < length) break;
    const auto message = Decode(std::string_view(pending_).substr(line_end + 1, length));
    if (!message) {
      out_of_step_ = true;
      break;
    }
    messages.push_back(*message);
    // Erased only after decoding, because Decode reads through views into pending_.
    pending_.erase(0, line_end + 1 + length);
  }
  // Messages decoded before the fault are still returned.
  if (out_of_step_) pending_.clear();
  return messages;
}

void GuardState::Take(const GuardMessage& message) {
  if (released_) return;
  if (!message.device) {
    released_ = true;
    return;
  }
  // Each message replaces the whole device, so nothing is merged from earlier ones.
  device_ = message.device;
}

// Either flag is enough for kPutBack: with monitor_mode_owed false and output_held true, the
// device is still put back.
GuardAction GuardState::ActionAfterTheEnd() const {
  if (released_ || !device_) return GuardAction::kNothing;
  return LeftOutOfMonitorMode(*device_) ? GuardAction::kPutBack : GuardAction::kRemoveLeftLock;
}

}  // namespace virdal
