#pragma once

#include "files/screen_state.h"
#include "tables/sensor_table_list.h"

namespace virdal {

// The check of a user thermocouple or RTD table before it goes to the device, and at CHECK on the
// universal screen: the Size, Step and Base fields and the point column of the table's grid, judged
// by the screen's rule (UserTableCheckRule). Every field and cell is first painted normal, then
// each invalid one inverted; nothing else changes and no message is shown (the caller shows
// MsgInvalidData). True when all that was examined is valid.
//
// A field must not be "" (blanks are not blank here); a field the rule limits must be a number
// whose whole value (halves to the even neighbour) fits 16 bits and lies in its range. Rows 1 and
// 2 must not be "". A point is the number its text begins with once blanks are removed; a point
// with no number in front is invalid, since it would reach the device as 0, and so is one with a
// character beyond printable ASCII (a pasted line end or tab, an input method's "。").
// The compact series' RTD table also has its range list, which must name one of the ranges: a blank
// list is marked with the blank fields, a text that names no range with the field limits, so that
// CHECK shows what the table's write would refuse.
bool CheckUserTable(ScreenState& screen, SensorKind kind);
inline bool CheckTcTable(ScreenState& screen) { return CheckUserTable(screen, SensorKind::kThermocouple); }
inline bool CheckRtdTable(ScreenState& screen) { return CheckUserTable(screen, SensorKind::kRtd); }

}  // namespace virdal
