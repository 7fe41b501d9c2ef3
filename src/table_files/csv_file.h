#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table_files/csv_profile.h"

namespace virdal {

// What a table point file (*.csv) holds for a screen, read whole before the table is touched, so
// that a file the screen cannot take changes nothing. Lines are counted from 1 as an editor shows
// them.

struct CsvPoint {
  std::string x;
  std::string y;
  bool operator==(const CsvPoint&) const = default;
};

struct CsvTableFile {
  // The key records at the file's start with their values, in file order.
  std::vector<std::pair<const CsvKey*, std::string>> keys;
  // The points of a linearizer, or the values of a sensor table (one per row, in `x`).
  std::vector<CsvPoint> rows;
  // The first line the screen cannot take as a row; when set, the file is not imported.
  std::optional<int> unreadable_line;
  // The first line beyond the table's last row; those lines are not read.
  std::optional<int> first_line_beyond;
  bool has_size_line = false;
};

// A linearizer file: key records at the start (the line reader's screens only skip them), then a
// point per line, `rows` at most. Blank lines at the end are not rows. A line cannot be taken when
// it is no pair of numbers: a coordinate that is neither empty nor a number (a unit after it
// allowed) such as a title, a pair of another locale ("-12,5;5") or of tabs; a line without a
// comma; a control character (a UTF-16 file). Nor when it has a comma inside double quotes (a
// decimal comma, which would cut the value or break the configuration file), is blank among the
// points, has more than two filled fields on the record reader, or ends the table (an empty X
// where the screen stops there) while the file goes on. Where the screen skips a leading heading,
// records before the first point whose X is no number are skipped. Where the screen sends as many
// points as its size line names, a size line naming another number cannot be taken.
CsvTableFile ReadLinearizerFile(const std::vector<std::string>& lines, const CsvRule& rule, int rows);

// A sensor table file: key records, then one value per line (a single comma at its end dropped),
// `rows` at most; an empty line is an empty row. A value holding a further comma, or one that is no
// number (a title), cannot be taken.
CsvTableFile ReadSensorTableFile(const std::vector<std::string>& lines, const CsvRule& rule, int rows);

}  // namespace virdal
