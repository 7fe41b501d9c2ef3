#pragma once

#include "transfer/send_list.h"

namespace virdal {

class ScreenState;

// The send loop of the frequency, compact and micro screens (ReadBackMembers): every slot with a
// value is written by the screen's writer and its echo verified by the row's rule; the progress
// bar shows 20 + 70 x slot / last slot after each slot, sent or not. The first failure stops the
// loop with the download verify error (after the item's own message where the echo was wrong);
// the slots before stay written. True when every slot passed.
bool SendReadBackItems(ScreenState& screen, SendList& list);

}  // namespace virdal
