#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devsim {

struct UserTable;

// How an item's echo of a write departs from the value written: the device takes the value in
// another form and shows that form in the echo and in later reads.
struct EchoFault {
  enum class Kind {
    kNone,
    // The number written, moved by `amount`.
    kNumberOff,
    // `text` instead of the value.
    kOtherText,
    // The value without its first blank.
    kBlankMissing,
  };
  Kind kind = Kind::kNone;
  double amount = 0;
  std::string text;
};

// One option of an option item: the code a write gives and the text the device shows for it.
struct ItemOption {
  std::string code;
  std::string text;
};

// One parameter item of the simulated device.
struct StoredItem {
  StoredItem() = default;
  StoredItem(std::string name, std::string value, bool tag = false, std::string prefix = "")
      : name(std::move(name)), value(std::move(value)), tag(tag), prefix(std::move(prefix)) {}

  // What the device answers to the item select in the prompt dialect.
  std::string name;
  std::string value;
  // A tag item: the reply-code device shows its value as a field of ten characters, the prompt
  // device answers "TAG not entered!" while it is empty.
  bool tag = false;
  // Text the device puts before the value in every answer ("TG:", "FINZER" ...).
  std::string prefix;
  // Text the device puts after the value (a unit it reports with the number).
  std::string unit;
  // Data texts that ask the item for one of its parts instead of writing it, with the answers
  // ("2" and "5" of the tag item of some prompt devices); an empty answer gives the value held.
  std::map<std::string, std::string> part_reads;
  // Display texts of an option item whose writes give the row number ("2" stores the third text);
  // reads answer the stored text.
  std::vector<std::string> option_texts;
  // The value "R" restarts the device, which then hears nothing for a while.
  bool restarts = false;
  // Codes a prompt device's write may put before the value ("D" on the pair items, "5" on the tag
  // of the second compact generation): "D" + code + value writes the value.
  std::vector<std::string> write_codes;
  // What a prompt device answers a write with instead of the value ("SET_user_TAG"); "": the value.
  std::string write_reply;
  // A user table the item holds field by field (items 60 to 62 of the universal compact and micro
  // devices); its data commands are the table's sub-commands.
  std::shared_ptr<UserTable> table;
  // An option item takes one of these codes and then shows the option's text; it refuses any other
  // code. Empty: the item takes any value as it is.
  std::vector<ItemOption> options;
  // Where the options follow another item of the device (the input range on the input type): gives
  // the options in force, taken before each write. Unset: `options` hold.
  std::function<std::vector<ItemOption>()> options_in_force;
  // Where the value follows another item of the device (the micro input range on the input type):
  // gives the value in force, taken before each read. Unset: `value` holds.
  std::function<std::string()> value_in_force;
  // The echo of a write shows the code written, not the option's text (the counters' count
  // direction).
  bool echoes_code = false;
  // A number item: the decimals the device writes a number it takes with ("5" is kept as "5.00"
  // with two), a number sent with more decimals keeping its own; -1: the item keeps the text it
  // takes as it was sent.
  int decimals = -1;
  EchoFault echo_fault;
  // Data commands (the text after "D") that the item answers in a dialogue of its own; nothing for
  // a command it answers as any other item does.
  std::function<std::optional<std::string>(const std::string& data)> dialogue;

  // Live values: each read of the item takes the next of these as its value, over and over.
  std::vector<std::string> readings;
  std::size_t next_reading = 0;

  // The value a read answers: the next live value where the item has them.
  const std::string& TakeReading();
  // The value the item holds now.
  std::string Held() const { return value_in_force ? value_in_force() : value; }
};

// The device's parameters by (group, item), both as the two-digit texts of the commands.
class ItemStore {
 public:
  void Define(const std::string& group, const std::string& item, StoredItem stored);
  // The item of the group; an item text with a qualifier ("14_0", "15_Min") addresses the item of
  // its two leading digits, as the device reads only those.
  StoredItem* Find(const std::string& group, const std::string& item);
  const StoredItem* Find(const std::string& group, const std::string& item) const;
  bool Has(const std::string& group, const std::string& item) const;
  bool HasGroup(const std::string& group) const;
  // The item's value; "" for an item the device does not have.
  std::string Value(const std::string& group, const std::string& item) const;
  // Sets the value of an item the device has; throws std::out_of_range for one it lacks.
  void SetValue(const std::string& group, const std::string& item, std::string value);
  // The values successive reads of an item the device has answer, in turn and then again from the
  // first; throws std::out_of_range for an item it lacks.
  void SetReadings(const std::string& group, const std::string& item, std::vector<std::string> readings);
  // Every item's value by group and item, to compare what two devices hold.
  std::map<std::pair<std::string, std::string>, std::string> Values() const;

 private:
  std::map<std::pair<std::string, std::string>, StoredItem> items_;
};

}  // namespace devsim
