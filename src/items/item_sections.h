#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/screen_state.h"
#include "files/text_table.h"

namespace virdal {

// The sections the first-series item screens share: the input types ("$I10") and the range lists
// of the output ("$I11" title and body), and the two items they belong to.

inline constexpr std::string_view kInputTypeSection = "$I10";
inline constexpr std::string_view kRangeListKey = "$I11";

// Fields of an input-type row.
namespace InputTypeField {
constexpr int kCode = 0;
constexpr int kName = 1;
// The input scale's limits in deg C.
constexpr int kLowLimit = 2;
constexpr int kHighLimit = 3;
// The least span of the input scale, in deg C.
constexpr int kLeastSpan = 4;
// "N": offered by the list of a row in the "$I10" mode; "Y": a stored type of this kind locks it.
constexpr int kOfferFlag = 5;
// "Y": the rows whose download condition is "$I10" are sent for this type.
constexpr int kSettable = 6;
// The title of the type's range list; "" when the type has none, and the rows whose download
// condition is "$I10_CNECTI11" are then not sent.
constexpr int kRangeKey = 7;
constexpr int kUnit = 8;
}  // namespace InputTypeField

// The input type (group 1, item 10) and the output or range (group 1, item 11) in the value image.
inline constexpr int kItemGroup = 1;
inline constexpr int kInputTypeItem = 10;
inline constexpr int kOutputItem = 11;

// Range lists: ten titles, five entries each.
inline constexpr int kRangeLists = 10;
inline constexpr int kRangeEntries = 5;

const TextTable& InputTypes(const ScreenState& screen);

// The row of the first input type of that name, when its code is not empty; -1 otherwise.
int InputTypeRowWithCode(const ScreenState& screen, std::string_view name);

// The first range list whose title is the key ("" matches an empty title); kRangeLists when none is.
int RangeListTitled(const ScreenState& screen, std::string_view key);

// The range list of an input type: the first title equal to the type's range key (the key is ""
// for a type that InputTypeRowWithCode does not find, and matches an empty title); kRangeLists
// when no title matches.
int RangeListOfInputType(const ScreenState& screen, std::string_view name);

// Entry `entry` of range list `list`.
const std::string& RangeEntry(const ScreenState& screen, int list, int entry);

// The scale ends that range list `list` gives its range named `range`: lists 1 to 3 carry them, in
// body fields 2 x list + 2 (low) and 2 x list + 3 (high) of the range's line. None for another
// list, or for a name that is not one of the list's ranges.
struct RangeEnds {
  std::string low;
  std::string high;
};
std::optional<RangeEnds> RangeListEnds(const ScreenState& screen, int list, std::string_view range);

// Whether the stored input type lets DOWNLOAD send the rows whose download condition is "$I10"
// (its "$I10" row is marked settable) or "$I10_CNECTI11" (its row names a range list). An input
// type in no "$I10" row allows neither.
bool InputTypeAllowsRow(const ScreenState& screen);
bool InputTypeHasOutputLink(const ScreenState& screen);

// The first row of a table whose field holds exactly the text ("" included); the table's end row
// (one past its last) when none does.
int FirstRowHolding(const TextTable& table, std::string_view text, int field);

// A type's default range as a two-part value: columns 2 and 3 of its row, each trimmed, joined by
// one blank.
std::string TypeRangePair(const TextTable& types, int row);

// The scale items of a type (group 1, `low_item` and the one after it) take the type's limits,
// trimmed: columns 2 and 3 of the row of the section whose name (column 1) is the text that list
// box `combo` shows. Into the value image only; nothing when no row has that name (false).
bool SetScaleFromType(ScreenState& screen, int combo, std::string_view section, int low_item);

}  // namespace virdal
