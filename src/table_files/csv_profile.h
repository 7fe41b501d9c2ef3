#pragma once

#include <vector>

#include "common/screen_id.h"

namespace virdal {

// How a screen reads its table point files (*.csv).
enum class CsvReader {
  // One line per point: X up to the first comma, Y up to the next one.
  kLines,
  // A stream of two-field records: key records first, then points (or sensor values).
  kRecords,
};

// What a record reader does with a record whose X is empty.
enum class EmptyXRule {
  kTaken,           // it is a point like any other
  kEndsAfterFirst,  // it ends the import from the second point on
  kEnds,            // it ends the import
};

// The lines a screen writes for its linearizer.
enum class CsvExport {
  kNone,
  // The point lines of the rows up to the first empty X.
  kToFirstEmptyX,
  // "Size, n " (n the rows up to the first empty X), then those point lines.
  kCountedSize,
  // The point line of every row, empty ones included.
  kAllRows,
  // "Size," and the size box's text, then the point line of every row.
  kSizeBoxThenAllRows,
};

// A key record's prefix (compared on three letters, case-sensitive) and the text box it fills;
// "cmbRange" is a combo whose text is set.
struct CsvKey {
  const char* prefix;
  const char* target;
};

struct CsvRule {
  ScreenId screen;
  CsvReader reader = CsvReader::kLines;
  // The rows read; 0: the points of the screen's current table.
  int rows = 0;
  // Line reader: row 0 writes the grid's header row; the points go into the value image only and
  // the grid is refilled from it at the end.
  bool writes_header_row = true;
  bool grid_from_image = false;
  // The key records before the first point (the line reader skips them unread). Record reader:
  // what an empty X does, whether records before the first point that are no point (a heading, a
  // size line) are skipped, the decimals the points after the first are written with (0: as they
  // stand; the device's own precision, so that nothing it holds is rounded away), whether `txtSize`
  // gets the number of points loaded, and whether a size line must name the number of points (the
  // screen shows the points and sends only as many as the size says).
  std::vector<CsvKey> keys{};
  EmptyXRule empty_x = EmptyXRule::kTaken;
  bool skips_leading_heading = false;
  int later_point_decimals = 0;
  bool size_from_count = false;
  bool size_line_counts_points = false;
  // Only columns 1 and 2 of the table's rows are emptied before reading (no grid reset).
  bool clears_columns_only = false;
  // The points go into the value image at the screen's table layout (its old items emptied first).
  bool stores_in_image = true;
  CsvExport export_layout = CsvExport::kNone;
  int export_rows = 0;
};

const CsvRule& CsvRuleOf(ScreenId screen);

}  // namespace virdal
