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

}  // namespace

std::optional<std::string> PromptPersonality::Data(StoredItem& item, const std::string& data) {
  if (item.table) return AnswerUserTable(*item.table, data);
  if (const auto part = item.part_reads.find(data); part != item.part_reads.end()) return "D" + part->second;
  if (data.empty()) item.TakeReading();
  else item.value = data;
  return ValueReply(item);
}

}  // namespace devsim
