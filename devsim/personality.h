#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devsim/item_store.h"
#include "devsim/sim_device.h"

namespace devsim {

// The device's answer to one command; nothing: silence.
using Reply = std::optional<std::string>;

// A device over an item store: the conversation state (group and item selected), the mode item,
// and answers injected in place of its own. Each dialect is a subclass that says what the device
// answers at each step; a command it cannot place leaves the state as it was.
class Personality {
 public:
  virtual ~Personality() = default;

  ItemStore& store() { return store_; }

  // The item whose value is the device's mode: "1" programming, "0" monitor, "A" I/O check.
  void SetModeItem(const std::string& group, const std::string& item);
  std::string Mode() const { return store_.Value(mode_group_, mode_item_); }

  // Strict devices refuse every write of a configuration item (any item but the mode item) while
  // they are not in programming mode, as a real device does.
  void RequireProgrammingModeForWrites(bool required) { programming_mode_required_ = required; }

  // The n-th arrival (1-based; 0: every arrival) of the exact command is answered with this text
  // instead, and the device's state stays as it was.
  void AnswerInstead(const std::string& command, int occurrence, std::string answer);

  // A dialogue of the device's own (its EEPROM access) that sees every command before the item
  // dialogue: it gives the answer to the commands that belong to it and nothing for the others.
  using Takeover = std::function<std::optional<Reply>(const std::string& command)>;
  void SetTakeover(Takeover takeover) { takeover_ = std::move(takeover); }

  // Makes this personality the device's responder; an item that restarts the device silences it.
  void AttachTo(SimDevice& device);

  // How long a restarted device stays silent.
  static constexpr std::int64_t kRestartMs = 2000;
  // The answer to one command (without its CR); nullopt: silence.
  std::optional<std::string> Answer(const std::string& command);
  // The same as the line carries it: the command heard and the answer sent in CP932, as every text
  // of the device (an option's "0-500Ω", a tag) travels.
  std::optional<std::string> AnswerOnLine(const std::string& heard);

 protected:
  virtual std::optional<std::string> GroupAccepted() = 0;
  virtual std::optional<std::string> UnknownGroup() = 0;
  virtual std::optional<std::string> ItemSelected(StoredItem& item) = 0;
  virtual std::optional<std::string> UnknownItem() = 0;
  // A data command to the selected item: a read ("" data) or a write.
  virtual std::optional<std::string> Data(StoredItem& item, const std::string& data) = 0;
  // An item select without a group, or a data command without an item.
  virtual std::optional<std::string> OutOfOrder() = 0;

  // Whether the item may take a write now: not while a strict device is outside programming mode,
  // except the mode item itself.
  bool WriteAllowed(const StoredItem& item) const;

 private:
  struct Instead {
    std::string command;
    int occurrence;
    std::string answer;
  };
  std::optional<std::string> Injected(const std::string& command);
  std::optional<std::string> Group(const std::string& group);
  std::optional<std::string> Item(const std::string& item);
  std::optional<std::string> DataCommand(const std::string& data);

  ItemStore store_;
  std::optional<std::string> group_;
  std::optional<std::string> item_;
  std::string mode_group_ = "01";
  std::string mode_item_ = "01";
  bool programming_mode_required_ = false;
  std::vector<Instead> instead_;
  std::map<std::string, int> arrivals_;
  Takeover takeover_;
  SimDevice* device_ = nullptr;
};

}  // namespace devsim
