#pragma once

#include <optional>
#include <string>

#include "common/eeprom/date_stamp.h"

namespace virdal {

class ScreenState;

// What the compact first generation's DOWNLOAD reads of the device before CHECK and hands to its
// EEPROM stage after it.
struct CompactDeviceState {
  int adc_type = -1;
  std::string item10;
};

// The row 0 to 5 of the output-type table whose display text equals the name exactly; -1 when the
// name is "" or no row has it.
int FindOutputTypeRow(const ScreenState& screen, const std::string& name);

// The device's output type (item 11) against the chosen one. False when they differ, and, after its
// message, when the device names no type of the table or does not answer.
bool CheckOutputTypeMatch(ScreenState& screen);

// The device checks of the compact first generation before CHECK: programming mode, the model, the
// device's ADC input type from its EEPROM and its input type (item 10), then the output type, whose
// mismatch only sets OutputTypeMismatch. Nothing when a check stops the DOWNLOAD (after its message;
// a failed item-10 read has none). A device of another model is put back into monitor mode first,
// so it does not stay in the programming mode just entered.
std::optional<CompactDeviceState> RunCompactDeviceChecks(ScreenState& screen);

// The EEPROM stage with the screen's type tables and choices, its progress bar, the standard sensor
// tables and the given date; false after its message.
bool DownloadCompactEeprom(ScreenState& screen, const CompactDeviceState& device, const DateSource& today);

}  // namespace virdal
