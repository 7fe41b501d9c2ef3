/*
 * Converts between what the table tab shows and what the device exchanges, keeping the differences
 * between the two series in one place. The free functions are conversions without shared state:
 * replies become point counts and cell texts, cells and sizes become texts to send. UserTableLink
 * carries the commands; it fixes the item when it is constructed, so one link serves one table. A
 * read passes the replies of Send to the reply functions, and a write prepares its texts before
 * sending them.
 */
#include "tables/user_table_protocol.h"

#include <charconv>

#include "common/application.h"
#include "common/protocol/reply_filters.h"
#include "common/text/numbers.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr const char* kTableGroup = "01";
constexpr std::string_view kHandshakeAnswer = "OK";

// These are the points whose replies carry no unit and are checked to be numbers instead.
bool IsMicroSensorTable(TableSeries series, TransferTable table) {
  return series == TableSeries::kMicro && table != TransferTable::kLinearizer;
}

// The characters of the unit after a point in a reply: compact thermocouple "mV", compact RTD "OHM",
// a linearizer coordinate "%".
std::size_t UnitLength(TableSeries series, TransferTable table) {
  switch (table) {
    case TransferTable::kLinearizer:
      return 1;
    case TransferTable::kThermocouple:
      return series == TableSeries::kCompact ? 2 : 0;
    case TransferTable::kRtd:
      return series == TableSeries::kCompact ? 3 : 0;
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here.
  return 0;
}

// The device item that holds the table.
const char* TableItemOf(TransferTable table) {
  switch (table) {
    case TransferTable::kThermocouple:
      return "60";
    case TransferTable::kRtd:
      return "61";
    case TransferTable::kLinearizer:
      return "62";
  }
  return "";
}

// The whole text must be the number: "-1" gives -1, while "", "+5", "12 " and a value too large
// for int give nothing.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

// kNone ends up as the RTD table, so a caller that must do nothing without an active table has to
// test for kNone first.
TransferTable TransferTableOf(ActiveTableKind kind) {
  if (kind == ActiveTableKind::kLinearizer) return TransferTable::kLinearizer;
  if (kind == ActiveTableKind::kUserTc) return TransferTable::kThermocouple;
  return TransferTable::kRtd;
}

std::string PointValueText(std::string_view cell, TableSeries series, TransferTable table) {
  // "1.5 mV" becomes "1.5000". The separator is replaced after formatting, because the formatted
  // text is what goes to the device.
  const double value = LeadingNumber(StripNonNumericTail(cell));
  const bool three_decimals = series == TableSeries::kMicro && table == TransferTable::kLinearizer;
  return CommaToPoint(three_decimals ? FormatFixedDecimals(value, 3) : FormatFourDecimals(value));
}

std::optional<std::string> PointFromReply(const std::string& reply, TableSeries series, TransferTable table) {
  if (IsMicroSensorTable(series, table)) {
    const std::string value = TrimBlanks(reply);
    // A blank point is a present but empty string, a refused reply an absent value, so callers
    // must test the optional and not the text.
    if (value.empty()) return value;
    if (!IsNumeric(value)) return std::nullopt;
    return FormatFixedDecimals(LeadingNumber(value), 3);
  }
  const std::size_t length = Utf8Length(reply);
  const std::size_t unit = UnitLength(series, table);
  // The lengths are unsigned, so without this test the subtraction below would wrap around.
  // "12.5mV" has 6 characters and a unit of 2, which leaves "12.5"; the unit's spelling is not
  // compared.
  if (length < unit) return std::nullopt;
  return TrimBlanks(Utf8Left(reply, length - unit));
}

std::optional<int> PointsFromSizeReply(const std::string& reply, TableSeries series, TransferTable table,
                                       int grid_points) {
  const std::optional<int> number = WholeNumber(reply);
  // The compact series answers the index of its last point: -1 for a table without points.
  if (series == TableSeries::kCompact) {
    // For a grid of 10 points, "9" gives 10, "-1" gives 0 and "10" is refused.
    if (!number || *number < -1 || *number >= grid_points) return std::nullopt;
    return *number + 1;
  }
  if (!number || *number < 0) return std::nullopt;
  // A linearizer reply of 25 for a grid of 20 is cut to 20, whereas the sensor tables below refuse
  // such a count.
  if (table == TransferTable::kLinearizer) return std::min(*number, grid_points);
  if (*number > grid_points) return std::nullopt;
  return *number;
}

std::string SizeToWrite(const std::string& size_number, int points, TableSeries series, TransferTable table) {
  // Mirrors PointsFromSizeReply: 10 points go out as "9", and none as "-1".
  if (series == TableSeries::kCompact) return std::to_string(points - 1);
  if (table == TransferTable::kLinearizer) return size_number;
  return std::to_string(points);
}

UserTableLink::UserTableLink(Application& app, TransferTable table)
    : dialect_(app.link(), app.device_item_names()),
      item_(TableItemOf(table)) {}

std::string UserTableLink::Send(const std::string& argument) {
  return dialect_.PromptWriteItemRetry(kRetries, kTableGroup, item_, argument);
}

std::string UserTableLink::WriteField(std::string_view letter, const std::string& value) {
  // The dialect takes the value before the letter, the reverse of this method's order; both are
  // strings, so a swap would still compile.
  return dialect_.PromptWriteItemPairRetry(kRetries, kTableGroup, item_, value, std::string(letter));
}

bool UserTableLink::Handshake(std::initializer_list<std::string_view> steps) {
  // The steps after a failed one are not sent, and an empty answer counts as a failure too.
  for (std::string_view step : steps)
    if (WriteField(step, "") != kHandshakeAnswer) return false;
  return true;
}

}  // namespace virdal
