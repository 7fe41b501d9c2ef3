#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/screen_id.h"
#include "devsim/served_model.h"
#include "files/model_list.h"

namespace virdal::fuzz {

// The build folder, where the build installs the shipped model list and definition files.
const std::filesystem::path& InstalledFolder();

// The shipped model list as the program reads it (read once per process).
const ModelTable& ShippedModelTable();

// Every model of the shipped model list, in list order.
const std::vector<devsim::ServedModel>& ShippedModels();

// The definition name of the screen's first model in the shipped list.
const std::string& FirstShippedModelOf(ScreenId screen);

}  // namespace virdal::fuzz
