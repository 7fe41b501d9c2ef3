#include "linearizer/linearizer_profile.h"

namespace virdal {

namespace {

using H = LinearizerHeaders;
using L = LinearizerLayout;
using R = ResetLabels;

constexpr LinearizerTable kSixteenPointItems{L::kSixteenPoint, 16};
constexpr LinearizerTable kHundredPointTable{L::kTable, 100};
constexpr LinearizerTable kSixteenPointTable{L::kTable, 16};
// The grid-only tables take up to 100 points; their grid walks 101 rows.
constexpr LinearizerTable kGridTable{L::kGridOnly, 101};
constexpr auto kNone = std::nullopt;

// The fourth and fifth generations differ in their table only.
constexpr LinearizerDisplay kFourthAndFifthDisplay{.headers = H::kPercentWide,
                                                   .check_label = true,
                                                   .show_writes_short_headers = true,
                                                   .fill_writes_labels = true,
                                                   .current_cell_writes_labels = true};
constexpr LinearizerResetRule kFourthAndFifthReset{.labels = R::kFromOne, .sizes_grid = true};
constexpr LinearizationOptionRule kFourthAndFifthOption{.section = "$I10", .item = 10};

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
     {}},
    {ScreenId::UnivConfig,
     3,
     kNone,
     kHundredPointTable,
     false,
     {.headers = H::kByMode, .current_cell_writes_labels = true, .cells_show_numeric_part = true},
     {.labels = R::kFromOne},
     {}},
    // The frequency screen has no linearizer.
    {ScreenId::QyConfig_V2, -1, kNone, kNone, false, {}, {}, {.buttons = ""}},
    // The third generation keeps the 16-point table only: its value image has no groups 02 and 03.
    {ScreenId::QyConfig_V3,
     4,
     kSixteenPointItems,
     kNone,
     false,
     {.headers = H::kShort, .fill_writes_labels = true, .current_cell_writes_labels = true},
     {.labels = R::kNone},
     {.buttons = "Opt_Table"}},
    {ScreenId::g2QyConfig,
     3,
     kNone,
     kHundredPointTable,
     false,
     {.headers = H::kPercent, .cells_show_numeric_part = true},
     {.labels = R::kFromOne, .clears_image = true},
     {.section = "$I23", .item = 23}},
    {ScreenId::g2UnivConfig,
     3,
     kNone,
     kGridTable,
     false,
     {.headers = H::kPercent},
     {.labels = R::kFromZero, .sizes_grid = true, .clears_size = true, .shared_table_area = true},
     {.section = "$I25", .item = 25}},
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
     {}},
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
     {}},
    {ScreenId::g2QyConfig_V4, 3, kSixteenPointTable, kNone, false, kFourthAndFifthDisplay, kFourthAndFifthReset,
     kFourthAndFifthOption},
    {ScreenId::g2QyConfig_V5, 3, kNone, kHundredPointTable, false, kFourthAndFifthDisplay, kFourthAndFifthReset,
     kFourthAndFifthOption},
    {ScreenId::g8QyConfig,
     3,
     kNone,
     kGridTable,
     false,
     {.headers = H::kPercent, .check_label = true},
     {.labels = R::kFromOne, .sizes_grid = true, .clears_image = true, .clears_size = true, .shared_table_area = true},
     {}},
};

}  // namespace

const LinearizerProfile& LinearizerProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
