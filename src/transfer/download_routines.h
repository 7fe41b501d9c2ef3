#pragma once

#include <functional>
#include <string>

#include "common/eeprom/date_stamp.h"

namespace virdal {

class ScreenState;

// The routines of other parts that DOWNLOAD runs with and after the items. The shell gives the ones
// built; until the table writes are built, PendingDownloadRoutines stands in and never claims a
// write it has not done.
struct DownloadRoutines {
  // The input type's linearizer mode ("N" none, "L", "T", "R").
  std::function<std::string()> GetLinearizerMode;
  // The linearizer table written to the device; false stops the DOWNLOAD (its own message shown).
  std::function<bool()> DownloadLinearizer;
  // The table tab's active user table (linearizer, user thermocouple or RTD table) written, after
  // the items; true when there is none. False stops the DOWNLOAD (its own message shown). Given
  // by the shell on the screens that share their table tab.
  std::function<bool()> DownloadUserTable;
  // The linearizer table written during the item download, in its programming mode; false (its own
  // message shown) fails the item download.
  std::function<bool()> WriteLinearizerTable;
  // The date the EEPROM stage stamps as that of the download.
  DateSource Today = TodayFromSystemClock;
};

// The stand-ins, over the screen (which must outlive them). Each records its call in the screen's
// ServiceCalls and reports a table as not written wherever the model has one to write: the
// linearizer where the flag of its linearizer tab, saved when the screen was locked, is "True"; the
// linearizer table written with the items always (it is asked for only with the linearization on). The linearizer mode is unknown ("").
DownloadRoutines PendingDownloadRoutines(ScreenState& screen);

}  // namespace virdal
