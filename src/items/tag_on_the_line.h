#pragma once

#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// Whether the device could give the tag back: on a screen whose device speaks text prompts and
// reads its tag row without a label before the text, a tag that reads as the group select's prompt
// cannot be told from a prompt owed to an earlier command. False then; true for every other tag.
bool TagTheLineCarries(const ScreenState& screen, std::string_view tag_item, std::string_view tag);

}  // namespace virdal
