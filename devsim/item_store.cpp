#include "devsim/item_store.h"

namespace devsim {

void ItemStore::Define(const std::string& group, const std::string& item, StoredItem stored) {
  items_[{group, item}] = std::move(stored);
}

StoredItem* ItemStore::Find(const std::string& group, const std::string& item) {
  auto found = items_.find({group, item});
  return found == items_.end() ? nullptr : &found->second;
}

bool ItemStore::HasGroup(const std::string& group) const {
  auto first = items_.lower_bound({group, ""});
  return first != items_.end() && first->first.first == group;
}

std::string ItemStore::Value(const std::string& group, const std::string& item) const {
  auto found = items_.find({group, item});
  return found == items_.end() ? "" : found->second.value;
}

}  // namespace devsim
