// OPEN of a configuration file on a shipped model's screen, through the whole program: the first
// byte picks the model of the shipped list, the rest is the file. A file that opened without a
// failure shown must survive SAVE: saved, opened on a freshly started program and saved again, it
// gives the same bytes. The screens that recompose items from their item controls before a save
// may change the image in the first save (a type the controls cannot show); there the bytes must
// stay the same from the second save on.
#include <filesystem>
#include <string>

#include "fuzz_target.h"
#include "scripted_replies.h"
#include "shipped_session.h"
#include "support/config_file_fixture.h"
#include "support/scratch_folder.h"

namespace virdal::fuzz {

namespace {

// Opens the file on a freshly started program and saves it as `resaved`; true when the save
// changed the image.
bool OpenAndSave(const devsim::ServedModel& model, const std::filesystem::path& file,
                 const std::filesystem::path& resaved) {
  ShippedScreen session(model);
  Expect(session.Open(file), "a saved file does not open cleanly: " + file.filename().string());
  const auto opened = test_support::ImageValues(session.screen->Image);
  Expect(session.Save(resaved), "a saved file opened does not save");
  return test_support::ImageValues(session.screen->Image) != opened;
}

}  // namespace

void FuzzShippedOpen(FuzzInput input) {
  InputCursor cursor(input);
  const auto& models = ShippedModels();
  const devsim::ServedModel& model = models[cursor.Byte() % models.size()];
  const test_support::ScratchFolder folder;
  WriteInputFile(folder / "in.cfg", cursor.Rest());
  ShippedScreen session(model);
  const bool opened = session.Open(folder / "in.cfg");
  ExpectCleanCommands(session.headless.port);
  const auto values_read = test_support::ImageValues(session.screen->Image);
  if (!opened || !session.Save(folder / "first.cfg")) return;

  std::filesystem::path saved = folder / "first.cfg";
  if (test_support::ImageValues(session.screen->Image) != values_read) {
    OpenAndSave(model, saved, folder / "second.cfg");
    saved = folder / "second.cfg";
  }
  OpenAndSave(model, saved, folder / "again.cfg");
  Expect(test_support::FileBytes(folder / "again.cfg") == test_support::FileBytes(saved),
         "a saved file does not read back the same: " + saved.filename().string());
}

}  // namespace virdal::fuzz
