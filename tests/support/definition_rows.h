#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "files/definition_profile.h"
#include "support/shell_fixture.h"

namespace virdal::test_support {

using Cells = std::initializer_list<std::pair<DefinitionColumn, std::string>>;

// One "$Data" line of a definition file in the screen's layout: the named columns set, the others
// empty.
inline std::string DefinitionRow(ScreenId screen, Cells cells) {
  const DefinitionLayout layout = DefinitionProfileOf(screen).layout;
  std::vector<std::string> fields(kDefinitionFields);
  for (const auto& [column, text] : cells) fields[ColumnIndex(layout, column)] = text;
  std::string line;
  for (std::size_t field = 0; field < fields.size(); ++field) line += (field ? "," : "") + fields[field];
  return line;
}

// Writes a model's definition file into the screen's folder under the application folder.
inline void WriteDefinition(const std::filesystem::path& app_folder, ScreenId screen, const std::string& def_file,
                            const std::vector<std::string>& lines) {
  WriteCp932File(app_folder / DefinitionProfileOf(screen).folder / def_file, lines);
}

}  // namespace virdal::test_support
