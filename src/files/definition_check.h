#pragma once

#include <optional>
#include <string>

#include "files/definition_data.h"

namespace virdal {

// Where a definition's item table holds what the program cannot use as it reads it: a word in a
// field that it takes as a whole number (item address, control indices, send slot), or a row that
// names a value control but whose line ended before the columns that say how its value is sent, so
// that an edit in it would silently never reach the device.
struct DefinitionFault {
  std::string section;  // "$Data"
  int row;
  int field;  // for a row cut short, the first field its line did not have
};

// The first fault of the tables as the reader filled them; nothing when they are sound.
std::optional<DefinitionFault> FindDefinitionFault(const DefinitionData& data);

}  // namespace virdal
