#pragma once

#include <functional>

#include "common/screen_id.h"

namespace virdal {

class ScreenState;

// The routines of other parts that CHECK runs: the item rules of the screen and the table checks.
// Each paints what it judges and returns true when all of it is valid; none shows the invalid-data
// message, which CHECK shows once.
struct CheckRoutines {
  // The rules of the whole screen, run once (the progress bar at 5 before and 10 after).
  std::function<bool(ScreenState&)> ValidateItems;
  // The rule of one definition row, run for every row.
  std::function<bool(ScreenState&, int row)> ValidateRow;
  // The linearizer table, and the user thermocouple and RTD tables of the table tab.
  std::function<bool(ScreenState&)> CheckLinearizerTable;
  std::function<bool(ScreenState&)> CheckTcTable;
  std::function<bool(ScreenState&)> CheckRtdTable;
};

// The program's routines of a screen, from the one table in check_routines.cpp: the screen's item
// rules and the table checks.
CheckRoutines CheckRoutinesOf(ScreenId screen);

}  // namespace virdal
