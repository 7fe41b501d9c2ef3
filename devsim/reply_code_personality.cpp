#include "devsim/reply_code_personality.h"

namespace devsim {

namespace {

constexpr std::size_t kTagField = 10;

// A tag shows as "TG:" and a field of ten characters, blank when the tag is empty.
std::string Shown(const StoredItem& item) {
  if (!item.tag) return item.value;
  std::string field = item.value;
  if (field.size() < kTagField) field.resize(kTagField, ' ');
  return "TG:" + field;
}

// The data reply of an item. Appended rather than "D" + ..., which GCC 12 misreads as an
// overlapping copy (-Wrestrict).
std::string DataReply(const StoredItem& item) {
  std::string reply = "D";
  reply += Shown(item);
  return reply;
}

}  // namespace

std::optional<std::string> ReplyCodePersonality::ItemSelected(const StoredItem& item) { return DataReply(item); }

std::optional<std::string> ReplyCodePersonality::Data(StoredItem& item, const std::string& data) {
  item.value = data;
  return DataReply(item);
}

}  // namespace devsim
