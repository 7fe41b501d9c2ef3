#pragma once

#include <string>

#include "transfer/send_list.h"

namespace virdal {

class ScreenState;

// How the first series judges the device's echo of a written slot against the value the screen
// stores (the send list's stored value, untrimmed). An accepted echo is kept in the slot's accepted
// echo cell.
//
// A slot with a reply prefix compares the echo without the prefix's length of characters (nothing
// when the echo is not longer), trimmed unless it is the empty tag's ten blanks:
// - "TG:" (the tag): exactly the value sent (the stored tag without the blanks at its ends);
// - "FINZER", "FINSPN" (fine adjustments, which the device changes itself): any echo;
// - any other prefix: the echo's number within 0.02 of the stored value's number (leading numbers,
//   0 when there is none), both bounds inclusive. On the universal screen the alarm slots whose
//   setpoint unit is the engineering unit allow 0.05 % of the input span instead.
// A slot without a prefix (an option) compares the trimmed echo exactly with the stored display
// text. On the universal screen an empty echo fails and a skipped item's echo passes untouched.
bool VerifyItemEcho(const ScreenState& screen, SendList& list, int slot, const std::string& echo);

// The echo as the model's rule for the item cuts or completes it before the comparison; an echo
// too short for its cut becomes "".
std::string ApplyEchoRule(const ScreenState& screen, const std::string& key, const std::string& echo);

}  // namespace virdal
