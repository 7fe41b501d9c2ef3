/*
 * Holds the constant description of each screen's definition files and hands out the one for a
 * given screen. An option list names the sections a screen accepts besides the built-in ones, and
 * its profile row points to that list. DefinitionData makes one table for each list entry, and the
 * file reader looks its keys up among those tables. Adding an entry therefore both creates a table
 * and makes the key acceptable, while a key left out stops the reading with a format error.
 */
#include "files/definition_profile.h"

#include <array>

namespace virdal {

namespace {

using L = DefinitionLayout;

// Each entry gives key, rows and fields. "$I11" is not listed, because this screen's profile takes
// it as the container of a title and body.
constexpr OptionSectionSize kQyConfigOptions[] = {
    {"$I10", 17, 9},  {"$I21", 3, 3},   {"$I23", 2, 2},   {"$I21QR", 3, 2},
    {"$I23QR", 3, 2}, {"$I25QR", 4, 2}, {"$I31QR", 2, 2}, {"$I11QDE", 8, 4},
};

// Here "$I11" is an ordinary option section of 8 x 7. That works only while the profile's
// i11_title_and_body is false, since the reader tests for the container before it looks at the
// options.
constexpr OptionSectionSize kUnivConfigOptions[] = {
    {"$I10", 25, 9}, {"$I11", 8, 7}, {"$I21", 3, 4}, {"$I23", 2, 4}, {"$I24", 3, 4}, {"$I25", 3, 4},
    {"$I28", 3, 4},  {"$I31", 2, 4}, {"$I38", 2, 4}, {"$I39", 2, 4}, {"$I84", 2, 4}, {"$I85", 2, 4},
};

constexpr OptionSectionSize kQyConfigV2Options[] = {
    {"$I23", 8, 2}, {"$I26", 2, 2}, {"$I27", 2, 2}, {"$I28", 3, 2}, {"$I29", 5, 2},
};

// Keys are compared whole, so "$I21" and "$I21QDJ2" are two sections with tables of their own.
constexpr OptionSectionSize kQyConfigV3Options[] = {
    {"$I08", 2, 2},     {"$I27", 2, 2},     {"$I25", 2, 2},     {"$I09QDK2", 2, 3}, {"$I10", 17, 9},
    {"$I21", 3, 2},     {"$I21QDJ2", 2, 2}, {"$I11QDE", 8, 4},  {"$I11QED", 6, 4},  {"$I11QHK2", 8, 4},
    {"$I13QHK2", 8, 4}, {"$I11QKJ2", 3, 2}, {"$I12QKJ2", 3, 2},
};

constexpr OptionSectionSize kG2QyConfigOptions[] = {
    {"$I10", 22, 10}, {"$I11", 6, 7}, {"$I16", 2, 4}, {"$I21", 3, 4}, {"$I23", 2, 4}, {"$I24", 3, 4},
};

// The "$I10" options are split over four sections with 3, 14, 9 and 5 rows. A plain "$I10" is not
// accepted on this screen.
constexpr OptionSectionSize kG2UnivConfigOptions[] = {
    {"$I00", 4, 3}, {"$I10DC", 3, 10}, {"$I10TC", 14, 10}, {"$I10RTD", 9, 10}, {"$I10PM", 5, 10},
    {"$I11", 3, 7}, {"$I41", 3, 7},    {"$I21", 3, 4},     {"$I23", 2, 4},     {"$I24", 3, 4},
    {"$I25", 2, 4}, {"$I82", 3, 4},    {"$I83", 3, 4},     {"$I84", 2, 4},
};

// The fourth number of "$I13" is its first row: its table is numbered from 1, so a row found in it
// is not a zero-based position. The other tables here start at 0.
constexpr OptionSectionSize kG2QyConfigV2Options[] = {
    {"$I20", 3, 6}, {"$I05", 5, 6}, {"$I13", 8, 2, 1}, {"$I61", 2, 4}, {"$I32", 3, 2}, {"$I33", 7, 4}, {"$I02", 5, 4},
};

// A key has no fixed size across screens: "$I10" is 2 x 3 here but 22 x 10 in kG2QyConfigOptions,
// so a list cannot stand in for another.
constexpr OptionSectionSize kG2QyConfigV3Options[] = {
    {"$I35", 3, 6}, {"$I41", 8, 4}, {"$I23", 8, 2}, {"$I36", 2, 3},
    {"$I37", 2, 3}, {"$I40", 9, 3}, {"$I42", 2, 3}, {"$I10", 2, 3},
};

constexpr OptionSectionSize kG2QyConfigV4Options[] = {
    {"$I21", 3, 7}, {"$I11", 8, 7}, {"$I08", 4, 3}, {"$I10", 2, 4}, {"$I07", 3, 4}, {"$I24", 2, 3}, {"$I29", 2, 4},
};

// Unlike the V4 list, this one has no "$I29", and it gives more rows to "$I08" (7 against 4),
// "$I07" (5 against 3) and "$I24" (3 against 2).
constexpr OptionSectionSize kG2QyConfigV5Options[] = {
    {"$I21", 3, 7}, {"$I11", 8, 7}, {"$I08", 7, 3}, {"$I10", 2, 4}, {"$I07", 5, 4}, {"$I24", 3, 3},
};

// Matches kG2UnivConfigOptions except that a single "$I10" of 14 rows replaces the four split
// sections.
constexpr OptionSectionSize kG8QyConfigOptions[] = {
    {"$I00", 4, 3}, {"$I10", 14, 10}, {"$I11", 3, 7}, {"$I41", 3, 7}, {"$I21", 3, 4}, {"$I23", 2, 4},
    {"$I24", 3, 4}, {"$I25", 2, 4},   {"$I82", 3, 4}, {"$I83", 3, 4}, {"$I84", 2, 4},
};

// The profiles hold spans into the lists above, which must therefore keep static storage. A new
// screen needs a row here, since an array element without an initializer is zeroed and would
// describe tables without rows. image_groups is the step between items in the value image: group
// 1, item 24 lies at 1 + 4 * 24 = 97 with four groups, but at 49 with the two of QyConfig_V3.
// There, group 2, item 0 would fall on the same index 2 as group 0, item 1.
constexpr std::array<DefinitionProfile, kScreenCount> kProfiles = {{
    {.screen = ScreenId::QyConfig,
     .folder = "system/Qy_1",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::A,
     .option_sections = kQyConfigOptions,
     .tab_flag_count = 7,
     .tab_flags_from_file = true,
     .i11_title_and_body = true,
     .image_groups = 4,
     .publishes_item_names = false},
    {.screen = ScreenId::UnivConfig,
     .folder = "system/Univ",
     .fixed_file = "Univ.def",
     .data_rows = 37,
     .layout = L::A,
     .option_sections = kUnivConfigOptions,
     .tab_flag_count = 8,
     .tab_flags_from_file = false,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = false},
    {.screen = ScreenId::QyConfig_V2,
     .folder = "system/Qy_2",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::B,
     .option_sections = kQyConfigV2Options,
     .tab_flag_count = 6,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::QyConfig_V3,
     .folder = "system/Qy_3",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::A,
     .option_sections = kQyConfigV3Options,
     .tab_flag_count = 7,
     .tab_flags_from_file = true,
     .i11_title_and_body = true,
     .image_groups = 2,
     .publishes_item_names = false},
    {.screen = ScreenId::g2QyConfig,
     .folder = "system/g2Qy",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::A,
     .option_sections = kG2QyConfigOptions,
     .tab_flag_count = 7,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::g2UnivConfig,
     .folder = "system/g2Univ",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::A,
     .option_sections = kG2UnivConfigOptions,
     .tab_flag_count = 8,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::g2QyConfig_V2,
     .folder = "system/g2Qy_2",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::A,
     .option_sections = kG2QyConfigV2Options,
     .tab_flag_count = 6,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::g2QyConfig_V3,
     .folder = "system/g2Qy_3",
     .fixed_file = "",
     .data_rows = 32,
     .layout = L::B,
     .option_sections = kG2QyConfigV3Options,
     .tab_flag_count = 6,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::g2QyConfig_V4,
     .folder = "system/g2Qy_4",
     .fixed_file = "",
     .data_rows = 33,
     .layout = L::A,
     .option_sections = kG2QyConfigV4Options,
     .tab_flag_count = 6,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::g2QyConfig_V5,
     .folder = "system/g2Qy_5",
     .fixed_file = "",
     .data_rows = 33,
     .layout = L::A,
     .option_sections = kG2QyConfigV5Options,
     .tab_flag_count = 6,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
    {.screen = ScreenId::g8QyConfig,
     .folder = "system/g8Qy",
     .fixed_file = "",
     .data_rows = 34,
     .layout = L::A,
     .option_sections = kG8QyConfigOptions,
     .tab_flag_count = 8,
     .tab_flags_from_file = true,
     .i11_title_and_body = false,
     .image_groups = 4,
     .publishes_item_names = true},
}};

}  // namespace

// The rows last as long as the program, which matters because DefinitionData keeps a reference to
// its profile and not a copy.
const DefinitionProfile& DefinitionProfileOf(ScreenId screen) {
  return RowForScreen(kProfiles, screen);
}

}  // namespace virdal
