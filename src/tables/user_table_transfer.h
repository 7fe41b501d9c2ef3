#pragma once

#include <optional>

#include "files/screen_state.h"
#include "platform/controls.h"
#include "tables/user_table_protocol.h"

namespace virdal {

// The two sequences that read a user table of the table tab from the device and write it there,
// for READ OUT and WRITE IN and for the table steps of UPLOAD and DOWNLOAD. Each point is one
// command; the bar moves by the progress rule after each point.

enum class TableReadResult { kDone, kReadFailure, kHandshakeFailure };

// Reads the table into the tab: on the micro series first programming mode, the opening handshake
// (a failure shows MsgTableReadWriteError and puts the device back into monitor mode), monitor
// mode and the grid emptied; then the step, base and size (and the compact RTD table's range) and
// the points. An unanswered command, or a reply that cannot be placed in the tab, ends the read as
// a failure with what was read so far kept; the caller shows the message.
TableReadResult ReadUserTable(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar);

// Validates the tab and writes the table: a blank field refused with MsgTableBlankItem, a failed
// check (or, on the compact RTD table, a range that is none of the five) with MsgInvalidData, both
// before anything is sent; then the micro opening handshake, the points, step, base, size (and the
// range), the micro closing handshake. Shows the message of every failure; true when all was
// written.
bool WriteUserTable(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar);

// The blank-field test and the check WriteUserTable starts with, with their messages; nothing sent.
bool UserTableWritable(ScreenState& screen, TableSeries series, TransferTable table, ProgressBar& bar);

// Where the bar goes after point k of a column of `size` points: for j = 1 to J, when
// (size / d) x j = k, to j x m + offset, the last such j deciding; nothing when no j matches.
struct ProgressRule {
  int d;
  int J;
  int m;
  int offset;
};
std::optional<int> ProgressAfterPoint(const ProgressRule& rule, int size, int k);

}  // namespace virdal
