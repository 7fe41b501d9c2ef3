#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "linearizer/linearizer_cells.h"

namespace virdal {

// The check of the linearizer grid before a table is written to the device and at CHECK. Every
// cell that breaks the screen's rules (LinearizerCheckRule) is made current and painted inverted,
// and, where the screen has one, so is a bad size box; nothing else changes (no cell text, no
// message: the caller shows MsgInvalidData). A non-empty cell that does not hold a number in the
// table's form is bad wherever a value is read, on every screen, also past the end of a table that
// its writer still sends: it would reach the device as 0, as another number or as its letters.

// The screen's table (on the first-series start screen its 100-point table); true when nothing
// was bad.
bool CheckLinearizerTable(ScreenState& screen);
// The 16-point table of the first-series start screen.
bool CheckLinearizerTable16(ScreenState& screen);

using LinearizerTableCheck = std::function<bool(ScreenState& screen)>;

// The two checks as a caller receives them, so that a test can stand in for them.
struct LinearizerTableChecks {
  LinearizerTableCheck CheckLinearizerTable16;
  LinearizerTableCheck CheckLinearizerTable;
};

// The program's own checks.
inline LinearizerTableChecks ProgramLinearizerTableChecks() { return {CheckLinearizerTable16, CheckLinearizerTable}; }

// Gives the data cells of the screen's current table (rows 1 to its points, columns 1 and 2) the
// normal colours.
void ResetLinearizerCellColours(ScreenState& screen);

// Checks the value of one value-image item of the table against the screen's limits and, where the
// coordinate must rise (X on most screens, Y in the universal input's table modes), against
// `previous`, the coordinate's value before; a rising value that passes becomes `previous`. The
// value is read as the screen's rule says (grid or image, stripped or not). Paints nothing.
bool CheckLinearizerCell(ScreenState& screen, ItemAddress item, double& previous);

// The number a cell's text holds in the screen's table form, as the check reads it (ReadTypedNumber,
// the table's "%" after it where the screen allows a unit), without blanks or unit: what the table's
// writers send. "" for a text of blanks only; nothing for a text the check refuses.
std::optional<std::string> LinearizerCellNumber(const ScreenState& screen, std::string_view text);
// The same of a value-image item's stored value, as the check reads it: the value itself where the
// check reads the image, else the text its cell shows of it (LinearizerCellText).
std::optional<std::string> LinearizerItemNumber(const ScreenState& screen, ItemAddress item);

// For the X item of a point: false for the first two points; otherwise true when the point's Y
// cell is empty. Moves the current cell to the Y cell and back.
bool IsPartnerCellEmpty(ScreenState& screen, ItemAddress x_item);

// For an empty cell: false in the Y column; otherwise true when every cell of its row and of every
// row of the table below it is empty, so the table simply ends above it. Moves the current cell.
bool FindBlankLinearizerCell(ScreenState& screen, LinearizerCell cell);

}  // namespace virdal
