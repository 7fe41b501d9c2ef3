/*
 * Ties each configuration screen to one constant row of settings: which point table it has, and
 * how that table is shown, reset, checked and moved to and from the device. The constants at the
 * top are the parts that the rows are built from, and the fourth and fifth generations share
 * theirs. LinearizerProfileOf picks the row for a screen id and hands it out by reference. Nothing
 * here changes at run time, so a screen's behaviour is altered by editing its row or a constant
 * the row names.
 */
#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

using H = LinearizerHeaders;
using L = LinearizerLayout;
using R = ResetLabels;

// Two items per point: X(16) is n = 30 at item 90 and Y(16) is n = 31 at item 91, the last of the
// range.
constexpr LinearizerTable kSixteenPointItems{L::kSixteenPoint, 16};
// The 200 values cross from group 02 into group 03 in mid-table: Y(50) is n = 99, X(51) is n = 100
// and so item 00 of group 03.
constexpr LinearizerTable kHundredPointTable{L::kTable, 100};
// Places 16 points in the image's table area, while the READ OUT and WRITE IN of the screen using
// it address the device through the kSixteenPoint layout.
constexpr LinearizerTable kSixteenPointTable{L::kTable, 16};
// The grid-only tables take up to 100 points; their grid walks 101 rows.
constexpr LinearizerTable kGridTable{L::kGridOnly, 101};
// Fills a row's table slot where the screen lacks that size.
constexpr auto kNone = std::nullopt;

// The fourth and fifth generations differ in their table only.
constexpr LinearizerDisplay kFourthAndFifthDisplay{.headers = H::kPercentWide,
                                                   .check_label = true,
                                                   .show_writes_short_headers = true,
                                                   .fill_writes_labels = true,
                                                   .current_cell_writes_labels = true};
// With sizes_grid the grid follows the table: 17 rows for 16 points, 101 for 100.
constexpr LinearizerResetRule kFourthAndFifthReset{.labels = R::kFromOne, .sizes_grid = true};
// The buttons keep their default name, "Opt_Lnr".
constexpr LinearizationOptionRule kFourthAndFifthOption{.section = "$I10", .item = 10};

// Percent tables are held to -15 to 115 %; X rises from above this.
constexpr CheckRange kPercentRange{-15, 115};
// Both bounds count as good, so -15 and 115 pass, and Y may fall from point to point.
constexpr CheckLimits kPercentLimits{.x = kPercentRange, .y = kPercentRange};
// Lies far below the percent range, so the first X is held by its limits alone. Leaving
// x_rises_from empty instead would switch the rising test off for the whole table.
constexpr double kLowestX = -100000;

// The bounds themselves are bad here: 299.99 passes, 300 does not. X may come in any order, and an
// empty cell reads 0, which is within the limits.
constexpr LinearizerCheckRule kFirstSeriesCheck{
    .walk = CheckWalk::kPoints, .limits = {.x = {-300, 300}, .y = CheckRange{-300, 300}, .exclusive = true}};
// The percent limits apply in the percent mode only; other modes bring their own. A point of 0 and
// 0 in row 1 or 2 is checked like any other, and from row 3 on it ends the table.
constexpr LinearizerCheckRule kUniversalInputCheck{.walk = CheckWalk::kPoints,
                                                   .values = {.from_image = true},
                                                   .limits_rule = CheckLimitsRule::kByLinearizerMode,
                                                   .limits = kPercentLimits,
                                                   .end = TableEnd::kZeroPoint,
                                                   .empty_cell_bad = true,
                                                   .x_rises_from = kLowestX,
                                                   .shows_progress = true};
// Starting from -16 lets a first X of -15, the lowest allowed, count as rising. A zero X ends the
// table only when it fails to rise: -10, 0, 10 runs on, while 50 followed by 0 ends there.
constexpr LinearizerCheckRule kThirdGenerationCheck{.walk = CheckWalk::kPoints,
                                                    .values = {.from_image = true, .stripped = true},
                                                    .limits = kPercentLimits,
                                                    .end = TableEnd::kZeroXNotRising,
                                                    .x_rises_from = -16};
// Only emptiness ends this table, so zeros are ordinary values. A point with just one of its two
// cells filled does not end it, and its empty cell is bad.
constexpr LinearizerCheckRule kCompactFirstCheck{.walk = CheckWalk::kPoints,
                                                 .values = {.from_image = true, .stripped = true},
                                                 .limits_rule = CheckLimitsRule::kByModelName,
                                                 .limits = kPercentLimits,
                                                 .end = TableEnd::kEmptyPoint,
                                                 .empty_cell_bad = true,
                                                 .x_rises_from = kLowestX,
                                                 .shows_progress = true};
// The upper size bound of 101 matches the 101 rows of kGridTable, which this screen uses.
constexpr LinearizerCheckRule kUniversalCompactCheck{.walk = CheckWalk::kSized,
                                                     .limits = kPercentLimits,
                                                     .sized_rows = SizedRows::kToFirstEmpty,
                                                     .size_min = 2,
                                                     .size_max = 101,
                                                     .passes_while_option_off = true};
// The second generation's cells hold hundredths of the limits.
constexpr LinearizerCheckRule kCompactSecondCheck{.walk = CheckWalk::kSized,
                                                  .values = {.stripped = true, .divisor = 100},
                                                  .limits = {.x = {-0.15, 1.15}, .y = CheckRange{-0.15, 1.15}},
                                                  .size_min = 2,
                                                  .size_max = 100};
