#pragma once

#include <array>
#include <cstdint>

#include "common/eeprom/table_header.h"

namespace virdal {

// A number field of the EEPROM: its address and its width in bytes.
struct EepromNumberField {
  int address;
  int width;
};

// The header of the table area in a compact first-generation device's EEPROM (0x200 to 0x216),
// shared by the standard sensor tables and the user linearizer. Multi-byte fields hold the low
// bytes of their value, least significant first. The entries lie below the end of the EEPROM.
struct EepromTableHeader {
  static constexpr EepromNumberField kFlag{0x200, 1};
  // 99 while a table is written; then the number of the complete table.
  static constexpr EepromNumberField kTableNumber{0x201, 1};
  static constexpr EepromNumberField kLowest{0x202, 2};
  static constexpr EepromNumberField kHighest{0x204, 2};
  static constexpr EepromNumberField kPitch{0x206, 2};
  static constexpr EepromNumberField kStartAddress{0x208, 2};
  static constexpr EepromNumberField kRangeLow{0x20A, 2};
  static constexpr EepromNumberField kRangeHigh{0x20C, 2};
  static constexpr EepromNumberField kTemperatureSpan{0x20E, 2};
  static constexpr EepromNumberField kValueSpan{0x210, 3};
  static constexpr EepromNumberField kRangeLowCopy{0x213, 2};
  static constexpr EepromNumberField kRangeHighCopy{0x215, 2};

  static constexpr int kTableBeingWritten = 99;
  static constexpr int kFlagValue = 0;
  // One past the last byte of the table area: the last entry always ends at 8191.
  static constexpr int kTableAreaEnd = 8192;
};

// A header field and the value that goes into it.
struct HeaderFieldValue {
  EepromNumberField field;
  std::int32_t value;
};

// Range low and high, their span and the two copies, which repeat lowest and highest.
inline void SetHeaderRange(TableHeader& header) {
  header.range_low = header.lowest;
  header.range_high = header.highest;
  header.temperature_span = header.range_high - header.range_low;
  header.range_low_copy = header.lowest;
  header.range_high_copy = header.highest;
}

// The fields from 0x202 to 0x215 with their values, in ascending address order: the order in which
// every download writes them.
inline std::array<HeaderFieldValue, 10> HeaderFieldValues(const TableHeader& header) {
  using H = EepromTableHeader;
  return {{
      {H::kLowest, header.lowest},
      {H::kHighest, header.highest},
      {H::kPitch, header.pitch},
      {H::kStartAddress, header.start_address},
      {H::kRangeLow, header.range_low},
      {H::kRangeHigh, header.range_high},
      {H::kTemperatureSpan, header.temperature_span},
      {H::kValueSpan, header.value_span},
      {H::kRangeLowCopy, header.range_low_copy},
      {H::kRangeHighCopy, header.range_high_copy},
  }};
}

}  // namespace virdal
