#pragma once

namespace virdal {

class ScreenState;

// The first-series DOWNLOAD's check that the chosen input type (group 1 item 10) suits the device.
// The device's type is read (item 10, up to 4 attempts). A reply that names no input type of the
// model (none, an error, an unknown name) passes. A device whose type is fixed (its "$I10" row not
// marked settable) must have exactly the chosen type, else the mismatch message names item 10's
// title; a device that can change its type refuses a chosen type marked "N" (not settable).
// False, after the message, stops the DOWNLOAD.
bool CheckInputTypeMatch(ScreenState& screen);

// The index of item 10's title label (the definition row of group "01" item "10"); -1 when there
// is no such row or it names no label. With no label the mismatch message carries an empty title.
int InputTypeLabelIndex(const ScreenState& screen);

}  // namespace virdal
