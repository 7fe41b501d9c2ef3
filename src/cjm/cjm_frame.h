#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cjm/cjm_profile.h"
#include "files/screen_state.h"

namespace virdal {

// The cold-junction calibration frame `fraCJM` of the four screens that have it: opening, filling,
// closing and CHECK of the temperature (item 34) and voltage (item 35) typed from the module's data
// sheet. Every routine does nothing on a screen without the frame.

// The value box of item "34" or "35" of group 01; -1 when the model's definition gives none.
int CjmBoxIndex(const ScreenState& screen, std::string_view item);

// True when the model's definition gives both value boxes (on the pair screen the voltage box also
// follows the temperature box), so the frame can be used.
bool HasCjmBoxes(const ScreenState& screen);

// `cmdChangeCJM` enabled exactly when the model has both boxes; run whenever a definition is read.
void EnableCjmCommand(ScreenState& screen);

// cmdChangeCJM: hides the frame (and on the pair screen the label "Item35"), asks, and on Yes
// shows the frame filled from the value image.
void cmdChangeCJM_Click(ScreenState& screen);
void ShowCjmEntryFields(ScreenState& screen);
// The two boxes from the value image, through the item screen's change handling.
void FillCjmTexts(ScreenState& screen);
void cmdCancelCJM_Click(ScreenState& screen);

// CHECK with its completion message; the bar back at 0 afterwards.
void cmdCJMcheck_Click(ScreenState& screen);
// The blank test and the value test with their messages; true when both passed.
bool CheckCjmData(ScreenState& screen);
// The range test of both values (each box painted), no message; true when both are valid.
bool ValidateCjmValues(ScreenState& screen);

// The number the box of item "34" or "35" holds in the form its row takes (ReadRowNumber), without
// blanks or unit: what a write sends. Nothing for a text that does not read so.
std::optional<std::string> CjmBoxNumber(const ScreenState& screen, std::string_view item);

}  // namespace virdal
