#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace virdal {

class SerialLink;

// The byte-addressed EEPROM of the first-generation compact devices, reached over the serial link
// once the device is in EEPROM access ("G" + group answered "D      enter item", then "I" + item
// answered "D   EEPROM Access"). Each read or write names its address and byte count first
// ("DS" + four hex digits + "-" + count, answered "COK"); bytes travel as hex digits. Writes are
// split at 16-byte pages and every part is read back before the next is sent. Nothing is cached
// and nothing is rolled back: a failed write leaves the parts written before it.
//
// Results follow the device routines: a write gives kWriteOk or kWriteFailed, a read as text gives
// "-1" on failure (which a stored -1 also gives); the typed reads tell failure apart.
class EepromAccess {
 public:
  static constexpr int kWriteOk = 0;
  static constexpr int kWriteFailed = -1;
  static constexpr int kPageSize = 16;
  // Texts are read in pieces of this many bytes.
  static constexpr int kTextPiece = 8;
  static constexpr const char* kFailedRead = "-1";
  // The group and item of the access dialogue.
  static constexpr const char* kAccessGroup = "99";
  static constexpr const char* kAccessItem = "10";

  explicit EepromAccess(SerialLink& link) : link_(link) {}

  // The two-step access dialogue; "D   EEPROM Access", or "" when a reply differs.
  std::string EnterEepromAccess(const std::string& group, const std::string& item);
  // Up to count + 1 dialogues back to back; the first answer trimmed of blanks, or "".
  std::string EnterEepromAccessRetry(int count, const std::string& group, const std::string& item);
  // The dialogue every series of EEPROM operations begins with (three retries, group 99, item 10).
  bool EnterAccess();

  // A little-endian number field of 1 to 4 bytes: 1 and 3 bytes signed, 2 bytes unsigned, 4 bytes
  // the 32-bit pattern. Nothing when a reply differs or holds anything but hex digits.
  std::optional<std::int32_t> ReadNumber(int address, int width);
  // A text field of `length` single-byte characters, read in pieces of 8 from its start; nothing
  // when a reply differs (the pieces already read are dropped).
  std::optional<std::string> ReadText(int address, int length);
  // The same as decimal text or the text itself; "-1" on failure.
  std::string ReadEepromNumber(int address, int width);
  std::string ReadEepromText(int address, int length);

  // width > 0: the value as a little-endian number field of that many bytes; width <= 0: the
  // first -width characters of the text, in pieces of 8 bytes. A value the field cannot hold, and
  // a text field of length 0, are not sent and give kWriteFailed.
  int WriteEepromValue(int address, int width, std::string_view value);
  // count bytes given as 2 x count upper-case hex digits, lowest address first, split at every
  // page boundary; each part is written and read back. Data of another length or with other
  // characters is not sent and gives kWriteFailed.
  int WriteEepromBlock(int address, std::string_view data, int count);
  // WriteEepromValue, then the field read back as text; "" when the write failed. The caller
  // compares the read-back with what it wrote.
  std::string WriteEepromNumberVerified(int address, int width, std::string_view value);
  std::string WriteEepromTextVerified(int address, int length, std::string_view text);

 private:
  bool AddressCommand(int address, int count);
  // One exchange whose only fitting answer is `expected`.
  bool Expect(const std::string& command, std::string_view expected);
  // The data of the block the address command chose; nothing when the read fails.
  std::optional<std::string> ReadData();
  // The address command, then "D"; the digits after the reply's "D".
  std::optional<std::string> ReadDigits(int address, int count);
  bool WritePart(int address, std::string_view data, int count);
  int WriteText(int address, std::string_view data, int length);

  SerialLink& link_;
};

}  // namespace virdal
