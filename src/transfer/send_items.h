#pragma once

#include <string>

#include "transfer/send_list.h"

namespace virdal {

class Application;
class ScreenState;

// The send loops of DOWNLOAD: the slots of the list written into the device in slot order, each
// write proved by the device's echo. The first slot that fails stops the loop with its message;
// the slots before stay written, the later ones are not sent.

// One item written after a read of it (up to 4 attempts each, reply-code dialect): an item that
// does not answer the read is not written, except the tag (item 2). The device's echo, "" when the
// item was not written. Also the writer of the fourth and fifth compact generations.
std::string WriteItemChecked(Application& app, const std::string& group, const std::string& key,
                             const std::string& value);

// The progress bar after a slot of the list, sent or not: 20 + 70 x slot / last slot.
void ShowSlotProgress(ScreenState& screen, const SendList& list, int slot);

// The screen's send loop over the list (DownloadProfile::send_loop). The progress bar shows
// 20 + 70 x slot / last slot after each slot, sent or not. True when every slot passed.
// - The first series writes every slot with a value to send other than "NEEDLESS" (some models
//   without the point a number ends with), cuts or completes the echo by the model's rules, judges
//   the scale ends by a fresh read, and shows the verify error at the first failing slot.
// - The universal screen asks the transmit decision per item and names the failing item: with the
//   code of a refusal ("CNG", "CNU") met in that slot, else with the verify error.
bool SendItemList(ScreenState& screen, SendList& list);

}  // namespace virdal
