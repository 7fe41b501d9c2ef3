#include "common/eeprom/table_area_writer.h"

#include <string>
#include <string_view>

#include "common/eeprom/eeprom_table_header.h"
#include "common/eeprom/hex_fields.h"

namespace virdal {

namespace {

constexpr int kBlockBytes = 8;

// The points in use as EEPROM bytes: six hex digits each, least significant byte first.
std::string DataText(std::span<const std::int32_t> entries) {
  std::string data;
  for (std::int32_t entry : entries)
    data += SwapHexByteOrder(ToHexField(std::to_string(entry), kTableEntryBytes), kTableEntryBytes);
  return data;
}

// A table of a single block would divide by zero: its one block is its end.
double BlockProgress(int block, int blocks) {
  if (blocks == 1) return 100;
  return static_cast<double>(block) / (blocks - 1) * 100;
}

bool WriteField(EepromAccess& eeprom, EepromNumberField field, std::int32_t value) {
  return eeprom.WriteEepromValue(field.address, field.width, std::to_string(value)) == EepromAccess::kWriteOk;
}

// Bytes given as hex digits, two per byte.
bool WriteBytes(EepromAccess& eeprom, int address, std::string_view digits) {
  return eeprom.WriteEepromBlock(address, digits, static_cast<int>(digits.size() / 2)) == EepromAccess::kWriteOk;
}

// A head that brings the address to a multiple of 8, then 8-byte blocks, which never cross a page.
bool WritePoints(EepromAccess& eeprom, const std::function<void(double)>& show_progress, std::string_view data,
                 int start) {
  const int bytes = static_cast<int>(data.size() / 2);
  const int head = bytes % kBlockBytes;
  if (head > 0 && !WriteBytes(eeprom, start, data.substr(0, 2 * head))) return false;
  show_progress(0);
  const int blocks = (bytes - head) / kBlockBytes;
  for (int block = 0; block < blocks; ++block) {
    const int offset = head + kBlockBytes * block;
    if (!WriteBytes(eeprom, start + offset, data.substr(2 * offset, 2 * kBlockBytes))) return false;
    show_progress(BlockProgress(block, blocks));
  }
  return true;
}

// The header, then the table number that marks the table complete.
bool WriteHeader(EepromAccess& eeprom, const TableHeader& header, int number, bool flag_before_header) {
  using H = EepromTableHeader;
  if (flag_before_header && !WriteField(eeprom, H::kFlag, H::kFlagValue)) return false;
  for (const auto& [field, value] : HeaderFieldValues(header))
    if (!WriteField(eeprom, field, value)) return false;
  if (!flag_before_header && !WriteField(eeprom, H::kFlag, H::kFlagValue)) return false;
  return WriteField(eeprom, H::kTableNumber, number);
}

}  // namespace

bool FitsTableEntry(std::int64_t value) { return NumberFitsField(std::to_string(value), kTableEntryBytes); }

bool WriteTableArea(EepromAccess& eeprom, const std::function<void(double percent)>& show_progress,
                    std::span<const std::int32_t> entries, const TableHeader& header, int number,
                    bool flag_before_header) {
  return WriteField(eeprom, EepromTableHeader::kTableNumber, EepromTableHeader::kTableBeingWritten) &&
         WritePoints(eeprom, show_progress, DataText(entries), header.start_address) &&
         WriteHeader(eeprom, header, number, flag_before_header);
}

}  // namespace virdal
