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
// into them, CP932 or UTF-8. A key the screen does not accept, or a data line where a key is due,
// stops the reading with the definition format message; the tables keep what was read before it. A
// file that cannot be read (missing, a folder, not to be read by the user, a refused name or none)
// or whose bytes are no text (or none) leaves the tables cleared; one without a "$Data" section
// is damaged too. Each failure shows one message naming the file and the reason, and leaves the name
// in `data.NotRead` (a file read whole clears it). False after a failure.
bool ReadDefinitionFile(Application& app, std::string_view def_file_name, DefinitionData& data);

}  // namespace virdal
