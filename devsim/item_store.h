#pragma once

#include <map>
#include <string>
#include <utility>

namespace devsim {

// One parameter item of the simulated device.
struct StoredItem {
  // What the device answers to the item select in the prompt dialect.
  std::string name;
  std::string value;
  // A tag item: the reply-code device shows it as "TG:" and a ten-character field, the prompt
  // device answers "TAG not entered!" while it is empty.
  bool tag = false;
};

// The device's parameters by (group, item), both as the two-digit texts of the commands.
class ItemStore {
 public:
  void Define(const std::string& group, const std::string& item, StoredItem stored);
  StoredItem* Find(const std::string& group, const std::string& item);
  bool HasGroup(const std::string& group) const;
  // The item's value; "" for an item the device does not have.
  std::string Value(const std::string& group, const std::string& item) const;

 private:
  std::map<std::pair<std::string, std::string>, StoredItem> items_;
};

}  // namespace devsim
