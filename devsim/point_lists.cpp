/*
 * Answers the data commands of a linearizer item from two lists of 100 texts. The item's dialogue
 * remembers which list was chosen last and shares the lists with the caller of AddPointLists, so
 * either side sees the other's changes. Data it returns nothing for goes on to the item's ordinary
 * handling.
 */
#include "devsim/point_lists.h"

#include <cctype>

namespace devsim {

namespace {

constexpr const char* kItemName = "Linearization Table";

bool IsIndex(const std::string& text) {
  return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1]));
}

// The item's conversation: the chosen list and the device whose mode decides the answers to the
// list choices.
class PointListDialogue {
 public:
  // Keeps a reference to the device, which must outlive the dialogue; the mode is read afresh at
  // each command.
  PointListDialogue(Personality& device, std::shared_ptr<PointLists> lists)
      : device_(device), lists_(std::move(lists)) {}

  std::optional<std::string> operator()(const std::string& data) {
    const bool programming = device_.Mode() == "1";
    if (data == "I" || data == "O") {
      input_ = data == "I";
      return "D" + std::string(input_ ? "input " : "output ") + (programming ? "num-data" : "number");
    }
    if (data == "C") {
      lists_->input.fill("");
      lists_->output.fill("");
      return "Drest_linear";
    }
    const std::string index = data.substr(0, 2);
    // Two digits keep the index within 0 to 99, the size of the lists. "07" reads entry 7 and
    // "07-1.25" first stores "1.25", answering "DIn:07:1.25%" while the input list is chosen; "7"
    // or "07x" is left to the item.
    if (!IsIndex(index) || (data.size() > 2 && data[2] != '-')) return std::nullopt;
    auto& list = input_ ? lists_->input : lists_->output;
    std::string& entry = list[std::stoi(index)];
    if (data.size() > 2) entry = data.substr(3);
    return "D" + (input_ ? "In:" + index + ":" : "Out " + index + " ") + entry + "%";
  }

 private:
  Personality& device_;
  std::shared_ptr<PointLists> lists_;
  bool input_ = true;
};

}  // namespace

std::shared_ptr<PointLists> AddPointLists(Personality& device) {
  auto lists = std::make_shared<PointLists>();
  lists->input.fill("0.00");
  lists->output.fill("0.00");
  if (!device.store().Has("01", "42")) device.store().Define("01", "42", {kItemName, "0"});
  StoredItem& item = *device.store().Find("01", "42");
  item.name = kItemName;
  item.dialogue = PointListDialogue(device, lists);
  return lists;
}

}  // namespace devsim
