#pragma once

#include "files/screen_state.h"
#include "tables/sensor_table_list.h"

namespace virdal {

// The user thermocouple and RTD grids of the shared table tab (`TCFlexGrid`, `RTDFlexGrid`): two
// columns, row 0 the headers, data row r the label of point r and its value (mV or ohms). Nothing
// happens on a screen without the shared table tab.

// Brings the table's grid forward in the table area and makes it the active table: the other two
// grids hidden, the grid sized to the screen's points, labels written, every point cell in the
// normal colours and, when `clear_points`, emptied; the base, step and size fields shown (on the
// universal screen the range field for the RTD table only) with their texts kept; "0.00" into the
// value image at group 02 item 00; then the headers (and on the micro screen `lblCheck`).
void LayoutUserTableGrid(ScreenState& screen, SensorKind kind, bool clear_points);
inline void LayoutTcGrid(ScreenState& screen, bool clear_points) {
  LayoutUserTableGrid(screen, SensorKind::kThermocouple, clear_points);
}
inline void LayoutRtdGrid(ScreenState& screen, bool clear_points) {
  LayoutUserTableGrid(screen, SensorKind::kRtd, clear_points);
}

// Every point cell of the table's grid back to the normal colours; texts untouched.
void ResetUserTableColours(ScreenState& screen, SensorKind kind);

// The number of points the screen's user tables hold (the grid's data rows); 0 without the tab.
int UserTablePoints(const ScreenState& screen);

}  // namespace virdal
