#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// The user linearizer of the screens whose device holds it as one item per coordinate, at the
// value image's addresses (group 01 items 60 to 91 for 16 points, groups 02 and 03 for 100): read
// into the value image at UPLOAD, written back at DOWNLOAD and proved by the echo of each item. The
// progress shows on `LnrProgressBar`. The grid is not touched: the caller shows the table.

// The DOWNLOAD's checked write of one item (read first, written only when the read was answered):
// the device's echo, "" when the read or the write failed.
using CheckedItemWriter =
    std::function<std::string(const std::string& group, const std::string& item, const std::string& value)>;

// A coordinate as an item reply carries it: the reply without its six-character label ("X(01):"),
// trimmed of blanks; "" for a reply of six characters or fewer.
std::string LinearizerReplyValue(std::string_view reply);

// True when the reply's value lies within 0.01 of the number written (bounds included); a text
// counts as its leading number. False for no reply.
bool VerifyLinearizerValue(const std::string& reply, const std::string& written);

// Reads every coordinate into the value image. An unanswered or refused item ("ERROR") is left
// empty and the read goes on; "NEEDLESS" (the device has no such item, so no table) is left empty
// too. True when every coordinate was answered, "NEEDLESS" included.
bool ReadLinearizer16(ScreenState& screen);
bool ReadLinearizer100(ScreenState& screen);

// Write every coordinate of the value image, as the number its text holds in the table's form, and
// compare its echo (EchoComparison of the screen). A value that holds no such number is marked in
// the grid and nothing is sent. The first mismatch or unanswered write shows the screen's verify
// message and stops: the later coordinates are not written. True when every coordinate came back.
bool WriteLinearizer16Points(ScreenState& screen, const CheckedItemWriter& write);
bool WriteLinearizer100Points(ScreenState& screen, const CheckedItemWriter& write);

// The linearizer step of a DOWNLOAD: a value that holds no number refused with MsgInvalidData
// before anything is sent, then programming mode (a failure shows only the mode's message), then
// the writer; a failed write adds MsgLinearizerProcessingError. The device stays in
// programming mode: the DOWNLOAD's end returns it to monitor mode.
bool DownloadLinearizer16(ScreenState& screen, const CheckedItemWriter& write);
bool DownloadLinearizer100(ScreenState& screen, const CheckedItemWriter& write);

}  // namespace virdal
