#pragma once

#include "files/screen_state.h"
#include "linearizer/linearizer_cells.h"

namespace virdal {

// The in-place cell editor of the fifth compact generation: the value box `txtLnrNewValue` lies over
// the clicked cell with the cell's text selected; Enter and the arrow keys store what was typed and
// move the box on, as in a spreadsheet. A pending change (the box's DataChanged: only typing raises
// it) is stored whenever the user leaves the cell by a click, a key or "OK", without a question, and
// dropped when the user switches tabs or scrolls the grid.

// Hides the box and forgets what was typed in it.
void CloseInPlaceEditor(ScreenState& screen);

// Lays the box over a data cell, which the caller has made current, and opens it there.
void PlaceLinearizerEditor(ScreenState& screen, LinearizerCell cell);

// The grid's click: a pending change goes into the cell opened before, then the box moves to the
// clicked cell.
void InPlaceGrid_Click(ScreenState& screen);
// Enter and the arrow keys (their codes set to 0: the box does not handle them): the value is
// stored and the box moves to the next cell, scrolling the grid one row where the cell would leave
// the rows shown; the edges of the table stop it. Enter on the last cell closes the box, and the grid
// takes the keys again. Escape closes it and drops what was typed, the cell unchanged, and the grid
// takes the keys again.
void txtLnrNewValue_KeyDown(ScreenState& screen, int& key_code, int shift);
void Lnr_OK_Click(ScreenState& screen);
// A tab click or a scroll of the grid closes the box and drops what was typed.
void g2QyCfg_Tab_Click(ScreenState& screen, int previous_tab);
void LnrFlexGrid_Scroll(ScreenState& screen);

// MODIFY of this screen: stores the box's text into the open cell when the user typed, then the
// cell's text into its value-image item, closes the box and marks the data modified. Before any
// cell was opened it stores nothing.
void ModifyInPlace(ScreenState& screen);

// The handlers of the box's keys, "OK", the tab control and the grid's scrolling.
void WireInPlaceEditor(ScreenState& screen);

}  // namespace virdal
