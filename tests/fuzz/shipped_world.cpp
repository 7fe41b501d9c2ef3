/*
 * Builds the shipped model data on first use, the models from the list, and keeps it in
 * function-local statics, so later calls share one copy.
 */
#include "shipped_world.h"

#include <stdexcept>

#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"

namespace virdal::fuzz {

const std::filesystem::path& InstalledFolder() {
  static const std::filesystem::path folder{VIRDAL_BUILD_DIR};
  return folder;
}

const ModelTable& ShippedModelTable() {
  // A throw here leaves the static unset, so the next call reads the list again.
  static const ModelTable list = [] {
    TextReaderState reader;
    ModelTable read;
    if (!ReadModelList(reader, ModelListPath(InstalledFolder()), read))
      throw std::runtime_error("the shipped model list is not installed");
    return read;
  }();
  return list;
}

const std::vector<devsim::ServedModel>& ShippedModels() {
  static const std::vector<devsim::ServedModel> models = [] {
    std::vector<devsim::ServedModel> listed;
    const ModelTable& list = ShippedModelTable();
    // Starts at row 1 and skips rows without a definition name, so positions shift: with rows 1
    // and 3 filled, row 3 lands at index 1.
    for (int row = 1; row < kModelRows; ++row)
      if (!list.DefFileName(row).empty()) listed.push_back({list.FamilyTag(row), list.DefFileName(row)});
    return listed;
  }();
  return models;
}

const std::string& FirstShippedModelOf(ScreenId screen) {
  // The returned reference points into this static list, so it outlives the call.
  for (const devsim::ServedModel& model : ShippedModels())
    if (model.family_tag == IdentityOf(screen).family_tag) return model.def_file;
  throw std::invalid_argument("no shipped model of the screen");
}

}  // namespace virdal::fuzz
