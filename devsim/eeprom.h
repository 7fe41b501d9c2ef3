#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace devsim {

// The 8 KiB serial EEPROM of a compact device. A write stays inside its 16-byte page: bytes that
// run past the page's end wrap round to the page's start, as real parts do, so a write that the
// program failed to split at a page boundary lands partly in the wrong place. Reads run on
// across pages (and past the last byte back to the first).
class Eeprom {
 public:
  static constexpr int kSize = 8192;
  static constexpr int kPageSize = 16;

  Eeprom() { bytes_.fill(0xFF); }

  // What the device does with a write command's data.
  void PageWrite(int address, const std::string& bytes);
  std::string Read(int address, int count) const;

  // Direct access for a test: puts bytes in place, or looks at them, without the page rule.
  void Seed(int address, const std::string& bytes);
  std::string Peek(int address, int count) const { return Read(address, count); }

 private:
  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace devsim
