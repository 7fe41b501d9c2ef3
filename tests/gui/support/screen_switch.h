#pragma once

#include "support/front_end.h"

namespace virdal::test_support {

// How the user left the window before choosing a model of another family: maximised, moved and
// resized, or moved into the top-left corner of the screen (where a window manager's title bar
// would stand above the screen) and resized.
enum class Placement { kMaximised, kMovedAndResized, kInTheCorner };
constexpr Placement kPlacements[] = {Placement::kMaximised, Placement::kMovedAndResized, Placement::kInTheCorner};
// How the user chose it: the Down key from the family's last model, or a click on the row.
enum class Choice { kDownKey, kClick };

// The program started on the last model of one family, its window placed as the user leaves it,
// then the first model of the next family chosen: the new screen stands where the old one stood, in
// its maximised state, with its model list holding the keyboard, and the next Down moves on.
// Waits (up to the hang guard) for what a real display does later than the program asks.
void ExpectASwitchKeepsThePlaceAndTheFocus(FrontEnd& program, Placement placement, Choice choice);

// From the startup screen, with the window moved and resized, the Down key alone walks the model
// list from its first row to its last, through every screen switch, the window staying in place.
void ExpectDownWalksTheWholeModelList(FrontEnd& program);

}  // namespace virdal::test_support
