#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devsim/eeprom.h"
#include "devsim/personality.h"

namespace devsim {

// How the device fumbles an address command naming a given address.
enum class EepromFault {
  kRefuseAddress,      // answers "CNG"
  kSilence,            // answers nothing
  kLowerCaseReadBack,  // takes the address, but the next read answers with lower-case digits
};

// The EEPROM access dialogue of a compact device. "G99" is answered "D      enter item" and then
// "I10" "D   EEPROM Access" (another item of group 99 is answered "D"). In access, "DSaaaa-n"
// (four upper-case hex digits, a count of 1 to 16) sets the address and count and is answered
// "COK"; "D" + 2n upper-case hex digits writes them as a page write, "COK"; "D" alone answers "D"
// and the n bytes from the address. A malformed command, or data without an address, is answered
// "CNG"; other commands go unanswered. The next "G" command leaves access and goes on to the item
// dialogue.
class EepromDialogue {
 public:
  explicit EepromDialogue(Eeprom& eeprom) : eeprom_(eeprom) {}

  // Lets the dialogue see every command of the device before its item dialogue does.
  void AttachTo(Personality& personality);
  // The answer when the command belongs to the dialogue; nothing when the item dialogue takes it.
  std::optional<Reply> Take(const std::string& command);

  bool InAccess() const { return in_access_; }

  // The n-th address command (1-based; 0: every one) naming the address misbehaves.
  void InjectFault(int address, int occurrence, EepromFault fault);

 private:
  struct Fault {
    int address;
    int occurrence;
    EepromFault fault;
  };
  Reply GroupNinetyNine(const std::string& command);
  Reply InAccessCommand(const std::string& command);
  Reply Address(const std::string& text);
  Reply ReadBytes() const;
  Reply WriteBytes(const std::string& digits);
  std::optional<EepromFault> FaultFor(int address);

  Eeprom& eeprom_;
  bool group_selected_ = false;
  bool in_access_ = false;
  std::optional<int> address_;
  int count_ = 0;
  bool lower_case_read_ = false;
  std::vector<Fault> faults_;
  std::map<int, int> address_arrivals_;
};

}  // namespace devsim
