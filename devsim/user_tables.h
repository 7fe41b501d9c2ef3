#pragma once

#include <map>
#include <optional>
#include <string>

#include "devsim/personality.h"

namespace devsim {

// The user tables of the universal compact and the micro devices: group 01 item 60 a thermocouple
// table (points in mV), 61 an RTD table (ohms; on the compact series with a range code), 62 the
// linearizer (X and Y in %). After the item is selected, "D" and a letter name a field: "P" step,
// "S" base, "Z" size, "G" range code (compact RTD only), "T" k a point, "X" k and "Y" k the
// linearizer's coordinates; a value after the letter (after "D" for a point: "T5D12.5000") writes
// it. The size on the wire is the last point's index on the compact series and the count on the
// micro series; the compact series reports a point with its unit ("mV", "OHM", "%"), the micro series
// its sensor points bare. The micro series also answers its handshake ("DR", "DC", "DW") with "OK".
// Every answer starts with "D"; a write is answered with the value written.

enum class TableSeries { kCompact, kMicro };
enum class TableKind { kThermocouple, kRtd, kLinearizer };

struct UserTable {
  TableKind kind;
  TableSeries series;
  std::string step = "1";
  std::string base = "0";
  // The number of points.
  int size = 0;
  std::string range = "0";
  // Point values by index: the points of a sensor table in `points`, the linearizer's in x and y.
  std::map<int, std::string> points{};
  std::map<int, std::string> x{};
  std::map<int, std::string> y{};
};

// The answer to one data command (what follows "D"); nothing: the device stays silent.
std::optional<std::string> AnswerUserTable(UserTable& table, const std::string& data);

// Gives the device its three user tables, empty, as items 60, 61 and 62 of group 01.
void AddUserTables(Personality& device, TableSeries series);

// The table an item of the device holds; nullptr when it holds none.
UserTable* UserTableOf(Personality& device, const std::string& item);

}  // namespace devsim
