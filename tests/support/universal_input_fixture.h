#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "support/item_fixture.h"

namespace virdal::test_support {

// The program showing the universal-input screen (model QAE), on the definition file installed
// beside the program or on one the test writes. The screen reads its one file when it is loaded.
struct UniversalInputFixture : ItemFixture {
  ConfigScreen& StartOnInstalledDefinition() {
    const DefinitionProfile& profile = DefinitionProfileOf(ScreenId::UnivConfig);
    const std::filesystem::path file = std::filesystem::path(profile.folder) / profile.fixed_file;
    std::filesystem::copy_file(std::filesystem::path(VIRDAL_BUILD_DIR) / file, folder.path() / file,
                               std::filesystem::copy_options::overwrite_existing);
    return StartOn("QAE.def");
  }

  ConfigScreen& StartOnDefinition(const std::vector<std::string>& lines) {
    const DefinitionProfile& profile = DefinitionProfileOf(ScreenId::UnivConfig);
    WriteCp932File(folder.path() / profile.folder / profile.fixed_file, lines);
    return StartOn("QAE.def");
  }
};

// The controls the definition names for an item of group 01, looked up as the program does.
inline int ItemField(const ConfigScreen& screen, std::string_view item, DefinitionColumn column) {
  const int row = FindItemRow(screen.Definition.Data, "01", item);
  return ControlIndexAt(screen.Definition.Data, row, ColumnIndex(screen.Definition.Profile.layout, column));
}
inline TextBox& ItemBox(const ConfigScreen& screen, std::string_view item) {
  return screen.Get<TextBox>("Text", ItemField(screen, item, DefinitionColumn::kTextIndex));
}
inline Label& ItemUnitLabel(const ConfigScreen& screen, std::string_view item) {
  return screen.Get<Label>("lbl_unit", ItemField(screen, item, DefinitionColumn::kUnitLabelIndex));
}
inline Frame& ItemFrame(const ConfigScreen& screen, std::string_view item) {
  return screen.Get<Frame>("Frame", ItemField(screen, item, DefinitionColumn::kFrameIndex));
}

}  // namespace virdal::test_support
