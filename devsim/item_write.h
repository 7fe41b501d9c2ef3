#pragma once

#include <optional>
#include <string>

#include "devsim/item_store.h"

namespace devsim {

// What an item of the simulated device does with a value written to it.

// The item takes the written value: an option item the text of the option whose code was written,
// any other item the value itself, each in the form its echo fault gives. Returns what the echo
// shows in place of the value (the code written, on an item that echoes its code); nullopt, with
// the item unchanged, when it refuses the value (a code none of its options has).
std::optional<std::string> TakeWrite(StoredItem& item, const std::string& written);

// A number item's text in its format of `decimals` decimals: one number, or the two numbers of a
// pair ("4 20"), each with at least that many decimals, blanks around them dropped. Any other text
// as it is.
std::string InNumberFormat(const std::string& text, int decimals);

// The decimals a text of one number or of a pair of numbers shows (the more of the two); nullopt
// for any other text.
std::optional<int> ShownDecimals(const std::string& text);

// The echo faults a test gives an item.
EchoFault NumberOff(double amount);
EchoFault OtherText(std::string text);
EchoFault BlankMissing();

}  // namespace devsim