// A zero X is an ordinary value in row 1 but ends the table from row 2 on: with -5, 0, 5 the end
// is row 2, where the third generation's rule would run on. The list writer still sends all 100
// entries of both columns, whatever the row of the end.
constexpr LinearizerCheckRule kCompactThirdCheck{.walk = CheckWalk::kPoints,
                                                 .values = {.from_image = true},
                                                 .limits = {.x = kPercentRange},
                                                 .end = TableEnd::kZeroXAfterFirst,
                                                 .x_rises_from = kLowestX};
// WRITE IN sends the number in front of a unit such as the "%" these screens show.
constexpr LinearizerCheckRule kFourthAndFifthCheck{
    .walk = CheckWalk::kBlankTail, .values = {.unit_tail = true}, .limits = kPercentLimits};
// The size decides how many rows are checked, and a table of a single point is allowed.
constexpr LinearizerCheckRule kMicroCheck{
    .walk = CheckWalk::kSized, .limits = kPercentLimits, .size_min = 1, .size_max = 101};

// Values are given by position, so their order must follow the fields of LinearizerProfile; the
// two bare flags are points_by_model and edits_in_place, and swapping them would still compile.
// Fields left off the end take their defaults: no transfer, echo within 0.01, no table buttons.
// Only the first row has both tables and so lets the model choose. The last number of a buttons
// rule is the bar's step per value: 32 values at 3 reach 96, 200 values at 0.5 reach 100.
const LinearizerProfile kProfiles[] = {
    {ScreenId::QyConfig,
     3,
     kSixteenPointItems,
     kHundredPointTable,
     true,
     {.headers = H::kShort,
      .fill_writes_labels = true,
      .current_cell_writes_labels = true,
      .cells_show_numeric_part = true},
     {.labels = R::kNone},
     {},
     kFirstSeriesCheck,
     false,
     LinearizerTransfer::kDeviceItems},
    {ScreenId::UnivConfig,
     3,
     kNone,
     kHundredPointTable,
     false,
     {.headers = H::kByMode, .current_cell_writes_labels = true, .cells_show_numeric_part = true},
     {.labels = R::kFromOne},
     {},
     kUniversalInputCheck,
     false,
     LinearizerTransfer::kDeviceItems,
     EchoComparison::kExact},
    // The frequency screen has no linearizer.
    {ScreenId::QyConfig_V2, -1, kNone, kNone, false, {}, {}, {.buttons = ""}, {}, false},
    // The third generation keeps the 16-point table only: its value image has no groups 02 and 03.
    {ScreenId::QyConfig_V3,
     4,
     kSixteenPointItems,
     kNone,
     false,
     {.headers = H::kShort, .fill_writes_labels = true, .current_cell_writes_labels = true},
     {.labels = R::kNone},
     {.buttons = "Opt_Table"},
     kThirdGenerationCheck,
     false,
     LinearizerTransfer::kDeviceItems},
    {ScreenId::g2QyConfig,
     3,
     kNone,
     kHundredPointTable,
     false,
     {.headers = H::kPercent, .cells_show_numeric_part = true},
     {.labels = R::kFromOne, .clears_image = true},
     {.section = "$I23", .item = 23},
     kCompactFirstCheck,
     false},
    {ScreenId::g2UnivConfig,
     3,
     kNone,
     kGridTable,
     false,
     {.headers = H::kPercent},
     {.labels = R::kFromZero, .sizes_grid = true, .clears_size = true, .shared_table_area = true},
     {.section = "$I25", .item = 25},
     kUniversalCompactCheck,
     false},
    {ScreenId::g2QyConfig_V2,
     3,
     kNone,
     kHundredPointTable,
     false,
     {.headers = H::kPercentWide,
      .check_label = true,
      .show_sets_size_from_file = true,
      .fill_writes_labels = true,
      .current_cell_writes_labels = true,
      .cells_show_numeric_part = true},
     {.labels = R::kFromOne, .sizes_grid = true, .clears_size = true},
     {},
     kCompactSecondCheck,
     false,
     LinearizerTransfer::kPointTable},
    {ScreenId::g2QyConfig_V3,
     3,
     kNone,
     kHundredPointTable,
     false,
     {.headers = H::kInputOutput,
      .fill_writes_labels = true,
      .current_cell_writes_labels = true,
      .cells_show_numeric_part = true},
     {.labels = R::kFromZero},
     {},
     kCompactThirdCheck,
     false,
     LinearizerTransfer::kPointLists},
    {ScreenId::g2QyConfig_V4, 3, kSixteenPointTable, kNone, false, kFourthAndFifthDisplay, kFourthAndFifthReset,
     kFourthAndFifthOption, kFourthAndFifthCheck, false, LinearizerTransfer::kTableButtons,
     EchoComparison::kWithinHundredth, {L::kSixteenPoint, "Table_ProgressBar", 3}},
    {ScreenId::g2QyConfig_V5, 3, kNone, kHundredPointTable, false, kFourthAndFifthDisplay, kFourthAndFifthReset,
     kFourthAndFifthOption, kFourthAndFifthCheck, true, LinearizerTransfer::kTableButtons,
     EchoComparison::kWithinHundredth, {L::kTable, "LnrProgressBar", 0.5}},
    {ScreenId::g8QyConfig,
     3,
     kNone,
     kGridTable,
     false,
     {.headers = H::kPercent, .check_label = true},
     {.labels = R::kFromOne, .sizes_grid = true, .clears_image = true, .clears_size = true, .shared_table_area = true},
     {},
     kMicroCheck,
     false},
};

}  // namespace

// The reference points into kProfiles, which lives as long as the program, so a caller may keep
// it.
const LinearizerProfile& LinearizerProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
