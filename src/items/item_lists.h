#pragma once

#include <string>
#include <string_view>

#include "files/screen_state.h"
#include "items/item_profile.h"

namespace virdal {

// The list boxes (`Combo`) of the item lines: the stored value as the box's text (also when it is
// not among the entries), the entries from the section the row names, and the lock.

// The list profile of a section key; nullptr when the screen has no list of that key.
const ComboSection* ComboSectionOf(const ScreenState& screen, std::string_view key);

// The row of the section `key` that a stored choice names: the row with that name or, where the
// screen's list keeps the device's form (a row number, maybe followed by a unit index), the row its
// number names; -1 for none.
int StoredChoiceRow(const ScreenState& screen, std::string_view key, const std::string& value);

// Empties the list, then shows and fills it by the row's section key (the screen's list profile);
// a key without a list leaves the box empty and its lock as it was.
void FillItemCombo(ScreenState& screen, int row, int combo);

// The row's stored value as the box's text; returns the text the box then holds. While an UPLOAD
// runs, a device code the screen keeps as its list text (DeviceCodeList) is turned into that text
// first.
std::string ShowComboValue(ScreenState& screen, int row, int combo);

// The entries of a list narrowed by the chosen type (kRowsOfChosenType): the section's narrowed rows
// when the type list shows a narrowing type, otherwise every row; the box is not emptied first.
void AddRowsOfChosenType(ScreenState& screen, int combo, const ComboSection& section);

// The input-type list by the row's read-only mode: "Y" locked and empty (the fixed-input models
// show and list the first type), "N" every type and locked, "$I10" the offered types unless the
// stored type is a fixed one (locked, empty); another mode leaves it editable and empty.
void ApplyComboMode(ScreenState& screen, int row, int combo);

// The range list of the stored input type: none found leaves the box editable and empty, list 0
// locks it empty, another list offers its five entries.
void AddRangeListItems(ScreenState& screen, int combo);

// The list of a row in the read-only mode "N": one column of every row of the section; "Y" locks the
// box empty (normal text colour on the locked back colour), any other mode leaves it editable and
// empty.
void FillOptionCombo(ScreenState& screen, int row, int combo, const ComboSection& section);

// Adds one column of every row of the section, empty entries included.
void FillComboFromTable(ScreenState& screen, int combo, std::string_view section, int column);

// Adds the non-empty names (column 1) of the section's rows that the offer column marks "Y" (every
// row's for an offer column of -1).
void AddOfferedNames(ScreenState& screen, int combo, std::string_view section, int offer_column);

// The lock of a built list box on the screens that set it after the fill: free, then locked on a
// read-only row, or (ComboState::kByRowAndShownName) while the box shows a name whose row the
// list's offer column marks "N" (a type that can be shown, from a device or a file, but not chosen
// here). A name in no row locks nothing.
void ShowComboState(ScreenState& screen, int row, int combo);

}  // namespace virdal
