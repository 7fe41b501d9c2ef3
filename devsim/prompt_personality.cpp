#include "devsim/prompt_personality.h"

#include "devsim/item_write.h"
#include "devsim/user_tables.h"

namespace devsim {

namespace {

std::string ValueReply(const StoredItem& item) {
  if (item.tag && item.value.empty()) return "DTAG not entered!";
  std::string reply = "D";
  reply += item.prefix + item.value + item.unit;
  return reply;
}

// The value a write gives: the data without the code it was sent behind.
std::string WrittenValue(const StoredItem& item, const std::string& data) {
  for (const std::string& code : item.write_codes)
    if (data.size() > code.size() && data.starts_with(code)) return data.substr(code.size());
  return data;
}

}  // namespace

// A write the device refuses (outside programming mode on a strict device, or a code none of the
// item's options has) leaves the item as it was and answers its value. An option item takes the
// text of the option whose code was written. A write is answered with the value taken, without the
// label ("TG:") a read puts before it.
std::optional<std::string> PromptPersonality::Data(StoredItem& item, const std::string& data) {
  if (item.table) return AnswerUserTable(*item.table, data);
  if (const auto part = item.part_reads.find(data); part != item.part_reads.end())
    return "D" + (part->second.empty() ? item.value : part->second);
  if (data.empty()) {
    item.TakeReading();
    return ValueReply(item);
  }
  if (!WriteAllowed(item)) return ValueReply(item);
  const std::optional<std::string> shown = TakeWrite(item, WrittenValue(item, data));
  if (!shown) return ValueReply(item);
  if (!item.write_reply.empty()) return "D" + item.write_reply;
  StoredItem echoed = item;
  echoed.value = *shown;
  echoed.prefix.clear();
  return ValueReply(echoed);
}

}  // namespace devsim
