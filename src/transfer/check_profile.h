#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// What differs between the screens in CHECK: the blank-field test, the copy of pair boxes and list
// choices into the value image, how the item rules are called, the table check and the form of the
// CHECK button. Items named here are of group "01", by their definition keys.

// How the screen finds an item's value box: through any definition row, or through any row but the
// first (which never holds an item with a box on those screens).
enum class ValueBoxLookup { kAnyRow, kNotFirstRow };

// Which value boxes the blank test walks for i = 0 to its last index.
enum class BlankScan {
  kNone,
  // Value box i.
  kBoxes,
  // The value box of the item whose key is i written in decimal.
  kItemBoxes,
  // The value box of group-01 definition row i, for every row: each box of an item is tested,
  // whatever its index.
  kRowBoxes,
};

// What an empty tag box puts into the tag's value: ten blanks, or ten blanks in front of it.
enum class TagBlanks { kReplace, kInFront };

// The list boxes the blank test walks before the value boxes, `Combo`(first) to `Combo`(last).
struct ListBlankTest {
  int first = 0;
  int last = -1;
  // Only a visible, unlocked list counts; only an enabled one counts.
  bool visible_unlocked_only = false;
  bool enabled_only = false;
};

// A value box the blank test takes for an item instead of the item's own.
struct ItemBoxOverride {
  int item;
  int box;
};

struct BlankTest {
  BlankScan scan = BlankScan::kNone;
  int last = -1;
  // The tag item; "" for none. Its empty box is no blank: the tag's value gets ten blanks.
  std::string_view tag_item = {};
  TagBlanks tag_blanks = TagBlanks::kReplace;
  // Items whose boxes may stay empty (the monitor and output-simulation panel).
  std::span<const std::string_view> excluded_items = {};
  // The cold-junction items, whose boxes may stay empty. A model without them (no such panel) has
  // its other boxes tested all the same: an emptied tag or value must not pass unnoticed.
  std::span<const std::string_view> cold_junction_items = {};
  // Only enabled value boxes count.
  bool enabled_boxes_only = false;
  // A box whose item the model does not use may stay empty.
  bool unused_items_pass = false;
  std::optional<ItemBoxOverride> box_override = {};
  ListBlankTest lists = {};
  // When the linearizer is in use, the first point (X and Y) of the grid must be filled.
  bool first_linearizer_point = false;
};

// One value the CHECK copies from the screen into the value image before the rules judge it.
enum class CopySource {
  // The row of the option section whose field holds the list box's text, as a number; the row count
  // (one past the last row) when no row does.
  kListRow,
  // The texts of two value boxes joined by one blank.
  kBoxPair,
  // The numbers of two value boxes, each as its row reads it (ReadRowNumber: no blanks, no unit),
  // joined by one blank; a box whose text does not read so goes as typed, for the rules to judge.
  kNumberPair,
  // The texts of two value boxes joined by one blank, each number written with three decimals
  // ("0.000").
  kDecimalPair,
};

struct ImageCopy {
  int item;
  CopySource source;
  // The list box, or the first value box of the pair.
  int first;
  // The second value box of the pair.
  int second = -1;
  std::string_view section = {};
  int field = 1;
};

// How the item rules are called: once for the whole screen, or once for every definition row.
enum class RuleCall { kWholeScreen, kPerRow };

// The table check after the per-row rules, when its condition holds.
enum class TableCheck {
  kNone,
  // The linearizer tab is enabled: the linearizer table.
  kWhenLinearizerTabEnabled,
  // The linearization option's off button is not chosen and the model has a linearizer table
  // (ModelTakesLinearizerTable): the linearizer table.
  kUnlessLinearizationOff,
  // The table tab is enabled: the user thermocouple or RTD table, or the linearizer table, by the
  // input type's list box.
  kByInputTypeWhenTabEnabled,
  // The linearization option is on: the linearizer table, whatever its tab's flag says (an UPLOAD
  // with the option off leaves the flag "False" while the user may turn the option on after it).
  kWhenOptionOn,
  // The device uses the table of the table tab (UserTableInputChosen): that table, the user
  // thermocouple or RTD table or the linearizer, as DOWNLOAD checks it before its first write.
  kTableInUse,
};

// The forms of the CHECK button.
enum class CheckButton {
  kCommon,
  // The command buttons and tabs are locked while the check runs.
  kLockedDuringCheck,
  // After the rules have passed, the linearizer table when linearization is on.
  kLinearizerAfterRules,
};

struct CheckProfile {
  ScreenId screen;
  ValueBoxLookup lookup;
  BlankTest blank;
  std::span<const ImageCopy> image_copy;
  RuleCall rules;
  TableCheck table_check;
  CheckButton button;
};

const CheckProfile& CheckProfileOf(ScreenId screen);

}  // namespace virdal
