/*
 * Holds the rules by which the table import and export treat each screen, one row per screen, and
 * hands out the row for a screen id. A field that a row does not name takes its default from
 * CsvRule, so changing a default there changes all those rows. The named fields must follow the
 * order of their declaration, as designated initializers require.
 */
#include "table_files/csv_profile.h"

namespace virdal {

namespace {

using R = CsvReader;
using E = EmptyXRule;
using X = CsvExport;

// These lists stand above kRules because its initializer reads them. A key is matched by its first
// three letters in exact case, so "Size" fits "Siz" and "SIZE" does not. The reader and the import
// also compare with "Siz" literally, so it cannot be changed here alone.
const std::vector<CsvKey> kSizeKey = {{"Siz", "txtSize"}};
const std::vector<CsvKey> kMicroKeys = {{"Siz", "txtSize"}, {"Bas", "txtBase"}, {"Ste", "txtStep"}};
const std::vector<CsvKey> kUniversalKeys = {
    {"Siz", "txtSize"}, {"Bas", "txtBase"}, {"Ste", "txtStep"}, {"Ran", "cmbRange"}};

// With later_point_decimals at 2, a first point of 3.5 stays as written, while 4.5 in a later
// point becomes 4.50.
const CsvRule kRules[] = {
    {.screen = ScreenId::QyConfig},
    {.screen = ScreenId::UnivConfig, .writes_header_row = false},
    // The frequency screen has no linearizer, so no table files.
    {.screen = ScreenId::QyConfig_V2},
    {.screen = ScreenId::QyConfig_V3, .export_layout = X::kToFirstEmptyX, .export_rows = 16},
    {.screen = ScreenId::g2QyConfig,
     .writes_header_row = false,
     .grid_from_image = true,
     .keys = kSizeKey,
     .export_layout = X::kToFirstEmptyX,
     .export_rows = 100},
    {.screen = ScreenId::g2UnivConfig,
     .reader = R::kRecords,
     .rows = 100,
     .keys = kUniversalKeys,
     .size_line_counts_points = true,
     .stores_in_image = false},
    {.screen = ScreenId::g2QyConfig_V2,
     .reader = R::kRecords,
     .rows = 100,
     .keys = kSizeKey,
     .empty_x = E::kEndsAfterFirst,
     .later_point_decimals = 2,
     .size_from_count = true,
     .stores_in_image = false,
     .export_layout = X::kCountedSize,
     .export_rows = 100},
    {.screen = ScreenId::g2QyConfig_V3},
    {.screen = ScreenId::g2QyConfig_V4,
     .reader = R::kRecords,
     .rows = 16,
     .empty_x = E::kEnds,
     .clears_columns_only = true,
     .export_layout = X::kAllRows,
     .export_rows = 16},
    {.screen = ScreenId::g2QyConfig_V5,
     .reader = R::kRecords,
     .rows = 100,
     .empty_x = E::kEnds,
     .skips_leading_heading = true,
     .clears_columns_only = true,
     .export_layout = X::kAllRows,
     .export_rows = 100},
    {.screen = ScreenId::g8QyConfig,
     .reader = R::kRecords,
     .rows = 101,
     .keys = kMicroKeys,
     .empty_x = E::kEndsAfterFirst,
     .later_point_decimals = 3,
     .size_from_count = true,
     .stores_in_image = false,
     .export_layout = X::kSizeBoxThenAllRows,
     .export_rows = 101},
};

}  // namespace

// The reference leads into kRules, which lasts as long as the program, so callers can hold it
// through an import or export.
const CsvRule& CsvRuleOf(ScreenId screen) { return RowForScreen(kRules, screen); }

}  // namespace virdal
