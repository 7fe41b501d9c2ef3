#pragma once

#include <functional>
#include <string>

#include "common/eeprom/date_stamp.h"

namespace virdal {

// The routines of other parts that DOWNLOAD runs with and after the items, given by the shell on the
// screens whose DOWNLOAD runs them. A routine left empty is one the screen's DOWNLOAD never asks
// for: calling it throws (std::bad_function_call), a programming error.
struct DownloadRoutines {
  // The input type's linearizer mode ("N" none, "L", "T", "R").
  std::function<std::string()> GetLinearizerMode;
  // The linearizer table written to the device; false stops the DOWNLOAD (its own message shown).
  std::function<bool()> DownloadLinearizer;
  // The table tab's active user table (linearizer, user thermocouple or RTD table) written, after
  // the items; true when there is none. False stops the DOWNLOAD (its own message shown). Given
  // by the shell on the screens that share their table tab.
  std::function<bool()> DownloadUserTable;
  // Whether DownloadUserTable would pass its table's blank-field test and check (their messages
  // shown when not), asked before the first write; given with DownloadUserTable.
  std::function<bool()> UserTableReady;
  // The linearizer table written during the item download, in its programming mode; false (its own
  // message shown) fails the item download.
  std::function<bool()> WriteLinearizerTable;
  // The date the EEPROM stage stamps as that of the download.
  DateSource Today = TodayFromSystemClock;
};

}  // namespace virdal
