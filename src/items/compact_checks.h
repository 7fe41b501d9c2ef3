#pragma once

#include <string_view>

#include "files/screen_state.h"

namespace virdal::CompactChecks {

// The CHECK rules of the compact first generation and its universal-input sibling, one per item
// key (row_check_profile.cpp names them). Each judges the group-1 item of its key from the value
// image and paints nothing but what the tag rule paints; the row's box is painted by the caller.
// Values and limits are the numbers their texts begin with (0 for none).

// The tag: the shared tag rule (at most ten characters besides blanks at its ends, each a printable
// single byte of the device's code page).
bool CheckTag(ScreenState& screen, std::string_view key);

// Output scale 12/13 against the "$I11" row of the output type (01,11), and the second output
// scale 42/43 against the "$I41" row of (01,41): the signed span high - low at least the type's
// least span, and the key's own end within the type's limits. An empty value or a type that no row
// names fails.
bool CheckScaleAgainstType(ScreenState& screen, std::string_view key);
bool CheckScale2AgainstType(ScreenState& screen, std::string_view key);

// Input scale 14/15 by the model's definition file: temperature models (the "User's Define" type
// exempt), voltage and frequency models, potentiometer models; any other model fails.
bool ValidateInputRangeByModel(ScreenState& screen, std::string_view key);

// Input scale 14/15 by the input-type section that the "$I00" row of the input group (01,00)
// names; the user thermocouple and RTD types are exempt, and a group naming no section fails.
bool ValidateInputRange(ScreenState& screen, std::string_view key);

// Fine zero 19 and fine span 20 (stored as its difference from 100): -5 to 5; empty fails.
bool CheckFineAdjustRange(ScreenState& screen, std::string_view key);

}  // namespace virdal::CompactChecks
