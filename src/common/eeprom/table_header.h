#pragma once

#include <cstdint>

namespace virdal {

// The values of the table header in the device EEPROM while a table is written: the table loader
// sets pitch and lowest, the download computes the rest. The user-linearizer download fills the
// same record. The program keeps one (`Application::table_header`).
struct TableHeader {
  std::int16_t pitch = 0;
  std::int16_t lowest = 0;
  std::int16_t highest = 0;
  std::int16_t start_address = 0;
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  std::int32_t temperature_span = 0;
  std::int32_t value_span = 0;
  std::int16_t range_low_copy = 0;
  std::int16_t range_high_copy = 0;
};

}  // namespace virdal
