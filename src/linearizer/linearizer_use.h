#pragma once

#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// Whether the first-series model's user linearizer is in use: CHECK judges its table and DOWNLOAD
// writes it only then.

// The input type names the linearizer function, in either of the spellings the devices use.
bool NamesLinearizerFunction(std::string_view input_type);

// True when the on button (1) of `Opt_Lnr` or of `Opt_Table` is chosen, for the model QHY (whose
// 16 points are always on), and for the model QLB when its input type (group 1, item 10) names the
// linearizer function.
bool IsLinearizerUsed(const ScreenState& screen);

}  // namespace virdal
