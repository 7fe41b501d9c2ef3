#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "files/definition_data.h"

namespace virdal {

class Application;

// A definition name names a file in the screen's definition folder and nothing else: one holding a
// path separator or ".." (it may come from a configuration file) is refused.
bool IsSafeDefinitionName(std::string_view def_file_name);

// The full path of a model's definition file: the application folder, the screen's definition
// folder and the name (the screen's fixed file where it has one). Nothing for an unsafe name.
std::optional<std::filesystem::path> BuildDefinitionFilePath(const std::filesystem::path& app_folder,
                                                             const DefinitionProfile& profile,
                                                             std::string_view def_file_name);

// Clears the screen's definition tables (not the tab flags) and reads the model's definition file
// into them. A key the screen does not accept, or a data line where a key is due, stops the
// reading with the definition format message; the tables keep what was read before it. A file
// that cannot be opened (or a refused name) leaves the tables cleared and shows the file-not-found
// message.
void ReadDefinitionFile(Application& app, std::string_view def_file_name, DefinitionData& data);

}  // namespace virdal
