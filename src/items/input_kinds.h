#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// The input types of the compact screens. The first generation lists them in "$I10"; the universal
// input lists each input kind's types in a section of its own, named by column 2 of the "$I00" row
// of the stored kind (group 1, item 0).

// Fields of a compact input-type row.
namespace CompactTypeField {
constexpr int kName = 1;
// The type's default scale ends (temperatures in deg C).
constexpr int kLow = 2;
constexpr int kHigh = 3;
// The input unit; empty for a temperature type.
constexpr int kUnit = 5;
// "Y": offered by the list.
constexpr int kOffered = 8;
}  // namespace CompactTypeField

inline constexpr std::string_view kInputKindSection = "$I00";
inline constexpr int kInputKindItem = 0;

// Column 2 of the "$I00" row whose name is the stored input kind; none when no row has that name
// (an empty kind included).
std::optional<std::string> InputKindSection(const ScreenState& screen);

// One of the four sections an input kind may name ("$I10DC", "$I10TC", "$I10RTD", "$I10PM").
bool IsInputKindTypeSection(std::string_view section);

// The section the stored input type is looked up in: "$I10", or on the screens whose types go by
// the input kind the kind's section ("" when the stored kind names no known section).
std::string InputTypeSectionOf(const ScreenState& screen);

// The unit column of the stored input type's row; none when its section has no row of that name.
std::optional<std::string> StoredInputTypeUnit(const ScreenState& screen);

}  // namespace virdal
