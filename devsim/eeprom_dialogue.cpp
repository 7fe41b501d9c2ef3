/*
 * Answers the EEPROM access commands as a small state machine that sits in front of the item
 * dialogue. Take routes each command by state: a "G" command sets or clears the group, "I10" opens
 * access, and in access an address command fixes the place that later reads and writes use.
 * Injected faults act on address commands alone.
 */
#include "devsim/eeprom_dialogue.h"

#include <algorithm>

namespace devsim {

namespace {

constexpr const char* kGroupPrompt = "D      enter item";
constexpr const char* kAccessAnswer = "D   EEPROM Access";
constexpr const char* kAccepted = "COK";
constexpr const char* kRefused = "CNG";
constexpr int kMaxCount = Eeprom::kPageSize;

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool UpperHex(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return Digit(c) || (c >= 'A' && c <= 'F'); });
}

std::optional<int> PlainCount(const std::string& text) {
  // "1" to "16" pass; "0", "08" and "17" do not. The limit of two digits also keeps std::stoi in
  // range.
  if (text.empty() || text.size() > 2 || text.front() == '0' || !std::all_of(text.begin(), text.end(), Digit))
    return std::nullopt;
  const int count = std::stoi(text);
  if (count > kMaxCount) return std::nullopt;
  return count;
}

std::string ToHex(const std::string& bytes, bool lower_case) {
  const char* digits = lower_case ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string text;
  for (char byte : bytes) {
    // Unsigned, so that a byte from 0x80 up does not become a negative index into the digits.
    const auto value = static_cast<unsigned char>(byte);
    text += digits[value >> 4];
    text += digits[value & 0xF];
  }
  return text;
}

std::string FromHex(const std::string& digits) {
  std::string bytes;
  // Needs pairs of hex digits, which WriteBytes checks beforehand; std::stoi would throw on
  // others.
  for (std::size_t at = 0; at + 1 < digits.size(); at += 2)
    bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
  return bytes;
}

}  // namespace

void EepromDialogue::AttachTo(Personality& personality) {
  personality.SetTakeover([this](const std::string& command) { return Take(command); });
}

// The result has two levels: an empty outer optional passes the command on to the item dialogue,
// while an empty Reply inside it means the command was taken and the device keeps silent.
std::optional<Reply> EepromDialogue::Take(const std::string& command) {
  if (!command.empty() && command.front() == 'G') {
    in_access_ = false;
    group_selected_ = command == "G99";
    if (group_selected_) return Reply(kGroupPrompt);
    return std::nullopt;
  }
  if (in_access_) return InAccessCommand(command);
  if (group_selected_) return GroupNinetyNine(command);
  return std::nullopt;
}

void EepromDialogue::InjectFault(int address, int occurrence, EepromFault fault) {
  faults_.push_back({address, occurrence, fault});
}

Reply EepromDialogue::GroupNinetyNine(const std::string& command) {
  if (command == "I10") {
    in_access_ = true;
    // An address from an earlier access does not carry over, so data sent before a new address is
    // refused.
    address_.reset();
    return kAccessAnswer;
  }
  if (!command.empty() && command.front() == 'I') return "D";
  return std::nullopt;
}

Reply EepromDialogue::InAccessCommand(const std::string& command) {
  // Tested before the plain "D" forms, since an address command would otherwise be taken for a
  // write.
  if (command.rfind("DS", 0) == 0) return Address(command.substr(2));
  if (command == "D") return ReadBytes();
  if (!command.empty() && command.front() == 'D') return WriteBytes(command.substr(1));
  return std::nullopt;
}

Reply EepromDialogue::Address(const std::string& text) {
  // Cleared before any check, so after a refused or silent address command the next read or write
  // gets "CNG" instead of using the old address.
  address_.reset();
  lower_case_read_ = false;
  const auto count = text.size() > 5 && text[4] == '-' ? PlainCount(text.substr(5)) : std::nullopt;
  if (!count || !UpperHex(text.substr(0, 4))) return kRefused;
  const int address = std::stoi(text.substr(0, 4), nullptr, 16);
  // The range may end exactly at the last byte: "1FF0-16" gives 8176 + 16 = 8192 and passes,
  // "1FF1-16" is refused.
  if (address + *count > Eeprom::kSize) return kRefused;
  const auto fault = FaultFor(address);
  if (fault == EepromFault::kSilence) return std::nullopt;
  if (fault == EepromFault::kRefuseAddress) return kRefused;
  lower_case_read_ = fault == EepromFault::kLowerCaseReadBack;
  address_ = address;
  count_ = *count;
  return kAccepted;
}

Reply EepromDialogue::ReadBytes() const {
  if (!address_) return kRefused;
  // Appended rather than "D" + ..., which GCC 12 misreads as an overlapping copy (-Wrestrict).
  std::string reply = "D";
  reply += ToHex(eeprom_.Read(*address_, count_), lower_case_read_);
  return reply;
}

Reply EepromDialogue::WriteBytes(const std::string& digits) {
  // Two digits per byte: after a count of 3, exactly 6 digits are accepted.
  if (!address_ || digits.size() != 2 * static_cast<std::size_t>(count_) || !UpperHex(digits)) return kRefused;
  eeprom_.PageWrite(*address_, FromHex(digits));
  return kAccepted;
}

std::optional<EepromFault> EepromDialogue::FaultFor(int address) {
  // Counts on every call, so it must be called once per address command; malformed ones are
  // refused earlier and do not count. With occurrence 2 the first command for the address works
  // and the second fails.
  const int arrival = ++address_arrivals_[address];
  for (const Fault& fault : faults_)
    if (fault.address == address && (fault.occurrence == 0 || fault.occurrence == arrival)) return fault.fault;
  return std::nullopt;
}

}  // namespace devsim
