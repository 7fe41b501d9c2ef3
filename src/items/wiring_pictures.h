#pragma once

#include <filesystem>

#include "files/screen_state.h"

namespace virdal {

// The wiring pictures of the universal input's DipSW tab: how the chosen input type and output type
// are wired. The pictures are bitmaps beside the program in system/Univ; the input's picture also
// depends on how large its scale ends are (a high or low voltage, a high or low current).

// The tab's click: opening the DipSW tab chooses both pictures; any other tab changes nothing.
void QyCfg_Tab_Click(ScreenState& screen, int previous_tab);

// Both pictures from the pictures' folder, the input's first.
void ShowDipSwitchPictures(ScreenState& screen);

// The picture of the stored input type (group 1, item 10) and of the output type (item 11). An
// empty type keeps the picture shown; a type its section does not name, a code with no picture and
// a picture file that is missing or unreadable show none.
void ShowInputPicture(ScreenState& screen, const std::filesystem::path& folder);
void ShowOutputPicture(ScreenState& screen, const std::filesystem::path& folder);

// The screen shows wiring pictures: its tab clicks choose them.
void WireWiringPictures(ScreenState& screen);

}  // namespace virdal
