#pragma once

#include "files/definition_data.h"

namespace virdal {

// Which definition rows DOWNLOAD sends, as CHECK's last tests judge them.

// The row's value goes to the device on its own: its group is "01", its condition is set and it
// has a send slot.
bool HasSendSlot(const DefinitionData& definition, int row);

// The row's value goes to the device: it has a send slot, or it is a part of an item ("12_100", a
// range's second end) whose item another row sends, so that its box goes down with that item.
bool IsSentRow(const DefinitionData& definition, int row);

}  // namespace virdal
