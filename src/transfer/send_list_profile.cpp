/*
 * Holds the table that makes one list builder serve screens with different rules. BuildSendList
 * takes the list's size and the first progress value from a screen's row, and AddRowToSendList
 * takes from it which definition rows are listed and how their values are filed. A change to a row
 * therefore alters what a download writes on that screen without any change to the builder.
 */
#include "transfer/send_list_profile.h"

#include <array>

namespace virdal {

namespace {

using Condition = SendCondition;
using Value = SendValueRule;
using Unit = SendUnitRule;

// A list of 21 slots takes slot fields 0 to 20; a row that asks for slot 21 is dropped. The column
// count has to cover the cells the value rule fills: rows filed by reply prefix put the prefix in
// the unit cell, index 5, and need 6 columns, while rows filed by kind also use the kind cell,
// index 6, and need 7. A field left out takes its default, no unit and no tag key. Designated
// initializers must keep the order of the struct's fields.
constexpr std::array<SendListProfile, kScreenCount> kProfiles = {{
    {.screen = ScreenId::QyConfig, .slots = 21, .columns = 6, .bar_before_rows = 15,
     .condition = Condition::kYesOrByInputType, .lists_unsendable_rows = true, .lists_empty_values = true,
     .value_rule = Value::kByReplyPrefix},
    {.screen = ScreenId::UnivConfig, .slots = 37, .columns = 6, .bar_before_rows = 10, .condition = Condition::kYes,
     .lists_unsendable_rows = false, .lists_empty_values = false, .value_rule = Value::kByReplyPrefix},
    {.screen = ScreenId::QyConfig_V2, .slots = 21, .columns = 7, .bar_before_rows = 15, .condition = Condition::kYes,
     .lists_unsendable_rows = true, .lists_empty_values = true, .value_rule = Value::kByKind,
     .unit_rule = Unit::kSplitUnit},
    {.screen = ScreenId::QyConfig_V3, .slots = 21, .columns = 6, .bar_before_rows = 15,
     .condition = Condition::kYesOrByInputType, .lists_unsendable_rows = true, .lists_empty_values = true,
     .value_rule = Value::kByReplyPrefix},
    {.screen = ScreenId::g2QyConfig, .slots = 21, .columns = 7, .bar_before_rows = 15, .condition = Condition::kYes,
     .lists_unsendable_rows = false, .lists_empty_values = true, .value_rule = Value::kByKind,
     .unit_rule = Unit::kRowUnit},
    {.screen = ScreenId::g2UnivConfig, .slots = 21, .columns = 7, .bar_before_rows = 15, .condition = Condition::kYes,
     .lists_unsendable_rows = false, .lists_empty_values = true, .value_rule = Value::kByKind,
     .unit_rule = Unit::kRowUnit},
    {.screen = ScreenId::g2QyConfig_V2, .slots = 21, .columns = 7, .bar_before_rows = 15,
     .condition = Condition::kYes, .lists_unsendable_rows = false, .lists_empty_values = true,
     .value_rule = Value::kByKind},
    {.screen = ScreenId::g2QyConfig_V3, .slots = 21, .columns = 7, .bar_before_rows = 15,
     .condition = Condition::kYes, .lists_unsendable_rows = false, .lists_empty_values = true,
     .value_rule = Value::kByKind, .unit_rule = Unit::kSplitUnitOrPlaceholder},
    {.screen = ScreenId::g2QyConfig_V4, .slots = 21, .columns = 7, .bar_before_rows = 15,
     .condition = Condition::kYes, .lists_unsendable_rows = false, .lists_empty_values = true,
     .value_rule = Value::kByKind, .tag_key = "02"},
    {.screen = ScreenId::g2QyConfig_V5, .slots = 21, .columns = 7, .bar_before_rows = 15,
     .condition = Condition::kYes, .lists_unsendable_rows = false, .lists_empty_values = true,
     .value_rule = Value::kByKind, .tag_key = "02"},
    {.screen = ScreenId::g8QyConfig, .slots = 21, .columns = 7, .bar_before_rows = 15, .condition = Condition::kYes,
     .lists_unsendable_rows = false, .lists_empty_values = true, .value_rule = Value::kByKind},
}};

}  // namespace

// The list builder holds on to this reference while it files a row, so it has to refer to the
// static table, not to a temporary copy.
const SendListProfile& SendListProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

}  // namespace virdal
