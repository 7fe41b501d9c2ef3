#pragma once

#include <cstdint>
#include <filesystem>

#include "common/eeprom/table_header.h"
#include "tables/sensor_table_list.h"

namespace virdal {

class Application;

// The folder the standard table files belong in: the compact first generation's definition folder.
std::filesystem::path SensorTableFolder(const Application& app);

// Loads standard table `number` of its kind from its file in the compact first generation's
// definition folder: fills `points` with the file's first 2545 entries, sets pitch and lowest
// temperature in `header` and returns the table's fixed size. Returns 0 and opens no file for a
// number without a table; returns 0, leaving `points` as they were, when the file is missing,
// unreadable or shorter than 10180 bytes. Bytes after the 10180th are ignored; values are not
// checked.
std::int16_t LoadSensorTableFile(const Application& app, SensorKind kind, int number, SensorTable& points,
                                 TableHeader& header);

// Thermocouple tables 0 to 12.
std::int16_t LoadTcTableFile(const Application& app, int number, SensorTable& points, TableHeader& header);

// RTD tables 0 to 7.
std::int16_t LoadRtdTableFile(const Application& app, int number, SensorTable& points, TableHeader& header);

}  // namespace virdal
