// The model list beside the program, as the screens load it, and the definition paths its rows
// lead to.
#include "common/screen_id.h"
#include "common/texts/file_filters.h"
#include "files/definition_file.h"
#include "files/definition_profile.h"
#include "files/model_list.h"
#include "fuzz_target.h"
#include "support/files_fixture.h"

namespace virdal::fuzz {

namespace {

// A row's definition name must never lead out of its screen's definition folder.
void CheckDefinitionPath(const std::filesystem::path& app_folder, const ModelTable& table, int row) {
  const std::optional<ScreenId> screen = ScreenForFamilyTag(table.FamilyTag(row));
  if (!screen) return;
  const DefinitionProfile& profile = DefinitionProfileOf(*screen);
  const auto path = BuildDefinitionFilePath(app_folder, profile, table.DefFileName(row));
  if (!path) return;
  Expect(path->lexically_normal().parent_path() == (app_folder / profile.folder).lexically_normal(),
         "definition path outside its folder: " + path->string());
}

}  // namespace

void FuzzModelList(FuzzInput input) {
  test_support::FilesFixture files;
  WriteInputFile(ModelListPath(files.app.app_folder()), InputCursor(input).Rest());
  ModelTable table;
  LoadModelList(files.app, table);
  for (int row = 0; row < kModelRows; ++row) CheckDefinitionPath(files.app.app_folder(), table, row);
}

}  // namespace virdal::fuzz
