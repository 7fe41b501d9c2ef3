#pragma once

namespace virdal {

class ScreenState;

// Output simulation: OUTPUT drives the device's output to the percentage typed in the set box and
// holds it (device in programming mode, screen locked with only OFF enabled); OFF releases it.

// OUTPUT. The typed value is checked first (nothing is locked or sent when it fails); then the
// screen is locked, the device put into programming mode and the value written, its echo shown in
// the monitor box, and OFF enabled and focused. A refused mode leaves the screen idle. A close
// requested meanwhile releases the output at once, then ends the program (save prompt first). On
// the counters of the third generation the button presets the count of item 03 instead. Does
// nothing on a model whose set or monitor row has no box.
void cmdSet_Click(ScreenState& screen);

// True when the set box holds a plain number (sign, digits, one point, blanks around it) within the
// screen's range; otherwise the range message has been shown (also for an empty text, one that is no
// number, and one that only begins or ends with a number).
bool CheckOutputPercent(ScreenState& screen);

// OFF: monitor mode (its message when refused), the screen unlocked whatever the device answered,
// the set box enabled and focused unless the model keeps it as it is. Also on an idle screen.
void cmdStatusMonOFF_Click(ScreenState& screen);

// A close of a screen that holds the output: OFF's steps, then the exit the close asked for, with
// the save prompt where data changed (its Cancel keeps the program, idle).
void ReleaseOutputForExit(ScreenState& screen);

// Wires OUTPUT (behind the busy guard), OFF (refused only while another device operation runs) and
// the monitor box's blink timer.
void WireOutputSimulation(ScreenState& screen);

}  // namespace virdal
