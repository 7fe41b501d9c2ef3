#pragma once

#include "devsim/personality.h"

namespace devsim {

// A device of the reply-code dialect: "COK" to a group it has, "CNG" to a command it refuses,
// "CNU" to an item it does not have, "D" + value (between the item's prefix and unit) to an item
// select and the same as the echo of a write; a write it does not take (an option code it lacks, a
// configuration item outside programming mode on a strict device) is refused.
class ReplyCodePersonality : public Personality {
 protected:
  std::optional<std::string> GroupAccepted() override { return "COK"; }
  std::optional<std::string> UnknownGroup() override { return "CNG"; }
  std::optional<std::string> ItemSelected(StoredItem& item) override;
  std::optional<std::string> UnknownItem() override { return "CNU"; }
  std::optional<std::string> Data(StoredItem& item, const std::string& data) override;
  std::optional<std::string> OutOfOrder() override { return "CNG"; }
};

}  // namespace devsim
