#pragma once

#include <string_view>

#include "platform/controls.h"

namespace virdal {

class ScreenState;

// The value boxes that the device commands of the I/O check show their results in, and their
// blinking while the device is asked.

// The box of the definition row with this group and item code ("03_mon"), by the screen's
// text-index lookup; nullptr when the row is missing or names no box.
TextBox* ItemBox(const ScreenState& screen, std::string_view group, std::string_view code);

// Paints the row's box normal when it shows the highlight colour, highlighted otherwise.
void BlinkItemBox(const ScreenState& screen, std::string_view group, std::string_view code);

// Makes each tick of the named timer (where the screen has it) blink the box of group 01's code.
void WireBlinkTimer(ScreenState& screen, std::string_view timer, std::string_view code);

// Starts or stops the named timer, where the screen has it.
void EnableBlinkTimer(const ScreenState& screen, std::string_view timer, bool enabled);

}  // namespace virdal
