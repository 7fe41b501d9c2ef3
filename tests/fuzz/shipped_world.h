#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "devsim/served_model.h"

namespace virdal::fuzz {

// The build folder, where the build installs the shipped model list and definition files.
const std::filesystem::path& InstalledFolder();

// Every model of the shipped model list, in list order (read once per process).
const std::vector<devsim::ServedModel>& ShippedModels();

}  // namespace virdal::fuzz
