#include "devsim/prompt_personality.h"

#include "devsim/user_tables.h"

namespace devsim {

namespace {

std::string ValueReply(const StoredItem& item) {
  if (item.tag && item.value.empty()) return "DTAG not entered!";
  std::string reply = "D";
  reply += item.prefix + item.value + item.unit;
  return reply;
}

// A write is echoed with the value taken and its unit; the prefix belongs to reads only.
std::string EchoReply(const StoredItem& item) { return "D" + item.value + item.unit; }

// The value a write gives: the data without the code it was sent behind.
std::string WrittenValue(const StoredItem& item, const std::string& data) {
  for (const std::string& code : item.write_codes)
    if (data.size() > code.size() && data.starts_with(code)) return data.substr(code.size());
  return data;
}

}  // namespace

// A write the device refuses (outside programming mode on a strict device) leaves the item as it
// was and answers its value.
std::optional<std::string> PromptPersonality::Data(StoredItem& item, const std::string& data) {
  if (item.table) return AnswerUserTable(*item.table, data);
  if (const auto part = item.part_reads.find(data); part != item.part_reads.end()) return "D" + part->second;
  if (data.empty()) {
    item.TakeReading();
    return ValueReply(item);
  }
  if (!WriteAllowed(item)) return ValueReply(item);
  item.value = WrittenValue(item, data);
  if (!item.write_reply.empty()) return "D" + item.write_reply;
  return EchoReply(item);
}

}  // namespace devsim
