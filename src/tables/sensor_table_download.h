#pragma once

#include <cstdint>

#include "common/eeprom/table_area_writer.h"
#include "common/eeprom/table_header.h"
#include "tables/sensor_table_list.h"

namespace virdal {

// The largest table the EEPROM's table area takes: one entry less than a table file holds.
inline constexpr int kMaxDownloadSize = kSensorTableEntries - 1;

// Loads standard table `number` of its kind (as the table loader does, pitch and lowest going into
// `header`) and checks that it reaches the device as it is: a size of 1 to 2544, and every point in
// use and the value span T(size - 1) - T(0) within signed 24 bits, which the device keeps. The
// size, or 0 when the table does not load or does not fit. Sends nothing.
std::int16_t LoadTableForDevice(const Application& app, SensorKind kind, int number, SensorTable& points,
                                TableHeader& header);

// The same check on its own, leaving the program's header record alone.
bool SensorTableFitsDevice(const Application& app, SensorKind kind, int number);

// Writes standard table `number` of its kind into the device EEPROM, one attempt per command, in
// an order that keeps a cut-short download visible: the access dialogue, the table number byte :=
// 99, the points from the end of the EEPROM down (a head of under 8 bytes, then 8-byte blocks that
// never cross a page), the header, and the table number last. The flag byte goes before the header
// for an RTD table, after it for a thermocouple table. The bar moves with the blocks; a
// thermocouple download returns it to 0, an RTD download leaves it at 100.
//
// 0 when the table was written; -1 when it stopped before writing anything (no such table, a table
// that does not fit, no EEPROM access); the table's size when a write failed. Nothing written
// before a failure is undone.
std::int16_t DownloadSensorTable(const TableDownloadContext& context, SensorKind kind, int number);

// Thermocouple tables 0 to 12 and RTD tables 0 to 7.
std::int16_t DownloadTcTable(const TableDownloadContext& context, int number);
std::int16_t DownloadRtdTable(const TableDownloadContext& context, int number);

// True exactly when the download gave 0.
bool RunTcTableDownload(const TableDownloadContext& context, int number);
bool RunRtdTableDownload(const TableDownloadContext& context, int number);

}  // namespace virdal
