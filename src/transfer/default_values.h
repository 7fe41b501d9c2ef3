#pragma once

namespace virdal {

class ScreenState;

// The definition's default options: the default column of a row gives the index of the button to
// select in the option groups its item key names on the screen. Selecting runs the group's click
// as a program event (it stores the option's code and applies its effects), also for a button that
// was already chosen, and so does not count as a user's change. Text and combo boxes have no defaults.

// Selects the default option of every row that has one, rows in table order, so that of two rows
// selecting in one group the later wins. The index is the default's leading number rounded to an
// integer, halves to even; a text without a number counts as 0.
void ApplyDefaultValues(ScreenState& screen);

// The first row after `after` (-1: from the first row) whose default column is not empty; -1 when
// there is none.
int NextRowWithDefault(const ScreenState& screen, int after);

// Selects button `index` of each option group the row's item key names on the screen. A key the
// screen does not list, and an index for which a group has no button, select nothing.
void ApplyDefaultOptions(ScreenState& screen, int row, int index);

// Empties the universal screen's two wiring pictures; opening the wiring tab loads them again.
void ClearDipSwitchPictures(ScreenState& screen);

}  // namespace virdal
