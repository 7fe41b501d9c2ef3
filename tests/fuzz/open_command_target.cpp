// OPEN of a configuration file on every screen, through the whole program: the first byte picks
// the screen, which is started with its family's first model; the rest is the file the user opens.
// A file of another family's model goes on to that family's screen, table sections and after-open
// steps included. Every input runs on a freshly started program, so nothing carries over.
#include "common/screen_id.h"
#include "fuzz_target.h"
#include "scripted_replies.h"
#include "support/open_fixture.h"

namespace virdal::fuzz {

void FuzzOpenCommand(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId id = kScreens[cursor.Byte() % kScreenCount].id;
  test_support::OpenFixture program;
  ConfigScreen& screen = program.StartOn(test_support::OpenFixture::FirstModelOf(id));
  const std::string path = program.DataPath("in.cfg");
  WriteInputFile(path, cursor.Rest());
  program.ClickOpen(screen, path);
  ExpectCleanCommands(program.headless.port);
}

}  // namespace virdal::fuzz
