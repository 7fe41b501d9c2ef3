/*
 * Turns reads and writes of EEPROM fields into command and reply exchanges over the serial link. A
 * write converts the value to hex digits, cuts it at page boundaries and, for each part, names the
 * address, sends the data and reads it back; a read names the address, fetches the digits and
 * converts them. EEPROM access must be entered beforehand, as neither path does so itself. The
 * data commands carry no address, so each depends on the address command before it.
 */
#include "common/eeprom/eeprom_access.h"

#include <algorithm>

#include "common/eeprom/hex_fields.h"
#include "common/link/serial_link.h"
#include "common/protocol/reply_filters.h"
#include "common/protocol/retry.h"

namespace virdal {

namespace {

constexpr const char* kGroupPrompt = "D      enter item";
constexpr const char* kAccessAnswer = "D   EEPROM Access";
constexpr const char* kAccepted = "COK";
constexpr int kAccessRetries = 3;
constexpr int kLastAddress = 0xFFFF;

// The last byte may lie at FFFF at most, so an address fits four hex digits: 16 bytes at FFF0
// pass, 17 do not.
bool SpanFits(int address, int count) { return address >= 0 && count > 0 && address + count - 1 <= kLastAddress; }

std::string AddressText(int address) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int n = 3; n >= 0; --n, address >>= 4) text[static_cast<std::size_t>(n)] = kDigits[address & 0xF];
  return text;
}

}  // namespace

std::string EepromAccess::EnterEepromAccess(const std::string& group, const std::string& item) {
  if (!Expect("G" + group + "\r", kGroupPrompt)) return "";
  return Expect("I" + item + "\r", kAccessAnswer) ? kAccessAnswer : "";
}

bool EepromAccess::Expect(const std::string& command, std::string_view expected) {
  const std::string reply = link_.TransactCommand(command);
  // An empty reply fails as well but is not noted as out of step, since no answer came.
  if (reply == expected) return true;
  // Every step of the access has one answer: any other is a reply the device owed before.
  if (!reply.empty()) link_.NoteReplyOutOfStep();
  return false;
}

std::string EepromAccess::EnterEepromAccessRetry(int count, const std::string& group, const std::string& item) {
  return RetryUntilAnswered(count, [&] { return TrimBlanks(EnterEepromAccess(group, item)); });
}

bool EepromAccess::EnterAccess() { return !EnterEepromAccessRetry(kAccessRetries, kAccessGroup, kAccessItem).empty(); }

bool EepromAccess::AddressCommand(int address, int count) {
  if (!SpanFits(address, count)) return false;
  return Expect("DS" + AddressText(address) + "-" + std::to_string(count) + "\r", kAccepted);
}

std::optional<std::string> EepromAccess::ReadDigits(int address, int count) {
  if (!AddressCommand(address, count)) return std::nullopt;
  return ReadData();
}

std::optional<std::string> EepromAccess::ReadData() {
  const std::string reply = link_.TransactCommand("D\r");
  if (reply.empty()) return std::nullopt;
  // Data comes as hex digits behind the "D": anything else (a prompt line, "COK") is another reply.
  const std::string digits = reply.substr(1);
  if (reply.front() != 'D' || (!digits.empty() && !IsHexData(digits))) {
    link_.NoteReplyOutOfStep();
    return std::nullopt;
  }
  return digits;
}

std::optional<std::int32_t> EepromAccess::ReadNumber(int address, int width) {
  if (width < 1 || width > kMaxNumberWidth) return std::nullopt;
  const auto digits = ReadDigits(address, width);
  if (!digits) return std::nullopt;
  const std::string ordered = SwapHexByteOrder(*digits, width);
  if (!ordered.empty() && !IsHexData(ordered)) return std::nullopt;
  // The negative sign makes 1- and 3-byte fields two's complement: FF reads as -1, while FFFF in
  // two bytes stays 65535.
  return HexToSigned(ordered, -width);
}

std::optional<std::string> EepromAccess::ReadText(int address, int length) {
  if (length < 0) return std::nullopt;
  std::string text;
  for (int offset = 0; offset < length; offset += kTextPiece) {
    const auto digits = ReadDigits(address + offset, std::min(kTextPiece, length - offset));
    if (!digits) return std::nullopt;
    text += HexToText(*digits);
  }
  return text;
}

std::string EepromAccess::ReadEepromNumber(int address, int width) {
  const auto number = ReadNumber(address, width);
  return number ? std::to_string(*number) : kFailedRead;
}

std::string EepromAccess::ReadEepromText(int address, int length) {
  return ReadText(address, length).value_or(kFailedRead);
}

bool EepromAccess::WritePart(int address, std::string_view data, int count) {
  const std::string digits(data);
  // The read-back names no address and relies on the block chosen at the start. The first failed
  // step ends the chain, and a read that gives nothing never equals the digits.
  return AddressCommand(address, count) && Expect("D" + digits + "\r", kAccepted) && ReadData() == digits;
}

int EepromAccess::WriteEepromBlock(int address, std::string_view data, int count) {
  if (!SpanFits(address, count) || data.size() != 2 * static_cast<std::size_t>(count) || !IsHexData(data))
    return kWriteFailed;
  while (count > 0) {
    // Goes no further than the current page: 3 bytes at 0x20E are sent as 2 there and 1 at 0x210.
    const int part = std::min(count, kPageSize - address % kPageSize);
    if (!WritePart(address, data.substr(0, 2 * static_cast<std::size_t>(part)), part)) return kWriteFailed;
    data.remove_prefix(2 * static_cast<std::size_t>(part));
    address += part;
    count -= part;
  }
  return kWriteOk;
}

int EepromAccess::WriteText(int address, std::string_view data, int length) {
  for (int offset = 0; offset < length; offset += kTextPiece) {
    const int piece = std::min(kTextPiece, length - offset);
    // Each character takes two digits, so offset 8 starts at digit 16. Pieces count from the
    // field's start, not from a page, so WriteEepromBlock may split one again.
    const auto digits = data.substr(2 * static_cast<std::size_t>(offset), 2 * static_cast<std::size_t>(piece));
    if (WriteEepromBlock(address + offset, digits, piece) < 0) return kWriteFailed;
  }
  return kWriteOk;
}

int EepromAccess::WriteEepromValue(int address, int width, std::string_view value) {
  const std::string data = ToHexField(value, width);
  if (data.empty()) return kWriteFailed;
  // Numbers go out least significant byte first (2013 in two bytes: 07DD becomes DD07); text keeps
  // its order, its length being the negated width.
  if (width > 0) return WriteEepromBlock(address, SwapHexByteOrder(data, width), width);
  return WriteText(address, data, -width);
}

std::string EepromAccess::WriteEepromNumberVerified(int address, int width, std::string_view value) {
  if (WriteEepromValue(address, width, value) < 0) return "";
  // The read-back reveals a value the field could not hold: 200 in one byte is stored as C8 and
  // returns as -56, so the caller's comparison fails.
  return ReadEepromNumber(address, width);
}

std::string EepromAccess::WriteEepromTextVerified(int address, int length, std::string_view text) {
  if (WriteEepromValue(address, -length, text) < 0) return "";
  return ReadEepromText(address, length);
}

}  // namespace virdal
