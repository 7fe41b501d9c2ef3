#pragma once

#include "files/screen_state.h"

namespace virdal {

// The second compact generation's user linearizer: a table of up to 100 points behind group 01
// item 62 of the prompt dialect, held in the grid alone (row k + 1 shows point k in percent with
// two decimals) with its point count in `txtSize`. On the wire a coordinate is a fraction (15 % is
// 0.1500): "DP" asks the size, "DT" + k point k; "DP" + n, "DT" + k + " " + x + " " + y and "DF"
// replace the table. Every exchange gets four attempts; the value image is not touched.

// Who runs a transfer of the table.
enum class PointTableRun {
  // The user's READ OUT or WRITE IN: the line busy and the table buttons locked for the run,
  // WRITE IN in programming mode and back to monitor mode after, `Table_ProgressBar` back to 0 at the
  // end, the outcome shown.
  kButton,
  // A step of UPLOAD or DOWNLOAD, in the transfer's own busy state and device mode: it drives
  // `LnrProgressBar` and leaves it where the step ended; a read shows nothing, a write its failure.
  kTransferStep,
};

// Empties the grid's 100 rows, reads the size into `txtSize` ("100" for a larger one), then every
// point's X and in a second pass every point's Y. A reply missing after its attempts, or a size that
// is no whole number within 16 bits, ends the read: rows read stay filled, the others empty.
// True when the whole table was read.
bool ReadPointTable(ScreenState& screen, PointTableRun run);

// Sends the size in `txtSize` and every point of the grid, then "DF". An empty size box
// (MsgTableBlankItem) or a grid that fails the table check (MsgInvalidData) sends nothing; a size or
// point without answer shows MsgTableWriteFailed and sends nothing more. True when the table went
// down whole. A button run whose programming mode fails changes nothing else.
bool WritePointTable(ScreenState& screen, PointTableRun run);

// UPLOAD's step after the items: the table read. With the linearization option on, the model uses
// its table, so a failed read shows MsgTableReadFailed and gives false (the UPLOAD then shows no
// completion); with the option off it never fails.
bool ReadLinearizerTable(ScreenState& screen);

// DOWNLOAD's step when the linearization option is on: the table written in the DOWNLOAD's
// programming mode; false when it did not go down whole (its message shown).
bool WriteLinearizerTable(ScreenState& screen);

}  // namespace virdal
