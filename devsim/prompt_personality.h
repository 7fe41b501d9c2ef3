#pragma once

#include "devsim/personality.h"

namespace devsim {

// A device of the text-prompt dialect. Every answer starts with "D": the group select is answered
// with blanks and the prompt, the item select with the item's name ("D" alone for an item it does
// not have), "D" alone with the value between the item's prefix and unit ("TAG not entered!" for an
// empty tag), "D" + value with the value written, shown the same way, and "D" + a part the item
// answers with that part. Commands it cannot place go unanswered.
class PromptPersonality : public Personality {
 public:
  // The prompt as this device writes it ("enter item" unless set).
  void SetPrompt(std::string prompt) { prompt_ = std::move(prompt); }

 protected:
  std::optional<std::string> GroupAccepted() override { return "D      " + prompt_; }
  std::optional<std::string> UnknownGroup() override { return std::nullopt; }
  std::optional<std::string> ItemSelected(StoredItem& item) override { return "D" + item.name; }
  std::optional<std::string> UnknownItem() override { return "D"; }
  std::optional<std::string> Data(StoredItem& item, const std::string& data) override;
  std::optional<std::string> OutOfOrder() override { return std::nullopt; }

 private:
  std::string prompt_ = "enter item";
};

}  // namespace devsim
