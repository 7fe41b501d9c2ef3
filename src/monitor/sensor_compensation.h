#pragma once

namespace virdal {

class ScreenState;

// The micro screen's compensation tab: line-resistance compensation ("G8YR2.def") and 0 %/100 %
// position calibration ("G8YM2.def"), all sub-commands of group 01 item 27 in the prompt dialect's
// pair command. Each runs as one busy device operation (so a close waits for it) without locking
// the screen; nothing is reported.

// READ OUT ("DD"): the reply's first value into txtCompX, its second into txtCompY.
void cmdReadOutComp_Click(ScreenState& screen);

// The commands ("DZ", "DR"; "DZ", "DS", "DR"): the group's buttons disabled, the sub-command sent,
// 3000 ms waited, the values read back ("DD") into txtCompX (the position calibration also into
// txtCompY), the buttons enabled again.
void cmdLineSet_Click(ScreenState& screen);
void cmdLineReset_Click(ScreenState& screen);
void cmd0Per_Click(ScreenState& screen);
void cmd100Per_Click(ScreenState& screen);
void cmdCalReset_Click(ScreenState& screen);

// Wires the six buttons, where the screen has them, behind the busy guard.
void WireSensorCompensation(ScreenState& screen);

}  // namespace virdal
