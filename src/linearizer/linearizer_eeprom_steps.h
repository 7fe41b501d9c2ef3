#pragma once

#include "files/screen_state.h"

namespace virdal {

// The compact first generation's user linearizer between the value image's 100-point table (groups
// 02 and 03) and the device EEPROM, the bar on `LnrProgressBar`; the model text and scale come
// from the definition name.

// Reads the device's table into the value image, points 1 to n as "0.00" and every item after them
// empty; no table (or a failed read) leaves the whole table empty. True when the device answered.
bool UploadLinearizerEeprom(ScreenState& screen);

// Shows the value image's table in the grid, without headers.
void RefreshLinearizerGrid(ScreenState& screen);

// Writes the points of the value image up to its first empty item (an X without its Y is not
// counted), each the number in front of its unit. True when the table was written, or had fewer
// than two points.
bool DownloadLinearizerEeprom(ScreenState& screen);

}  // namespace virdal
