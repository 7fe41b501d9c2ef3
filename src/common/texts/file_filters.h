#pragma once

#include <filesystem>
#include <string>

namespace virdal {

// Filters of the file dialogs: description and pattern per choice, every item followed by "|"
// except the very last one of the open filter, which builds on that trailing "|".
std::string FilterCsvFiles();
std::string FilterCfgFiles();
std::string FilterOpenFiles();

// The model list file, MdlVEDIFx.jpn in the folder "system" beside the program.
std::filesystem::path ModelListPath(const std::filesystem::path& application_folder);

}  // namespace virdal
