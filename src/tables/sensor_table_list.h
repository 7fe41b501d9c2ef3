#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Kept free of everything else in the program: the table generator (tablegen/) builds with this
// header alone.

namespace virdal {

enum class SensorKind { kThermocouple, kRtd };

// The values of one standard table as its file holds them: T(0) to T(2544), T(i) standing for the
// temperature lowest + i * pitch. Only T(0) to T(size - 1) reach the device.
inline constexpr int kSensorTableEntries = 2545;
using SensorTable = std::array<std::int32_t, kSensorTableEntries>;

// Bytes of a table file: the entries, 4 bytes each, least significant byte first, nothing else.
inline constexpr int kSensorTableFileBytes = kSensorTableEntries * 4;

// Every table steps by one degree Celsius.
inline constexpr std::int16_t kSensorTablePitch = 1;

// What the program fixes for one standard table; only the values come from its file.
struct SensorTableEntry {
  SensorKind kind;
  int number;  // the input type's device code
  std::string_view file_name;
  std::int16_t lowest;  // deg C
  std::int16_t size;    // points in use, counted from T(0)
  // False where no published reference function could be found: the project ships no file for the
  // table, and a file put in its place is used as it is.
  bool sourced;

  constexpr int highest() const { return lowest + (size - 1) * kSensorTablePitch; }
};

inline constexpr std::array<SensorTableEntry, 21> kSensorTables = {{
    {SensorKind::kThermocouple, 0, "TC_TypePR_00.tct", -50, 1911, true},
    {SensorKind::kThermocouple, 1, "TC_TypeK_01.tct", -273, 1744, true},
    {SensorKind::kThermocouple, 2, "TC_TypeE_02.tct", -273, 1294, true},
    {SensorKind::kThermocouple, 3, "TC_TypeJ_03.tct", -260, 1561, true},
    {SensorKind::kThermocouple, 4, "TC_TypeT_04.tct", -272, 773, true},
    {SensorKind::kThermocouple, 5, "TC_TypeB_05.tct", 23, 1898, true},
    {SensorKind::kThermocouple, 6, "TC_TypeR_06.tct", -100, 1961, true},
    {SensorKind::kThermocouple, 7, "TC_TypeS_07.tct", -100, 1961, true},
    {SensorKind::kThermocouple, 8, "TC_TypeC_08.tct", -50, 2466, true},
    {SensorKind::kThermocouple, 9, "TC_TypeN_09.tct", -273, 1674, true},
    {SensorKind::kThermocouple, 10, "TC_TypeU_10.tct", -250, 851, false},
    {SensorKind::kThermocouple, 11, "TC_TypeL_11.tct", -250, 1251, false},
    {SensorKind::kThermocouple, 12, "TC_TypeP_12.tct", -50, 1546, true},
    {SensorKind::kRtd, 0, "RTD00_JPt100_89.tct", -235, 796, true},
    {SensorKind::kRtd, 1, "RTD01_Pt100_89.tct", -240, 1141, true},
    {SensorKind::kRtd, 2, "RTD02_Pt100_97.tct", -240, 1141, true},
    {SensorKind::kRtd, 3, "RTD03_Pt50_81.tct", -235, 936, false},
    {SensorKind::kRtd, 4, "RTD04_Ni508.tct", -100, 431, false},
    {SensorKind::kRtd, 5, "RTD05_Pt1000.tct", -240, 1141, true},
    {SensorKind::kRtd, 6, "RTD06_Ni100.tct", -100, 351, true},
    {SensorKind::kRtd, 7, "RTD07_Cu10.tct", -210, 521, false},
}};

// The table of a kind and number; none for a number without a table.
constexpr const SensorTableEntry* FindSensorTable(SensorKind kind, int number) {
  for (const SensorTableEntry& entry : kSensorTables)
    if (entry.kind == kind && entry.number == number) return &entry;
  return nullptr;
}

}  // namespace virdal
