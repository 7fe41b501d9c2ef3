#pragma once

#include <string>

#include "transfer/read_back_members.h"
#include "transfer/send_list.h"

namespace virdal {

class MessageBoxHost;
class ScreenState;

// The verification of the read-back send loop. Each verifier judges the device's echo (trimmed)
// of one written slot; on success it keeps the echo in the slot's accepted-echo cell, on failure
// it shows the item's verify error with the echo. Numbers are leading numbers (0 for none),
// compared within 0.02, both bounds inclusive.

// One written slot: the list's cells and the value as it was sent.
struct WrittenSlot {
  int slot;
  std::string group;
  std::string key;
  std::string value;
  std::string unit;
};

// The echo's number by its numeric front part ("12.5mA" gives 12.5; 0 for none).
double NumericEchoValue(const std::string& echo);

bool VerifyExactItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo);
// The echo equals the stored display text, untrimmed.
bool VerifyOptionEcho(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo);
bool VerifyNumericItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo);
// Value and echo as two numbers split at the first blank.
bool VerifyRangePairItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written,
                         const std::string& echo);
// The echo's number in the slot's unit (0 for an echo not longer than the unit).
bool VerifyUnitValueItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written,
                         const std::string& echo, UnitNumbers numbers);
// The device's "SET_user_TAG" keeps the value sent; an empty echo (the device reports no tag)
// passes only for a blank tag and keeps " ".
bool VerifyTagItem(MessageBoxHost& messages, SendList& list, const WrittenSlot& written, const std::string& echo);

// The screen's rule for the slot's row (by its kind and key), the echo trimmed first. The echo
// "invalid data" of the screen's read-again key is replaced by a fresh read of the item.
bool VerifyItemValue(ScreenState& screen, SendList& list, const WrittenSlot& written, std::string echo);

}  // namespace virdal
