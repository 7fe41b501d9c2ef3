#pragma once

#include <optional>
#include <string>

#include "files/screen_state.h"
#include "linearizer/linearizer_cells.h"
#include "linearizer/linearizer_profile.h"
#include "platform/controls.h"

namespace virdal {

// The user linearizer in the grid `LnrFlexGrid`: headers, point labels and cells filled from the
// value image. Every routine makes a cell current before writing its text or colours and leaves
// the last written cell current. No routine writes a row at or past the grid's row count, whatever
// the table's size.

// The screen's table for its current model.
LinearizerTable LinearizerTableOf(const ScreenState& screen);
// The screen's table of 16 or of 100 points; a programming error where the screen has none.
LinearizerTable LinearizerTableOf(const ScreenState& screen, int points);

// The row of the grid that shows a value-image item of the current model's table; nothing for an
// item the table does not keep in the image.
std::optional<int> LinearizerRowOfItem(const ScreenState& screen, ItemAddress item);

// Headers, then every item of the table of that many points, empty ones included (on the screen
// whose files carry the table size, `txtSize` first shows that size). Rows beyond the table keep
// what they hold.
void ShowLinearizerGrid(ScreenState& screen, int points);
// The screen's header row, and `lblCheck` where the screen shows the allowed range there.
void SetLinearizerGridHeaders(ScreenState& screen);
// One item into its cell in the normal colours, as stored or as its numeric part; filling an X also
// writes the row's label on the screens that label from their fill.
void FillLinearizerGrid(ScreenState& screen, ItemAddress item);
// Every item of the screen's current table, without headers.
void FillLinearizerGrid(ScreenState& screen);
// What the cell of a value-image item shows of its stored value: as stored, or its number where the
// screen shows the numeric part of a number with a unit.
std::string LinearizerCellText(const ScreenState& screen, ItemAddress item);
// The label of point k into column 0 of row k.
void SetLinearizerRowLabel(ScreenState& screen, int k);
// Makes the cell of an item current without changing its text or colours (the check paints it);
// for an X it writes the row's label on the screens that do.
void ShowLinearizerCell(ScreenState& screen, ItemAddress item);

// The universal-input screen's linearizer mode of the input type in the value image (group 01
// item 10): field 8 of its "$I10" row, "N" (none) when no row names that type. "L" percent, "T" a
// user thermocouple table (deg C against uV), "R" a user RTD table (deg C against Ohm). The one
// reading of the mode: the headers, the item screen, the table check and the transfers use it.
std::string GetLinearizerMode(const ScreenState& screen);

// The screen's linearizer grid.
Grid& LinearizerGrid(const ScreenState& screen);
// Makes the cell current; false, with nothing changed, for a cell the grid does not have.
bool MakeLinearizerCellCurrent(Grid& grid, LinearizerCell cell);
// Gives the current cell the normal colours (window background and window text).
void PaintCellNormal(Grid& grid);
// Gives the current cell the inverted colours of a value the check found bad.
void PaintCellInverted(Grid& grid);
// Gives a field of a table tab (its size, step or base box, its range list) the inverted colours
// when a check found it invalid, the normal ones otherwise.
void PaintTableField(Control& field, bool invalid);
// True when the cell has the inverted colours (its back colour tells).
bool CellIsInverted(const Grid& grid, LinearizerCell cell);

}  // namespace virdal
