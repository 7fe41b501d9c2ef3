#pragma once

#include <QDir>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "support/front_end.h"

namespace virdal::test_support {

// How the user left the window before choosing a model of another family: where it opened (where
// a window manager put it), moved, resized, maximised, or moved into the top-left corner of the
// screen's available area.
enum class Placement { kAsOpened, kMoved, kResized, kMaximised, kInTheCorner };
constexpr Placement kPlacements[] = {Placement::kAsOpened, Placement::kMoved, Placement::kResized,
                                     Placement::kMaximised, Placement::kInTheCorner};
// How the user chose it: by the arrow keys in the model list, or by a click on the row.
enum class Choice { kArrowKey, kClick };

// The program started, its window placed as the user leaves it; then the first model of the next
// family chosen (a screen not shown before), the first family's last model again (the first
// screen, shown before) and the next family's once more: each time the new screen stands exactly
// where the old one stood, frame and area as the display shows them (at its own designed size when
// the user did not resize the window), in its maximised state, with its model list holding the
// keyboard. Waits (up to the hang guard) for what a real display does later than the program asks.
void ExpectSwitchesKeepThePlaceAndTheFocus(FrontEnd& program, Placement placement, Choice choice);

// The first family's screen SAVEd to a file in `folder`, the next family's chosen and SAVEd to
// another; OPEN of the first file, then of the other: each time the file's screen, shown before,
// stands again exactly where the screen it replaces stood (where it hid itself), at its own
// designed size.
void ExpectOpenOfAnotherFamilysFileKeepsThePlace(FrontEnd& program, const QDir& folder);

// From the startup screen, with the window moved and resized, the Down key alone walks the model
// list from its first row to its last, through every screen switch, the window staying in place.
void ExpectDownWalksTheWholeModelList(FrontEnd& program);

// The window moved and resized to the area `users_place`, then the screen made smaller by
// `shrink`, which returns once the program sees the new size, so that the window stands partly
// outside it; a model of another family chosen: the new screen's window, frame included, stands
// within the screen's available area, as large as the old one as far as the area allows.
void ExpectASwitchKeepsTheWindowOnTheScreen(FrontEnd& program, QRect users_place, const std::function<void()>& shrink);

// How the user left the window across two monitors side by side: moved over their border at its
// designed size, or widened over both.
enum class Across { kMoved, kWidened };

// On two monitors side by side, the window left across both as `across` says, a model of another
// family chosen: the new screen's window stands exactly where the old one stood, frame and area,
// at the old one's size when the user widened it.
void ExpectASwitchKeepsThePlaceAcrossTheMonitors(FrontEnd& program, Across across);

// Starts the program and clicks the last model of the first family, whose row it gives: the next
// row starts another family.
int StartOnTheFirstFamilysLastModel(FrontEnd& program);

// Keeps a picture of the whole screen, as the user sees it, when pictures are asked for
// (VIRDAL_SCREEN_PICTURES names their folder): NAME.png, managed_NAME.png under a window manager.
void KeepPicture(QWidget& window, const std::string& name);

}  // namespace virdal::test_support
