#pragma once

#include <string>

#include "devsim/personality.h"

namespace devsim {

// The user linearizer of a reply-code device, one item per coordinate: group 01 items 60 to 91 (16
// points) and groups 02 and 03 items 00 to 99 (100 points). Each answers its six-character label
// ("X(01):" for the X of point 1, "Y(01):" for its Y; point 100 is "00"), two blanks and its value,
// and echoes a write in the same form. An item the device already has keeps what it holds.
void AddLinearizerItems(Personality& device);

// From now on a write to the item stores, and echoes, the number sent moved by `amount`.
void EchoOffBy(Personality& device, const std::string& group, const std::string& item, double amount);

}  // namespace devsim
