#pragma once

#include <string>

#include "files/definition_data.h"

namespace virdal {

// A field of a definition row by its meaning, in the screen's column layout.
inline const std::string& DefinitionField(const DefinitionData& definition, int row, DefinitionColumn column) {
  return definition.Data.Cell(row, ColumnIndex(definition.Profile.layout, column));
}

}  // namespace virdal
