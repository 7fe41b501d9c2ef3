#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "tables/sensor_table_list.h"

namespace virdal::tablegen {

// The reference file of a table: its file name with ".txt" in place of ".tct".
std::filesystem::path ReferenceFileOf(const SensorTableEntry& table, const std::filesystem::path& reference_folder);

// Why the project ships no file for a table that is not sourced.
std::string_view NotShippedReason(const SensorTableEntry& table);

// Makes the file of one table from its reference file into the output folder. Throws
// TableGenError, naming the file and the fault, and writes nothing when the reference is faulty or
// the table does not fit the device.
void GenerateTable(const SensorTableEntry& table, const std::filesystem::path& reference_folder,
                   const std::filesystem::path& output_folder);

// Makes the file of every sourced table of the list and reports one line for each table not
// written. Every reference file must belong to a sourced table. Throws TableGenError at the first
// fault.
void GenerateAllTables(const std::filesystem::path& reference_folder, const std::filesystem::path& output_folder,
                       std::ostream& report);

}  // namespace virdal::tablegen
