// A model's definition file on every screen's profile; the first byte picks the screen.
#include "common/screen_id.h"
#include "files/definition_data.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "files/definition_profile.h"
#include "fuzz_target.h"
#include "support/files_fixture.h"

namespace virdal::fuzz {

// Compares no result itself: an input fails when reading or publishing throws, crashes or trips a
// sanitizer.
void FuzzDefinitionFile(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId screen = kScreens[cursor.Byte() % kScreenCount].id;
  const DefinitionProfile& profile = DefinitionProfileOf(screen);
  test_support::FilesFixture files;
  const std::string name = "fuzz.def";
  // The bytes go under the name this screen really reads when asked for fuzz.def, which matters
  // for a screen with one fixed definition file.
  WriteInputFile(files.folder.path() / profile.folder / test_support::FilesFixture::FileReadFor(screen, name),
                 cursor.Rest());
  DefinitionData data(profile);
  ReadDefinitionFile(files.app, name, data);
  PublishItemNames(data, files.app.device_item_names());
}

}  // namespace virdal::fuzz
