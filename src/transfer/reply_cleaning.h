#pragma once

#include <string>
#include <string_view>

#include "files/definition_data.h"

namespace virdal {

// What UPLOAD makes of a device's reply before it stores it: the reply prefix that leads the value
// ("TG:", "FINZER" ...) is cut off by its length (the device's characters are not compared with
// it), and some rows keep only the number. Lengths count characters, never bytes.

// The reply cleaner of the reply-code screens and of two prompt screens: "ERROR", "NEEDLESS" and
// the reply of a row without a prefix stay as they are; any other reply loses as many leading
// characters as the row's prefix has, and is "" when it is no longer than that. The result has no
// blanks at either end.
std::string StripReplyPrefix(const DefinitionData& definition, int row, std::string_view reply);

// The reply cleaner of the compact first generation, the universal compact and the micro screens:
// the prefix cut off as above (no reply is exempt), then a row marked "VAL" keeps only its numeric
// characters when they form a number ("12.5mA" gives "12.5"), else "". Not trimmed: the caller
// trims.
std::string ParseItemReply(const DefinitionData& definition, int row, std::string_view reply);

// A reply with the unit of four characters its device puts after the value removed, trimmed; ""
// for a reply of four characters or fewer.
std::string WithoutFourCharacterUnit(std::string_view reply);

}  // namespace virdal
