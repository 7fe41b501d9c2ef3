#include "devsim/reply_code_personality.h"

#include "devsim/item_write.h"

namespace devsim {

namespace {

constexpr std::size_t kTagField = 10;
constexpr const char* kRefused = "CNG";

// The value as the device shows it: its prefix, the value (a tag as a field of ten characters,
// blank when the tag is empty) and its unit.
std::string Shown(const StoredItem& item) {
  std::string value = item.value;
  if (item.tag && value.size() < kTagField) value.resize(kTagField, ' ');
  return item.prefix + value + item.unit;
}

// The data reply of an item. Appended rather than "D" + ..., which GCC 12 misreads as an
// overlapping copy (-Wrestrict).
std::string DataReply(const StoredItem& item) {
  std::string reply = "D";
  reply += Shown(item);
  return reply;
}

}  // namespace

std::optional<std::string> ReplyCodePersonality::ItemSelected(StoredItem& item) {
  item.TakeReading();
  return DataReply(item);
}

std::optional<std::string> ReplyCodePersonality::Data(StoredItem& item, const std::string& data) {
  if (!WriteAllowed(item)) return kRefused;
  const std::optional<std::string> shown = TakeWrite(item, data);
  if (!shown) return kRefused;
  StoredItem echoed = item;
  echoed.value = *shown;
  return DataReply(echoed);
}

}  // namespace devsim
