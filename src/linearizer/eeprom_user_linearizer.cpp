/*
 * Moves linearizer points between the caller's X and Y arrays and the device's EEPROM table area.
 * A download turns the points into scaled entries, enters EEPROM access, fills the application's
 * table header and hands both to the table writer. An upload enters access, then reads the status
 * byte, the start address and the entries, ending at the first read without an answer. Both
 * directions need the same model text, because the upload takes the scale from it and not from the
 * device.
 */
#include "linearizer/eeprom_user_linearizer.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "common/application.h"
#include "common/eeprom/eeprom_access.h"
#include "common/eeprom/eeprom_table_header.h"
#include "common/eeprom/table_area_writer.h"
#include "common/text/numbers.h"

namespace virdal {

namespace {

constexpr int kNothingWritten = -1;
constexpr int kWritten = 0;
constexpr double kHeaderScale = 256;
constexpr int kBytesPerPoint = 2 * kTableEntryBytes;

// A value times its scale as a whole number, halves to the even neighbour; nothing when it does not
// fit a 3-byte entry.
std::optional<std::int32_t> Entry(double value, double scale) {
  const auto entry = RoundToInteger(value * scale);
  if (!entry || !FitsTableEntry(*entry)) return std::nullopt;
  return static_cast<std::int32_t>(*entry);
}

// The entries in storage order; nothing when X does not rise strictly or an entry does not fit.
std::optional<std::vector<std::int32_t>> Entries(int n, const UserLinearizerPoints& points, double scale) {
  std::vector<std::int32_t> entries;
  for (int k = 0; k < n; ++k) {
    const auto x = Entry(points.x[k], scale), y = Entry(points.y[k], scale);
    if (!x || !y) return std::nullopt;
    // The entries end with the previous point's X and Y, so size() - 2 is its X. Rounded values
    // are compared: at scale 65536, 10.000001 and 10.000002 both become 655360 and are refused.
    if (k > 0 && entries[entries.size() - 2] >= *x) return std::nullopt;
    entries.insert(entries.end(), {*x, *y});
  }
  return entries;
}

// A header field holds the low bytes of what does not fit it.
std::int16_t HeaderValue(double value) { return static_cast<std::int16_t>(RoundHalfEven(value * kHeaderScale)); }

// Needs at least one point. The start address is what an upload turns back into the point count:
// 100 points give 8192 - 600 = 7592.
void FillHeader(TableHeader& header, int n, const UserLinearizerPoints& points, double scale) {
  const double first = points.x[0], last = points.x[n - 1];
  header.lowest = HeaderValue(first);
  header.highest = HeaderValue(last);
  header.pitch = 1;
  header.start_address = static_cast<std::int16_t>(EepromTableHeader::kTableAreaEnd - kBytesPerPoint * n);
  SetHeaderRange(header);
  // Scaled from the unrounded difference, so it can be one off the difference of the stored X
  // entries. X from 0 to 100 at scale 65536 gives 6553600.
  header.value_span = static_cast<std::int32_t>(RoundToInteger((last - first) * scale).value_or(0));
}

// A reply that is not empty counts as access granted.
bool EnterAccess(EepromAccess& eeprom) {
  return !eeprom.EnterEepromAccess(EepromAccess::kAccessGroup, EepromAccess::kAccessItem).empty();
}

// The points read from their entries; false at the first read without an answer.
bool ReadPoints(const TableDownloadContext& context, EepromAccess& eeprom, int start, int n, double scale,
                UserLinearizerPoints& points) {
  context.show_progress(0);
  int address = start;
  for (int k = 0; k < n; ++k) {
    const auto x = eeprom.ReadNumber(address, kTableEntryBytes);
    const auto y = eeprom.ReadNumber(address + kTableEntryBytes, kTableEntryBytes);
    // Points read before a failure stay in the caller's arrays, so their contents count only when
    // the result reports points.
    if (!x || !y) return false;
    points.x[k] = *x / scale;
    points.y[k] = *y / scale;
    address += kBytesPerPoint;
    // The upload admits no n below 2, so the divisor is not 0, and the last point gives 100.
    context.show_progress(100.0 * k / (n - 1));
  }
  return true;
}

}  // namespace

std::string UserLinearizerModelText(std::string_view def_file_name) {
  // The exact names come before the prefix test: G2YF.def also begins with G2 and would otherwise
  // get the scale of G2YM.
  if (def_file_name == "G2YF.def" || def_file_name == "G2YF2.def") return "G2YF";
  if (def_file_name == "G8YF.def") return "G8YF";
  if (def_file_name.starts_with("G2")) return "G2YM";
  return "G8YM";
}

double UserLinearizerScale(std::string_view model_text) { return model_text == "G2YF" ? 32768 : 65536; }

int DownloadUserLinearizer(const TableDownloadContext& context, std::string_view model_text, int n,
                           const UserLinearizerPoints& points) {
  // n must not exceed kMaxUserLinearizerPoints, the size of the point arrays.
  if (n < 2) return kWritten;
  const double scale = UserLinearizerScale(model_text);
  const auto entries = Entries(n, points, scale);
  if (!entries) return kNothingWritten;
  EepromAccess eeprom(context.app.link());
  if (!EnterAccess(eeprom)) return kNothingWritten;
  TableHeader& header = context.app.table_header();
  FillHeader(header, n, points, scale);
  const bool written = WriteTableArea(eeprom, context.show_progress, *entries, header, kUserLinearizerStatus,
                                      /*flag_before_header=*/true);
  // 2n is at least 4 here, so it cannot be confused with the other two results.
  return written ? kWritten : 2 * n;
}

UserLinearizerRead UploadUserLinearizer(const TableDownloadContext& context, std::string_view model_text,
                                        UserLinearizerPoints& points) {
  EepromAccess eeprom(context.app.link());
  if (!EnterAccess(eeprom)) return {};
  const auto status = eeprom.ReadNumber(EepromTableHeader::kTableNumber.address, EepromTableHeader::kTableNumber.width);
  if (!status) return {};
  if (*status != kUserLinearizerStatus) return {.answered = true};
  const auto start =
      eeprom.ReadNumber(EepromTableHeader::kStartAddress.address, EepromTableHeader::kStartAddress.width);
  if (!start) return {};
  // A start address of 7592 gives 600 / 6 = 100 points, and 8180 gives 2. The range is checked
  // before the conversion to int.
  const double count = RoundHalfEven((EepromTableHeader::kTableAreaEnd - *start) / double{kBytesPerPoint});
  if (count < 2 || count > kMaxUserLinearizerPoints) return {.answered = true};
  const int n = static_cast<int>(count);
  if (!ReadPoints(context, eeprom, *start, n, UserLinearizerScale(model_text), points)) return {};
  return {.points = n, .answered = true};
}

}  // namespace virdal
