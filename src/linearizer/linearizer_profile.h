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

// How a screen's check walks its table.
enum class CheckWalk {
  kNone,
  // The value-image items of the table in order, X then Y of each point, each cell made current by
  // ShowLinearizerCell; where the table ends is the screen's TableEnd.
  kPoints,
  // First every empty cell (a table may end in rows left empty), then the range of every cell.
  kBlankTail,
  // The size box `txtSize` and the first two points first, then the rows that the size allows.
  kSized,
};

// Where a checked value is read: the grid's text or the value image's, the number in front of a
// unit tail only (stripped), and what it is divided by before the limits are applied. A value must
// be a plain number; a unit after it is allowed where the screen strips it (or its sending takes
// the number in front of the unit: `unit_tail`).
struct CheckValues {
  bool from_image = false;
  bool stripped = false;
  bool unit_tail = false;
  double divisor = 1;
};

struct CheckRange {
  double low;
  double high;
};

// The limits of X and Y (inclusive unless exclusive; no Y limits: Y is not checked), and whether Y
// must rise like X.
struct CheckLimits {
  CheckRange x;
  std::optional<CheckRange> y{};
  bool exclusive = false;
  bool y_rises = false;
};

// Which limits apply: the screen's own, those of the universal input's linearizer mode (the own
// ones for the percent mode), or those of the model (the own ones but for the models named for
// 0 to 100 %).
enum class CheckLimitsRule { kFixed, kByLinearizerMode, kByModelName };

// Where a table walked by its points ends. Before the end every cell is checked; from a point that
// ends it by reading 0 on, every cell must still be empty or a number in the table's form, since the
// writers send those cells too.
enum class TableEnd {
  kNone,
  // From point 3 on, a point whose X and Y read 0 ends the table: later cells are not checked
  // against the limits.
  kZeroPoint,
  // From point 3 on, an empty X with an empty Y ends the table: a later filled cell is bad.
  kEmptyPoint,
  // An X that reads 0 (an empty one too) after row 1 ends the table.
  kZeroXAfterFirst,
  // An X that reads 0 (an empty one too) and is not above the previous X ends the table.
  kZeroXNotRising,
};

// The rows of a table walked by its size box.
enum class SizedRows {
  // Every row of the grid, each column up to its first empty cell, below which a filled cell is bad;
  // a size out of its bounds is bad but the cells are still checked.
  kToFirstEmpty,
  // The rows the size gives: an empty cell is bad and ends its column, X must rise; a size out of
  // its bounds ends the check.
  kToSize,
};

// How a screen checks its table before it is written and at CHECK. Bad cells (and a bad size box)
// are painted inverted; nothing else changes.
struct LinearizerCheckRule {
  CheckWalk walk = CheckWalk::kNone;
  CheckValues values{};
  CheckLimitsRule limits_rule = CheckLimitsRule::kFixed;
  CheckLimits limits{};
  // Walk by points: the end, whether an empty cell before it is bad (else it reads 0), the value X
  // must first rise above (none: X need not rise), and whether `LnrProgressBar` follows the walk.
  TableEnd end = TableEnd::kNone;
  bool empty_cell_bad = false;
  std::optional<double> x_rises_from{};
  bool shows_progress = false;
  // Walk by size box: its rows, the bounds of the size, and whether the check passes at once while
  // the linearization option is off.
  SizedRows sized_rows = SizedRows::kToSize;
  int size_min = 0;
  int size_max = 0;
  bool passes_while_option_off = false;
};

// How a screen's table travels to and from the device, where these routines move it.
enum class LinearizerTransfer {
  kNone,
  // One device item per coordinate at the addresses of the value image (group 01 items 60 to 91,
  // groups 02 and 03), read at UPLOAD and written at DOWNLOAD with a read-back comparison.
  kDeviceItems,
  // The READ OUT and WRITE IN buttons: the grid read from and written to one device item per value.
  kTableButtons,
  // An input and an output list of 100 texts behind one device item (the grid's two columns).
  kPointLists,
  // A sized table of up to 100 points behind one device item, moved by the READ OUT and WRITE IN
  // buttons and by UPLOAD and DOWNLOAD; the grid and the size box alone hold it.
  kPointTable,
};

// How the DOWNLOAD of device items compares a coordinate's echo with the value sent.
enum class EchoComparison {
  // Within 0.01 of the number sent (bounds included); an empty value is sent as "0".
  kWithinHundredth,
  // The same number exactly; an empty value is sent as it is.
  kExact,
};

// The READ OUT and WRITE IN of a screen: where value n (1 = X(1), 2 = Y(1) ...) lies on the device,
// counted as the running index n - 1 of a layout, the progress bar they drive and its step per value.
struct TableButtonsRule {
  LinearizerLayout device_layout = LinearizerLayout::kTable;
  const char* progress_bar = "";
  double progress_per_value = 0;
};

// How one screen keeps, shows and resets its user linearizer and its linearization option. The
// linearizer's routines, the transfers and the table point files read the screen's row.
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
  LinearizerCheckRule check;
  // The cell editor lays its value box over the clicked cell (else it opens its frame beside the
  // grid).
  bool edits_in_place = false;
  LinearizerTransfer transfer = LinearizerTransfer::kNone;
  EchoComparison echo = EchoComparison::kWithinHundredth;
  TableButtonsRule buttons{};
};

const LinearizerProfile& LinearizerProfileOf(ScreenId screen);

}  // namespace virdal
