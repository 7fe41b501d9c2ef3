#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/eeprom_fixture.h"
#include "support/scratch_folder.h"
#include "tables/sensor_table_list.h"

namespace virdal::test_support {

// An application folder holding a copy of the sensor table files the build made, so that a test
// may change or add one.
struct SensorTableFolder {
  ScratchFolder folder;

  SensorTableFolder() {
    std::filesystem::create_directories(Tables());
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(VIRDAL_BUILD_DIR) / "system/g2Qy"))
      if (file.path().extension() == ".tct") std::filesystem::copy_file(file.path(), Tables() / file.path().filename());
  }

  std::filesystem::path Tables() const { return folder.path() / "system/g2Qy"; }
  std::filesystem::path FileOf(SensorKind kind, int number) const {
    return Tables() / FindSensorTable(kind, number)->file_name;
  }
  // The file's bytes; "" when there is none.
  std::string TableBytes(SensorKind kind, int number) const { return FileBytes(FileOf(kind, number)); }
  std::int32_t Entry(SensorKind kind, int number, int i) const {
    const std::string bytes = TableBytes(kind, number).substr(static_cast<std::size_t>(4 * i), 4);
    std::uint32_t value = 0;
    for (int n = 3; n >= 0; --n) value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(n)]);
    return static_cast<std::int32_t>(value);
  }
  // Puts a value into entry i of a table's file.
  void SetEntry(SensorKind kind, int number, int i, std::int32_t value) const {
    std::string bytes = TableBytes(kind, number);
    bytes.replace(static_cast<std::size_t>(4 * i), 4, LittleEndian(value, 4));
    WriteFileBytes(FileOf(kind, number), bytes);
  }

  // The bytes the table's points take in the EEPROM: the low 3 bytes of each entry in use, in order.
  std::string EepromPoints(SensorKind kind, int number) const {
    const std::string file = TableBytes(kind, number);
    std::string points;
    for (int i = 0; i < FindSensorTable(kind, number)->size; ++i)
      points += file.substr(static_cast<std::size_t>(4 * i), 3);
    return points;
  }

  // The 23 bytes of the EEPROM's table header once the table is complete.
  std::string EepromHeader(SensorKind kind, int number) const {
    const SensorTableEntry& table = *FindSensorTable(kind, number);
    const int lowest = table.lowest;
    const int highest = table.highest();
    const std::int32_t span = Entry(kind, number, table.size - 1) - Entry(kind, number, 0);
    return std::string(1, '\0') + static_cast<char>(number) + LittleEndian(lowest, 2) + LittleEndian(highest, 2) +
           LittleEndian(1, 2) + LittleEndian(kEepromSize - 3 * table.size, 2) + LittleEndian(lowest, 2) +
           LittleEndian(highest, 2) + LittleEndian(highest - lowest, 2) + LittleEndian(span, 3) +
           LittleEndian(lowest, 2) + LittleEndian(highest, 2);
  }

  static constexpr int kEepromSize = 8192;
  static constexpr int kHeaderAt = 0x200;
  static constexpr int kHeaderBytes = 23;
};

}  // namespace virdal::test_support
