#pragma once

#include "files/screen_state.h"

namespace virdal {

// Brings the linearizer grid back to an empty table when a new one begins (a model chosen, NEW, a
// file opened, a table about to be imported or uploaded, the table tab switched to the linearizer):
// every data cell empty in the normal colours, labels and headers as the screen writes them, the
// cell editor's fields on cell (1, 1), which is current and scrolled to the top. Where the screen
// says so it also sizes the grid, empties the table part of the value image (not while OPEN selects
// the model of the file it has just read, whose table stays) and brings the linearizer forward in
// the table area it shares with the sensor tables.
// `clear` false keeps the cell texts and the size field and only repaints and relabels: the table
// tab's set-up after OPEN keeps the table just read that way.
void ResetLinearizerGrid(ScreenState& screen, bool clear = true);

}  // namespace virdal
