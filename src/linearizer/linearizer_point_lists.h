#pragma once

#include <string>
#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// The third compact generation's user linearizer: an input and an output list of 100 texts behind
// group 01 item 42 of the prompt dialect, the grid's columns 1 and 2 (row k + 1 holds index k).
// "DI" or "DO" chooses a list, "D" + nn reads entry nn, "D" + nn + "-" + text writes it. A read
// entry is shown as the device gives it; a written one is the number its cell holds. The bar
// `LnrProgressBar` runs to 50 over the input list and on to 100 over the output list.

enum class PointList { kInput, kOutput };

// The value in an entry's reply: the text after the list's second separator (":" for the input
// list, a blank for the output list) without the reply's last character (its "%"); "" when there
// is no second separator or nothing after it.
std::string GetReplyAfterColons(std::string_view reply, PointList list);

// Reads both lists into the grid (headers first, each cell in the normal colours) and into the
// value image's 100-point table. A list whose choice is not answered as expected is skipped; an
// entry without an answer ends its list (after the input list the output list is still read).
// Rows after the last entry read keep what they held. True when both lists were read in full.
bool ReadLinearizerPoints(ScreenState& screen);

// Writes all 100 entries of both lists from the grid (in programming mode), each as the number its
// cell holds in the table's form, "" for an empty cell. A cell that holds none is marked and nothing
// is sent. An entry without an answer ends its list (the output list is still written after the
// input list); a list whose choice is not answered as expected is not written. True when both lists
// were written in full.
bool WriteLinearizerPoints(ScreenState& screen);

// The DOWNLOAD's step: a cell that holds no number refused with MsgInvalidData before anything is
// sent, then programming mode (a failure shows only the mode's message), then the writer; its
// failure shows MsgLinearizerProcessingError. Monitor mode is the DOWNLOAD's end.
bool DownloadLinearizerPoints(ScreenState& screen);

}  // namespace virdal
