/*
 * Copies identity texts from the EEPROM into the item store each time the EEPROM dialogue leaves a
 * command to the items. The installed function holds references, so the dialogue and the EEPROM
 * must live as long as the device uses it.
 */
#include "devsim/compact_eeprom_items.h"

#include <string>

namespace devsim {

namespace {

constexpr int kTextWidth = 16;
constexpr int kModelTextAt = 48;
constexpr int kInputTypeTextAt = 80;
constexpr int kOutputTypeTextAt = 96;

std::string TrimmedText(const Eeprom& eeprom, int address) {
  const std::string text = eeprom.Peek(address, kTextWidth);
  const auto first = text.find_first_not_of(' ');
  // With blanks alone there is no first character, and substr would throw on npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ShowModelData(ItemStore& store, const Eeprom& eeprom) {
  if (StoredItem* model = store.Find("01", "00")) model->name = TrimmedText(eeprom, kModelTextAt);
  if (store.Has("01", "10")) store.SetValue("01", "10", TrimmedText(eeprom, kInputTypeTextAt));
  if (store.Has("01", "11")) store.SetValue("01", "11", TrimmedText(eeprom, kOutputTypeTextAt));
}

}  // namespace

void FollowEepromModelData(Personality& device, EepromDialogue& dialogue, const Eeprom& eeprom) {
  device.SetTakeover([&device, &dialogue, &eeprom](const std::string& command) {
    std::optional<Reply> reply = dialogue.Take(command);
    // Refreshed before the item dialogue sees the command, so it answers with current texts.
    if (!reply) ShowModelData(device.store(), eeprom);
    return reply;
  });
}

}  // namespace devsim
