// OPEN of a configuration file on a shipped model's screen, through the whole program: the first
// byte picks the model of the shipped list, the rest is the file. A file that opened without a
// failure shown must survive SAVE: saved, opened on a freshly started program and saved again, it
// gives the same bytes.
#include "fuzz_target.h"
#include "scripted_replies.h"
#include "shipped_session.h"
#include "support/scratch_folder.h"

namespace virdal::fuzz {

void FuzzShippedOpen(FuzzInput input) {
  InputCursor cursor(input);
  const auto& models = ShippedModels();
  const devsim::ServedModel& model = models[cursor.Byte() % models.size()];
  const test_support::ScratchFolder folder;
  WriteInputFile(folder / "in.cfg", cursor.Rest());
  Session session(model, 0);
  const bool opened = session.Open(folder / "in.cfg");
  ExpectCleanCommands(session.headless.port);
  if (!opened || !session.Save(folder / "first.cfg")) return;

  Session again(model, 0);
  Expect(again.Open(folder / "first.cfg"), "a saved file does not open cleanly");
  Expect(again.Save(folder / "again.cfg"), "a saved file opened does not save");
  Expect(test_support::FileBytes(folder / "again.cfg") == test_support::FileBytes(folder / "first.cfg"),
         "a saved file does not read back the same");
}

}  // namespace virdal::fuzz
