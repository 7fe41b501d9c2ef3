/*
 * Keeps the device's items in one map ordered by group and then item, and hands out pointers into
 * it. Lookups first cut a qualified item text down to its two digits, so "14_0" and "14" reach the
 * same entry. Reading a value through the store leaves live readings where they are; only taking a
 * reading from the item itself moves them on.
 */
#include "devsim/item_store.h"

#include <cctype>
#include <stdexcept>
#include <utility>

namespace devsim {

namespace {

// "14_0" → "14"; any other text as it is.
std::string AddressedItem(const std::string& item) {
  const bool qualified = item.size() > 2 && item[2] == '_' && std::isdigit(static_cast<unsigned char>(item[0])) &&
                         std::isdigit(static_cast<unsigned char>(item[1]));
  return qualified ? item.substr(0, 2) : item;
}

}  // namespace

void ItemStore::Define(const std::string& group, const std::string& item, StoredItem stored) {
  // The key is the item text as given, not shortened as in the lookups, so items are defined under
  // their plain two digits. An item already at the address is replaced whole, with its dialogue
  // and readings, while pointers to it stay good.
  items_[{group, item}] = std::move(stored);
}

StoredItem* ItemStore::Find(const std::string& group, const std::string& item) {
  // Casting const away is sound here because this overload runs only on a store that is not const.
  return const_cast<StoredItem*>(std::as_const(*this).Find(group, item));
}

const StoredItem* ItemStore::Find(const std::string& group, const std::string& item) const {
  auto found = items_.find({group, AddressedItem(item)});
  return found == items_.end() ? nullptr : &found->second;
}

bool ItemStore::Has(const std::string& group, const std::string& item) const {
  return items_.contains({group, AddressedItem(item)});
}

bool ItemStore::HasGroup(const std::string& group) const {
  // The empty item text sorts before every other, so this lands on the group's first item if it
  // has one, and otherwise on a later group or the end.
  auto first = items_.lower_bound({group, ""});
  return first != items_.end() && first->first.first == group;
}

std::string ItemStore::Value(const std::string& group, const std::string& item) const {
  auto found = items_.find({group, AddressedItem(item)});
  return found == items_.end() ? "" : found->second.Held();
}

void ItemStore::SetValue(const std::string& group, const std::string& item, std::string value) {
  StoredItem* stored = Find(group, item);
  if (!stored) throw std::out_of_range("the device has no item " + group + "/" + item);
  stored->value = std::move(value);
}

const std::string& StoredItem::TakeReading() {
  // The counter only grows and the remainder wraps it: three readings are taken as 0, 1, 2, 0 and
  // so on. The reading replaces the held value, so it remains visible after the read.
  if (!readings.empty()) value = readings[next_reading++ % readings.size()];
  // Runs last, so a value that follows another item wins over a live reading.
  if (value_in_force) value = value_in_force();
  return value;
}

void ItemStore::SetReadings(const std::string& group, const std::string& item, std::vector<std::string> readings) {
  StoredItem* stored = Find(group, item);
  if (!stored) throw std::out_of_range("the device has no item " + group + "/" + item);
  stored->readings = std::move(readings);
  // Starts the new list from its first value, wherever the old one had got to.
  stored->next_reading = 0;
}

std::map<std::pair<std::string, std::string>, std::string> ItemStore::Values() const {
  std::map<std::pair<std::string, std::string>, std::string> values;
  for (const auto& [address, stored] : items_) values.emplace(address, stored.Held());
  return values;
}

}  // namespace devsim
