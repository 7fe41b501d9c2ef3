#pragma once

#include <filesystem>
#include <string>

#include "tables/sensor_table_list.h"

namespace virdal::tablegen {

// The bytes of a table file: every entry as 4 bytes, two's complement, least significant first.
std::string EncodeTableFile(const SensorTable& points);

// Writes the table file whole or not at all: the bytes go to a temporary file beside it, which
// then replaces it. Throws TableGenError naming the file when that fails.
void WriteTableFile(const std::filesystem::path& path, const SensorTable& points);

}  // namespace virdal::tablegen
