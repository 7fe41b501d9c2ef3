#pragma once

namespace virdal {

class ScreenState;

// The checks that the connected device is the model chosen in the list, run by UPLOAD and DOWNLOAD
// after the communication test. Each shows the model mismatch message when it refuses the device.

// The compact first generation: the name the device gives group 01 item 00 on selection begins with
// the model code of the chosen definition file (its first 4 characters; 5 where either side is a
// second-version model, so that "G2YT" and "G2YT2" tell each other apart), compared exactly. A
// refused device (also one that names nothing) leaves CommTestFailed set, so the end of a write
// sends nothing to it.
bool IdentifyModel(ScreenState& screen);

// The micro screen: the code the device holds at group 01 item 00 is the chosen model's. A code
// that belongs to another model, an unknown code and no reply refuse the device; CommTestFailed is
// not touched.
bool CheckModelCode(ScreenState& screen);

}  // namespace virdal
