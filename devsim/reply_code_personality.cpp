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

}  // namespace

std::optional<std::string> ReplyCodePersonality::ItemSelected(const StoredItem& item) { return "D" + Shown(item); }

std::optional<std::string> ReplyCodePersonality::Data(StoredItem& item, const std::string& data) {
  item.value = data;
  return "D" + Shown(item);
}

}  // namespace devsim
