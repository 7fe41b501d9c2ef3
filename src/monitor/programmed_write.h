#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace virdal {

class ScreenState;

// One value written to the device in programming mode from a set box, with the device's echo shown
// in display boxes: the output simulation's start and the count presets.
struct ProgrammedWrite {
  // The device item of group 01.
  std::string item;
  TextBox& set_box;
  // The boxes the echo goes to, highlighted while the device is asked; the first one blinks.
  std::vector<TextBox*> shown_boxes;
  std::string_view blink_timer;
  bool resets_monitor_colours;
  // The text written, from the set box's text.
  std::function<std::string(std::string_view)> text_sent;
  // The text shown, from the device's echo ("" when every attempt failed).
  std::function<std::string(std::string_view)> text_shown;
};

// Locks the screen like a transfer (busy flag, command buttons, tabs), disables the set box,
// highlights the display boxes and starts the blink, puts the device into programming mode and
// writes the value, then shows the echo and stops the blink. The screen stays locked and the
// device in programming mode. False when the device refused the mode: its message has been shown,
// the device sent back to monitor mode (EnterProgrammingModeForLiveWrite), the screen unlocked and
// the set box enabled again; the display boxes keep their texts.
bool WriteInProgrammingMode(ScreenState& screen, const ProgrammedWrite& write);

// Programming mode for a live write; on a refusal the device is sent back to monitor mode, since a
// mode write whose reply came after its last attempt was still taken (a failed switch back is told).
bool EnterProgrammingModeForLiveWrite(ScreenState& screen);

// The end of a device command that locked the screen: busy flags off, buttons and tabs back.
void UnlockAfterDeviceCommand(ScreenState& screen);

}  // namespace virdal
