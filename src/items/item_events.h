#pragma once

#include <optional>
#include <string_view>

#include "common/text/plain_number.h"
#include "files/screen_state.h"

namespace virdal {

// The edit events of the item lines: what a value box or a list box shows goes into the value
// image at the address of the row that names the box, and the data count as modified. A box that
// no definition row names changes nothing. A list choice then refreshes the units it steers
// (ShowUnitsOfChoice), runs the item-state rule of its item (item_state_rules.h) and the screen's
// model rules (item_profile.h, ComboRules).

// Connects the value boxes' change, the list boxes' click and the option groups' clicks
// (option_events.h) to their handlers, and where the screen has them the unit list boxes' click and
// the capital letters of typed keys (frequency_items.h).
void WireItemEvents(ScreenState& screen);

// The text of value box `text_box` changed (typed, or set by the program). On the screens whose
// values carry a unit, the box's number is stored joined with the row's unit.
void Text_Change(ScreenState& screen, int text_box);

// An entry of list box `combo` was chosen.
void Combo_Click(ScreenState& screen, int combo);

// The click handlers of list boxes 0 to 7 run in order, as if the user had chosen what each shows,
// so that every item a list choice steers is set up again from the values just shown (after OPEN
// and UPLOAD of the third generation).
void RefreshTypeCombo(ScreenState& screen);

// The text of the row's value box as a number in the row's form (ReadTypedNumber): a unit after it
// counts only where the row takes it (TypedUnitsOf) and the edit stores the same for the text as for
// its number alone, so that the unit never reaches the device; nothing for any other text. A box of
// no definition row (`row` < 0) takes no unit. CHECK and the boxes that write at once read a box
// through this one routine.
std::optional<TypedNumber> ReadRowNumber(const ScreenState& screen, int row, std::string_view text);

// Stores the number of the row's value box text (ReadRowNumber) as an edit of the box stores it, so
// that the value image holds the quantity the box shows whatever put the text there (a file opened
// over a box that already showed that text raises no change). A text that does not read, and a box
// whose item is made from several boxes, store nothing.
void StoreShownNumber(ScreenState& screen, int row, std::string_view text);

// The first definition row that names the list box; -1 when none does.
int FindComboRow(const ScreenState& screen, int combo);

}  // namespace virdal
