#include "shipped_world.h"

#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "files/model_list.h"

namespace virdal::fuzz {

const std::filesystem::path& InstalledFolder() {
  static const std::filesystem::path folder{VIRDAL_BUILD_DIR};
  return folder;
}

const std::vector<devsim::ServedModel>& ShippedModels() {
  static const std::vector<devsim::ServedModel> models = [] {
    std::vector<devsim::ServedModel> listed;
    TextReaderState reader;
    ModelTable list;
    ReadModelList(reader, ModelListPath(InstalledFolder()), list);
    for (int row = 1; row < kModelRows; ++row)
      if (!list.DefFileName(row).empty()) listed.push_back({list.FamilyTag(row), list.DefFileName(row)});
    return listed;
  }();
  return models;
}

}  // namespace virdal::fuzz
