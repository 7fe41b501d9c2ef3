/*
 * Stores bytes in a fixed array, wrapping writes within a page and reads at the end of the memory.
 */
#include "devsim/eeprom.h"

namespace devsim {

namespace {

// Expects an address of 0 or more, as % keeps a negative sign.
std::size_t Wrapped(int address) { return static_cast<std::size_t>(address % Eeprom::kSize); }

}  // namespace

void Eeprom::PageWrite(int address, const std::string& bytes) {
  // Four bytes written at 30 (page 16, offset 14) land at 30, 31, 16 and 17.
  const int page = address - address % kPageSize;
  int offset = address % kPageSize;
  for (char byte : bytes) {
    bytes_[Wrapped(page + offset)] = static_cast<std::uint8_t>(byte);
    offset = (offset + 1) % kPageSize;
  }
}

std::string Eeprom::Read(int address, int count) const {
  std::string bytes;
  for (int n = 0; n < count; ++n) bytes += static_cast<char>(bytes_[Wrapped(address + n)]);
  return bytes;
}

void Eeprom::Seed(int address, const std::string& bytes) {
  for (std::size_t n = 0; n < bytes.size(); ++n)
    bytes_[Wrapped(address + static_cast<int>(n))] = static_cast<std::uint8_t>(bytes[n]);
}

}  // namespace devsim
