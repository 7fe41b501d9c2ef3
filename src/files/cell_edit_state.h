#pragma once

#include "files/config_file_context.h"

namespace virdal {

// What the table cell editor remembers of one grid it serves.
struct CellEditState {
  // The cell last opened on this grid; 0 and 0 before the first click.
  int EditRow = 0;
  int EditCol = 0;
  // The CHECK button has repainted the grid since the last click on it: the next click leaves the
  // colours the check gave.
  bool CheckRepainted = false;
};

// The cell editor's state of a screen: one per grid it serves (the linearizer grid, and on the
// screens that share their table area, the user thermocouple and RTD table grids), and whether the
// open cell was painted invalid when it was opened.
struct TableEditState {
  CellEditState Linearizer;
  CellEditState UserTc;
  CellEditState UserRtd;
  bool EditCellInvalid = false;
  // The grid the editor was last opened on, which MODIFY and CANCEL act on.
  ActiveTableKind EditGrid = ActiveTableKind::kLinearizer;

  // The state of the grid that holds a table of that kind (the linearizer's for kNone).
  CellEditState& Of(ActiveTableKind grid) {
    if (grid == ActiveTableKind::kUserTc) return UserTc;
    if (grid == ActiveTableKind::kUserRtd) return UserRtd;
    return Linearizer;
  }
};

}  // namespace virdal
