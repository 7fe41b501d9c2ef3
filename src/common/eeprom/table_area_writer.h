#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "common/eeprom/eeprom_access.h"
#include "common/eeprom/table_header.h"

namespace virdal {

class Application;

// What a table download works with: the program (its link, its folder and its header record) and
// the progress bar it moves, 0 to 100.
struct TableDownloadContext {
  Application& app;
  std::function<void(double percent)> show_progress;
};

// Every entry of a table takes 3 bytes, a signed number.
inline constexpr int kTableEntryBytes = 3;

// True when the device keeps the value as it is in an entry (or the 3-byte span field): anything
// wider would arrive cut to its low bytes.
bool FitsTableEntry(std::int64_t value);

// The writing of one table into the EEPROM's table area, shared by the sensor tables and the user
// linearizer, in an order that keeps a cut-short download visible: the table number byte := 99
// (being written), the entries as 3-byte fields from `header.start_address` on (a head of under 8
// bytes, then 8-byte blocks that never cross a page; the bar at 0 after the head and then moving
// with the blocks), the flag byte and the header fields (the flag first or last), and `number`
// last. EEPROM access must have been entered. False at the first write not taken; nothing written
// before it is undone.
bool WriteTableArea(EepromAccess& eeprom, const std::function<void(double percent)>& show_progress,
                    std::span<const std::int32_t> entries, const TableHeader& header, int number,
                    bool flag_before_header);

}  // namespace virdal
