#include "devsim/prompt_personality.h"

namespace devsim {

std::optional<std::string> PromptPersonality::Data(StoredItem& item, const std::string& data) {
  if (data.empty()) return item.tag && item.value.empty() ? "DTAG not entered!" : "D" + item.value;
  item.value = data;
  return "D" + data;
}

}  // namespace devsim
