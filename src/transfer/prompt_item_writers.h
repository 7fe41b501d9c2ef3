#pragma once

#include <string>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

class PromptDialect;
class SerialLink;

// The writers of the prompt-dialect screens' send loop. Each returns the device's echo of the
// value, "" when the value was not written or not answered. Every exchange has up to 4 attempts.

// The item read, and written only when it answered (item 2, the tag, is written regardless).
std::string WriteItemChecked(PromptDialect& dialect, const std::string& group, const std::string& key,
                             const std::string& value);

// The code a frequency screen writes to group 01 item 11 to give the next value's unit; "" for a
// unit that is no frequency unit (the screen writes no code then).
std::string FrequencyUnitCode(ScreenId screen, std::string_view unit);

// A value of a frequency screen: the item read (an unanswered read writes nothing, item 2
// excepted), the unit's code written first where the unit is a frequency unit (500 ms after it;
// an unanswered code writes nothing more), then 500 ms and the value itself.
std::string WriteFrequencyItem(ScreenId screen, SerialLink& link, PromptDialect& dialect, const std::string& group,
                               const std::string& key, const std::string& value, const std::string& unit);

// The second compact generation's writer: the tag ("90_tag", item 90) by its part "5" and then
// "5" + value, without a read first; items 11 and 12 as "D" + value; any other item after a read
// it answered (no exception for the tag of other screens).
std::string WriteOneItem(PromptDialect& dialect, const std::string& group, const std::string& key,
                         const std::string& value);

}  // namespace virdal
