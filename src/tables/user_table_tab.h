#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/screen_state.h"

namespace virdal {

// The table tab of the universal compact and the micro screen: one tab that holds the linearizer
// or a user thermocouple or RTD table, following the input type (item 10) and the linearization
// option. The item screens call the select operations when an input type is chosen, the model
// list's set-up on the micro screen calls them by model, OPEN calls ShowTableTabForInputType.
// Nothing happens on a screen without the shared table tab.

// The input type names that choose a user table.
inline constexpr std::string_view kUserTcInputType = "User's TC";
inline constexpr std::string_view kUserRtdInputType = "User's RTD";

// The tab switched to one table with its points emptied: caption, grid and active table. On the
// universal screen a user table also enables the tab and the linearizer disables it; the micro
// screen's item screen and model set-up decide its enabled state themselves.
void SelectTcTableTab(ScreenState& screen);
void SelectRtdTableTab(ScreenState& screen);
void SelectLinearizerTableTab(ScreenState& screen);

// The tab set up for a configuration just opened, keeping its points: by the linearization option
// first, then a user table input type overrides it.
void ShowTableTabForInputType(ScreenState& screen);

// The text the input type's list box shows: the `Combo` that the definition row of item 10 names;
// "" when the row names no list box the screen has, nothing when the definition has no such row.
// The table tab reads either as no user table chosen.
std::optional<std::string> ShownInputType(const ScreenState& screen);

// The measuring ranges of a user RTD table on the universal screen, by code (the position in
// `cmbRange` and the digit the device exchanges).
std::span<const std::string_view> RtdRangeTexts();
// The code of a range text; nothing for a text that is none of them.
std::optional<int> RtdRangeCode(std::string_view text);

// Refills `cmbRange` with the ranges in code order, keeping the text it showed.
void FillRtdRangeList(ScreenState& screen);

}  // namespace virdal
