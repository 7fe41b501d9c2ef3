#pragma once

#include <string>
#include <string_view>

namespace virdal {

class ScreenState;

// The screens keep an option item (list box or option group) as the display text the user chose;
// the device takes a code. DOWNLOAD encodes each option item when it lists it, by the screen's and
// the model's rule (option_rules.h).

// The code of the stored option text at the device address (group, item), trimmed of blanks, by
// the rule of the item key; "" (not sent) for an empty text, a key without a rule, and a text that
// no row of the rule's table holds.
std::string EncodeOptionValue(const ScreenState& screen, int group, int item, std::string_view item_key);

// True when the item's rule would send a code but its table holds no row of the stored text (a
// range kept from another input type, a text from a file): the item cannot be written as shown.
// False for the texts that are not sent by design (empty, "NEEDLESS", a key without a rule, an
// input type without output list).
bool IsUnencodableOptionValue(const ScreenState& screen, int group, int item, std::string_view item_key);

// The range list of the stored input type (group 1 item 10) among the first five "$I11" titles:
// the first title equal to its "$I10" row's link field (field 7), 5 when none is. An input type in
// no "$I10" row links to "".
int OutputTableColumn(const ScreenState& screen);

}  // namespace virdal
