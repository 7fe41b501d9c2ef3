#pragma once

#include "files/screen_state.h"
#include "linearizer/linearizer_cells.h"
#include "platform/controls.h"

namespace virdal {

// The cell editor of the table grids: a click opens the clicked cell in the frame `fraLnrChange`
// beside the grid (on the screen that edits in place, in a box laid over the cell), MODIFY stores the
// typed text as it is into the cell and, where the screen keeps its linearizer in the value image,
// into the cell's item, and marks the data modified; CANCEL drops it. Nothing is checked here: the
// CHECK judges the values. The state lives in ScreenState::TableEdit.
//
// While a transfer runs, the user's clicks on a grid, MODIFY and CANCEL do nothing (a click leaves
// the current cell where it was): the transfer moves the current cell to read or write the table.

// The clicks of the grids the editor serves: the linearizer grid, and on the screens that share
// their table area, the user thermocouple and RTD table grids.
void LnrFlexGrid_Click(ScreenState& screen);
void TCFlexGrid_Click(ScreenState& screen);
void RTDFlexGrid_Click(ScreenState& screen);

// MODIFY: writes the open cell (EditRow, EditCol of the grid the editor was opened on), never
// another current cell; before any cell was opened it writes no cell and no item.
void cmdLnrChangeOK_Click(ScreenState& screen);
// CANCEL: empties and closes the editor and gives the open cell back its colours (inverted when
// it was inverted when opened). Program code calls it to close the editor before a table is
// refilled or read.
void cmdLnrChangeCancel_Click(ScreenState& screen);

// Closes the editor, in the frame or in place, dropping what was typed and forgetting the cell it
// was opened on, before a table is emptied or refilled: no value typed for the old table, nor the
// old text shown in the box, can later be offered for a cell of the new one.
void CloseTableEditor(ScreenState& screen);

// The shared table area comes to show another table: an editor left open on the grid it leaves is
// cancelled first, so that no typed value belongs to a grid no longer shown.
void SetActiveTable(ScreenState& screen, ActiveTableKind table);

// Gives the grids, the editor's buttons (after which the grid takes the keys again), the value box's
// Escape (CANCEL) and, on the screen that edits in place, the box's keys, the OK button, the tab
// control and the grid's scrolling their handlers.
void WireLinearizerEditor(ScreenState& screen);

// Shared with the in-place editor: the value box, the open cell of a grid, and the storing of a
// cell's text into its value-image item.
TextBox& NewValueBox(const ScreenState& screen);
bool HasOpenCell(const CellEditState& state);
LinearizerCell OpenCell(const CellEditState& state);
void StoreCellInImage(ScreenState& screen, LinearizerCell cell, const std::string& text);

}  // namespace virdal
