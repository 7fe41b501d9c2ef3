#pragma once

#include <optional>
#include <string_view>

#include "common/screen_id.h"
#include "files/table_sections.h"
#include "tables/sensor_table_list.h"
#include "tables/user_table_protocol.h"

namespace virdal {

// The table tab that the universal compact and the micro screen share among the linearizer and a
// user thermocouple or RTD table, as a row per screen: what their one set of routines (select,
// layout, check) does differently on each. The fields and the points of the sensor tables are the
// tab's file layout (TableTabLayout).

// A whole-number range, both ends included.
struct WholeRange {
  int low;
  int high;
  bool Holds(long long value) const { return value >= low && value <= high; }
};

// The lower bound of a point value: v >= value when inclusive, v > value otherwise.
struct PointBound {
  double value;
  bool inclusive;
  bool Admits(double v) const { return inclusive ? v >= value : v > value; }
};

// Which rows after the first point a check examines.
enum class PointWalk {
  // Rows 2 to the grid's last, ending without error before the first blank cell; no order. A point
  // filled below that blank is invalid.
  kToLastRowUntilBlank,
  // Rows 2 to the Size field's number; a blank cell is invalid and ends the walk; every point must
  // lie above the point of the row before it.
  kToSizeRising,
};

// How a user table is checked before it goes to the device. A field without a range is neither
// converted nor limited, but must hold a plain number: the write sends the number it reads.
struct UserTableCheckRule {
  WholeRange size;
  std::optional<WholeRange> step;
  std::optional<WholeRange> base;
  PointBound first_point_low;
  PointBound later_point_low;
  double point_high;
  PointWalk walk;
  // An invalid Size, Step or Base ends the check before the points are examined.
  bool bad_field_stops;
};

// One user table of a screen: the header of its point column, the caption `lblCheck` shows (""
// where the screen has no such label) and its check.
struct UserTableLook {
  std::string_view point_header;
  std::string_view check_caption;
  UserTableCheckRule check;
};

struct UserTableTabProfile {
  ScreenId screen;
  // How the screen's device exchanges its tables.
  TableSeries series;
  // The number the label of data row 1 shows; row r shows r - 1 + this, at least two digits.
  int first_label;
  // The select operations enable (a user table) or disable (the linearizer) the tab.
  bool select_sets_tab_enabled;
  // With the linearization option on, the set-up after OPEN captions the tab for the linearizer and
  // resets its grid keeping the points; otherwise it only enables the tab.
  bool linearization_shows_linearizer;
  UserTableLook thermocouple;
  UserTableLook rtd;
};

// The screen's row; nullptr on a screen without the shared table tab.
const UserTableTabProfile* UserTableTabProfileOf(ScreenId screen);

const UserTableLook& UserTableLookOf(const UserTableTabProfile& profile, SensorKind kind);

// The name of the grid of a user table.
std::string_view UserTableGridName(SensorKind kind);

}  // namespace virdal
