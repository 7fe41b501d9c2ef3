#pragma once

#include <string>
#include <string_view>

namespace virdal {

class ScreenState;

// The input kind of the universal compact screen: the name of the option section that lists the
// kind's input types ("$I10DC", "$I10TC", "$I10RTD" or "$I10PM"), field 2 of the "$I00" row whose
// field 1 is the input type text; "" when no row holds the text (an empty text included).
std::string InputKindOf(const ScreenState& screen, std::string_view input_type);

// Run by UPLOAD's item loop right after group 01 item 00 was read, with the reply as read: the
// items the device's input kind does not have are taken off the screen (flagged not read, not shown
// and not sent, their frames hidden), so the rest of the loop skips them; item 07 is hidden where
// the kind shows no such value, and the table tab is disabled for the temperature kinds. The flags
// hold until the definition file is read again or the user's choice of a kind (or OPEN) shows the
// items again (`ApplyInputKindRule`). A reply of no kind changes nothing, and an item the
// definition lacks is passed over.
void ApplyInputTypeAfterUpload(ScreenState& screen, const std::string& type_reply);

}  // namespace virdal
