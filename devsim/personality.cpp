/*
 * Carries on the device's conversation: a group is selected, then an item in it, then data
 * commands read or write that item. Answer tries an injected answer first, then the takeover, then
 * the command's first letter, and the dialect's virtual methods word the reply. The selection
 * lasts from one command to the next, so an item or data command that comes too early goes to
 * OutOfOrder.
 */
#include "devsim/personality.h"

#include <charconv>

#include "common/text/cp932.h"

namespace devsim {

void Personality::SetModeItem(const std::string& group, const std::string& item) {
  mode_group_ = group;
  mode_item_ = item;
}

void Personality::AnswerInstead(const std::string& command, int occurrence, std::string answer) {
  instead_.push_back({command, occurrence, std::move(answer)});
}

void Personality::AttachTo(SimDevice& device) {
  device_ = &device;
  device.SetResponder([this](const std::string& heard) { return AnswerOnLine(heard); });
}

// The mode item is recognised by its address, so the caller must pass the item held in the store,
// not a copy. Without this exception a strict device could not be written into programming mode.
bool Personality::WriteAllowed(const StoredItem& item) const {
  constexpr const char* kProgrammingMode = "1";
  return !programming_mode_required_ || Mode() == kProgrammingMode ||
         &item == store_.Find(mode_group_, mode_item_);
}

std::optional<std::string> Personality::AnswerOnLine(const std::string& heard) {
  const std::optional<std::string> answer = Answer(virdal::Cp932ToUtf8(heard));
  if (!answer) return std::nullopt;
  return virdal::Utf8ToCp932(*answer);
}

std::optional<std::string> Personality::Answer(const std::string& command) {
  if (auto injected = Injected(command)) return injected;
  // An outer value means the takeover claims the command, even when the reply inside is empty,
  // which is silence.
  if (takeover_)
    if (auto taken = takeover_(command)) return *taken;
  if (command.empty()) return std::nullopt;
  const std::string rest = command.substr(1);
  switch (command.front()) {
    case 'G':
      return Group(rest);
    case 'I':
      return Item(rest);
    case 'D':
      return DataCommand(rest);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> Personality::Injected(const std::string& command) {
  const int arrival = ++arrivals_[command];
  for (const auto& instead : instead_)
    if (instead.command == command && (instead.occurrence == 0 || instead.occurrence == arrival)) return instead.answer;
  return std::nullopt;
}

std::optional<std::string> Personality::Group(const std::string& group) {
  if (!store_.HasGroup(group)) return UnknownGroup();
  group_ = group;
  // The item chosen before belonged to the former group, so data commands must wait for a new item
  // select.
  item_.reset();
  return GroupAccepted();
}

std::optional<std::string> Personality::Item(const std::string& item) {
  if (!group_) return OutOfOrder();
  StoredItem* stored = store_.Find(*group_, item);
  if (!stored) return UnknownItem();
  item_ = item;
  return ItemSelected(*stored);
}

std::optional<std::string> Personality::DataCommand(const std::string& data) {
  if (!group_ || !item_) return OutOfOrder();
  StoredItem& item = *store_.Find(*group_, *item_);
  if (item.dialogue)
    if (auto answer = item.dialogue(data)) return answer;
  if (item.restarts && data == "R") {
    group_.reset();
    item_.reset();
    if (device_) device_->FallSilentFor(kRestartMs);
    return std::nullopt;
  }
  // A whole number within the option list is a zero-based row: with three options "2" passes on
  // the third text, while "3", "-1" and "2x" pass unchanged.
  std::size_t row = 0;
  const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), row);
  if (!data.empty() && error == std::errc() && end == data.data() + data.size() && row < item.option_texts.size())
    return Data(item, item.option_texts[row]);
  return Data(item, data);
}

}  // namespace devsim
