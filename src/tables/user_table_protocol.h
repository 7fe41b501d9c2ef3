#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/protocol/prompt_dialect.h"
#include "files/config_file_context.h"

namespace virdal {

class Application;

// How the universal compact and the micro devices exchange their user tables: group 01, item 60
// (thermocouple, points in mV), 61 (RTD, ohms) or 62 (linearizer, X and Y in %), each field or
// point one command of the text-prompt dialect after the group and item are selected: "D" and a
// letter ("P" step, "S" base, "Z" size, "G" range code, "T" k a point, "X" k and "Y" k a
// linearizer coordinate), a value after it to write ("DT5D12.5000", "DP1"). The two series differ
// in the size on the wire, the units of the replies and the micro series' handshake.

enum class TableSeries { kCompact, kMicro };
enum class TransferTable { kThermocouple, kRtd, kLinearizer };

// The table READ OUT and WRITE IN use: the linearizer when it is the active one, else the user
// thermocouple table when that is, else the RTD table (also when none is active).
TransferTable TransferTableOf(ActiveTableKind kind);

// The device text of a point to write, from the cell's text: its numeric head (a unit after it
// dropped), 0 when it has none, with four decimals ("#0.0000"; three on the micro linearizer),
// always with a decimal point.
std::string PointValueText(std::string_view cell, TableSeries series, TransferTable table);

// A point reply as the grid shows it: the compact series' units cut off by count ("mV", "OHM",
// "%") and blanks trimmed; a micro linearizer coordinate the same; a micro thermocouple or RTD point
// with three decimals ("1.5" gives "1.500"), a blank one empty. Nothing for a reply the read cannot
// place: shorter than its unit, or a micro point neither blank nor a number.
std::optional<std::string> PointFromReply(const std::string& reply, TableSeries series, TransferTable table);

// The number of points a size reply gives, for a grid of `grid_points`: the compact series sends
// the last point's index, the micro series the count, and the micro linearizer shows at most its
// grid. Nothing for a reply that is no whole number, is negative, or names more points than the
// grid holds.
std::optional<int> PointsFromSizeReply(const std::string& reply, TableSeries series, TransferTable table,
                                       int grid_points);

// The size to write, from the number the size field holds: the compact series the last index, the
// micro series the count (its linearizer that number as it reads).
std::string SizeToWrite(const std::string& size_number, int points, TableSeries series, TransferTable table);

// The commands of one table through the dialect, each with 3 retries. Every answer comes back as
// the dialect gives it: the device's text less its first character, trimmed ("" for no answer).
class UserTableLink {
 public:
  UserTableLink(Application& app, TransferTable table);

  // "D" + argument: a field read ("P"), a point read ("T5") or a point write ("T5D12.5000").
  std::string Send(const std::string& argument);
  // "D" + letter + value: a field write ("DP1"); with an empty value, a handshake step ("DR").
  std::string WriteField(std::string_view letter, const std::string& value);
  // The steps in turn, each answered "OK"; false at the first that is not.
  bool Handshake(std::initializer_list<std::string_view> steps);

 private:
  PromptDialect dialect_;
  std::string item_;
};

}  // namespace virdal
