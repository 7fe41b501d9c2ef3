#pragma once

#include <optional>
#include <string>

#include "common/screen_id.h"

namespace virdal {

// The first-series models whose linearizer has 100 points (the others have 16).
inline bool IsHundredPointLinearizerModel(const std::string& def_file_name) {
  return def_file_name == "QHWZ1.def" || def_file_name == "QHY1.def" || def_file_name == "QHWZ2.def";
}

// Where the value image keeps a linearizer table. The points are numbered by a running index
// n = 0, 1, 2 ... (X(k) at n = 2(k - 1), Y(k) at n + 1) from the layout's first item on.
enum class LinearizerLayout {
  // Group 01 items 60 to 91, the device's items of a 16-point linearizer.
  kSixteenPoint,
  // Group 02 items 00 to 99, then group 03: n below 100 is item n of group 02, from 100 on item
  // n - 100 of group 03. A 16-point table in this layout takes group 02 items 00 to 31.
  kTable,
  // Not in the value image: the grid alone holds the table (the configuration file's table section
  // carries it).
  kGridOnly,
};

struct LinearizerTable {
  LinearizerLayout layout;
  int points;
};

// The header texts of the grid's row 0.
enum class LinearizerHeaders {
  kShort,        // "k", "X(k)", "Y(k)"
  kPercent,      // "  k", "  X(k)        %", "  Y(k)        %"
  kPercentWide,  // "   k", then as kPercent
  kInputOutput,  // "   k", "  Input(k)    %", "  Output(k)   %"
  kByMode,       // "  k", then the units of the universal input's linearizer mode
};

// What a reset writes into the label column of rows 1 to R.
enum class ResetLabels {
  // Nothing: the whole grid, header row and label column included, is emptied; a show writes them.
  kNone,
  kFromOne,   // "01" for row 1
  kFromZero,  // "00" for row 1
};

// How a screen shows its table.
struct LinearizerDisplay {
  LinearizerHeaders headers = LinearizerHeaders::kShort;
  // The headers also set `lblCheck` to the allowed range.
  bool check_label = false;
  // A show writes the short headers instead of the screen's own (and leaves `lblCheck`).
  bool show_writes_short_headers = false;
  // A show copies the table size of the configuration file into `txtSize`.
  bool show_sets_size_from_file = false;
  // Filling a point's X also writes its row label; making its cell current does so where marked.
  bool fill_writes_labels = false;
  bool current_cell_writes_labels = false;
  // Cells show the numeric part of a value ("12.50%" as "12.50"); a 16-point value always shows as
  // stored.
  bool cells_show_numeric_part = false;
};

// What a screen's reset does besides emptying the cells.
struct LinearizerResetRule {
  ResetLabels labels = ResetLabels::kNone;
  // The grid gets one row per point plus the header row, and 3 columns.
  bool sizes_grid = false;
  // The table part of the value image (groups 02 and 03) is emptied.
  bool clears_image = false;
  // `txtSize` is emptied (when the cells are).
  bool clears_size = false;
  // The table tab shares its area among the linearizer and the sensor table grids: the linearizer
  // grid comes forward with its size field, the sensor tables' fields go.
  bool shared_table_area = false;
};

// The linearization option: its pair of buttons (0 off, 1 on) and, where a click stores the choice,
// the option section whose rows belong to the buttons and the item of group 01 it goes into.
struct LinearizationOptionRule {
  const char* buttons = "Opt_Lnr";
  const char* section = "";
  int item = 0;
};

// How one screen keeps, shows and resets its user linearizer and its linearization option. Every
// routine of the linearizer reads the screen's row; later parts (transfers, check, CSV) add theirs.
struct LinearizerProfile {
  ScreenId screen;
  // The linearizer tab of the screen's tab control.
  int tab;
  // The screen's 16-point and 100-point tables, where it has them.
  std::optional<LinearizerTable> sixteen_points;
  std::optional<LinearizerTable> hundred_points;
  // The chosen model decides between the two tables (the three 100-point models use the 100-point
  // table); otherwise the screen has one of them.
  bool points_by_model;
  LinearizerDisplay display;
  LinearizerResetRule reset;
  LinearizationOptionRule option;
};

const LinearizerProfile& LinearizerProfileOf(ScreenId screen);

}  // namespace virdal
