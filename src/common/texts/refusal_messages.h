#pragma once

#include <string>

#include "platform/message_box.h"

namespace virdal {

// Messages of the catalogue for what DOWNLOAD refuses before it writes: a value the device would not
// get as shown, a table file the device would need. Same rules as the rest of the catalogue
// (messages.h).

// An option value that the device has no code for: the item is named, nothing is written.
void MsgItemValueNotSendable(MessageBoxHost& host, const std::string& item, const std::string& value);

// A standard table that must go into the device but whose file is missing or damaged, named with the
// folder it belongs in (its path, shown as PathText gives it).
void MsgSensorTableFileMissing(MessageBoxHost& host, const std::string& file_name, const std::string& folder);

// A value holding a control character (a pasted line end, a tab), which the line cannot carry: the
// item is named, nothing is written.
void MsgItemValueHoldsControlCharacter(MessageBoxHost& host, const std::string& item);

}  // namespace virdal
