// OPEN of a configuration file on every screen, through the whole program on the shipped model
// list and definitions: the first byte picks the screen, which is started with its family's first
// shipped model; the rest is the file the user opens. A file of another family's model goes on to
// that family's screen, table sections and after-open steps included. Every input runs on a freshly
// started program, so nothing carries over.
#include "common/screen_id.h"
#include "fuzz_target.h"
#include "scripted_replies.h"
#include "shipped_world.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"

namespace virdal::fuzz {

void FuzzOpenCommand(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId id = kScreens[cursor.Byte() % kScreenCount].id;
  test_support::InstalledProgram program;
  ConfigScreen& screen = program.Choose(FirstShippedModelOf(id));
  const test_support::ScratchFolder folder;
  WriteInputFile(folder / "in.cfg", cursor.Rest());
  program.headless.files.Choose((folder / "in.cfg").string());
  test_support::OpenFixture::Click(screen, "cmdOpen");
  ExpectCleanCommands(program.headless.port);
}

}  // namespace virdal::fuzz
