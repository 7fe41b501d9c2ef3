// The checks that the connected device is the chosen model, alone and inside UPLOAD.

#include "transfer/model_identification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/family_device.h"
#include "devsim/sim_device.h"
#include "support/definition_lines.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace model_identification_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::Transcript;
using test_support::UploadFixture;

// The program on a model of the screen's family that the test adds to the list, with the device of
// that model on the line.
ConfigScreen& StartOnListedModel(UploadFixture& f, ScreenId id, const std::string& def_file,
                                 const std::vector<std::string>& definition = DefinitionFile({})) {
  // The model has to be in the list before the program is started on it.
  f.AddFirstSeriesModel(def_file, id);
  return f.StartOnModel(id, definition, def_file);
}

Transcript Repeated(const Transcript& exchange, int times) {
  Transcript all;
  for (int time = 0; time < times; ++time) all.insert(all.end(), exchange.begin(), exchange.end());
  return all;
}

// The name must match up to its first hyphen, including case: "G2YT2-AB-R" is refused for G2YT
// although it begins the same way, and so is "g2yt-AB-R". A wrong name is refused after one
// attempt, while an empty one is asked for four times.
TEST(ModelIdentificationTest, TheCompactFirstGenerationTakesOnlyADeviceThatNamesTheChosenModel) {
  struct Case {
    const char* def_file;
    const char* name;
    bool accepted;
    int attempts = 1;
  };
  const Case cases[] = {
      {"G2YT.def", "G2YT-AB-R", true},   {"G2YT.def", "G2YT2-AB-R", false}, {"G2YT2.def", "G2YT2-AB-R", true},
      {"G2YT2.def", "G2YT-AB-R", false}, {"G8YV.def", "G8YV-AB-R", true},   {"G8YV.def", "G8YV2-AB-R", false},
      {"G2YT.def", "G2YR-AB-R", false},  {"G2YT.def", "g2yt-AB-R", false},  {"G2YT.def", "", false, 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.def_file) + " \"" + test.name + "\"");
    UploadFixture f;
    ConfigScreen& screen = StartOnListedModel(f, ScreenId::g2QyConfig, test.def_file);
    f.device->store().Find("01", "00")->name = test.name;
    // Starts as the opposite of the expected end value, so the comparison below fails unless
    // IdentifyModel sets the flag itself, both on acceptance and on refusal.
    screen.CommTestFailed = test.accepted;

    EXPECT_EQ(IdentifyModel(screen), test.accepted);

    EXPECT_EQ(screen.CommTestFailed, !test.accepted);
    EXPECT_EQ(f.headless.messages.Log(),
              test.accepted ? std::vector<ShownBox>{} : std::vector<ShownBox>{BoxOf(MsgModelMismatch)});
    EXPECT_EQ(f.line.Transcript(), Repeated({"G01", "I00"}, test.attempts));
    EXPECT_EQ(f.bar, std::vector<double>{10});
  }
}

// The code is compared as text and not as a number: G8YR2 expects "2", and "02" is refused. A
// silent device is treated like one of another model and gets the same mismatch box.
TEST(ModelIdentificationTest, TheMicroScreenTakesOnlyTheCodeOfTheChosenModel) {
  struct Case {
    const char* def_file;
    const char* code;  // nullptr: the device does not answer
    bool accepted;
  };
  const Case cases[] = {
      {"G8YV2.def", "0", true},  {"G8YT2.def", "1", true},      {"G8YR2.def", "2", true},   {"G8YM2.def", "3", true},
      {"G8YR2.def", "1", false}, {"G8YR2.def", nullptr, false}, {"G8YR2.def", "02", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.def_file) + " " + (test.code ? test.code : "(silent)"));
    UploadFixture f;
    // Some of the models are already in the list and are started directly. The others have to be
    // added first.
    ConfigScreen& screen = f.RowOfModel(test.def_file) >= 0
                               ? f.StartOnModel(ScreenId::g8QyConfig, DefinitionFile({}), test.def_file)
                               : StartOnListedModel(f, ScreenId::g8QyConfig, test.def_file);
    if (test.code)
      f.device->store().SetValue("01", "00", test.code);
    else
      for (int attempt = 0; attempt < 4; ++attempt) f.line.InjectFault("I00", attempt, devsim::Silence());
    // Unlike IdentifyModel, this check leaves the flag alone: it stays true even when the code is
    // accepted.
    screen.CommTestFailed = true;

    EXPECT_EQ(CheckModelCode(screen), test.accepted);

    EXPECT_TRUE(screen.CommTestFailed) << "left as it was";
    EXPECT_EQ(f.headless.messages.Log(),
              test.accepted ? std::vector<ShownBox>{} : std::vector<ShownBox>{BoxOf(MsgModelMismatch)});
    EXPECT_EQ(f.bar, std::vector<double>{5});
  }
}

// A model with an item that UPLOAD reads into a value box.
std::vector<std::string> CompactModel() {
  // Item 99 of group 00 is the first thing UPLOAD asks for, and item 12 is the value that shows
  // whether the upload went past the model check.
  return DefinitionFile(
      {{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
       {.item = "12", .upload = "Y", .text_box = "2", .unit_mark = "VAL", .device_name = "Out Scale"}});
}

TEST(ModelIdentificationTest, UploadAgainstADeviceOfAnotherModelShowsTheMismatchAndChangesNothing) {
  UploadFixture f;
  f.AddFirstSeriesModel("G2YT2.def", ScreenId::g2QyConfig);
  ConfigScreen& screen = StartOnListedModel(f, ScreenId::g2QyConfig, "G2YT.def", CompactModel());
  f.WriteDefinition("G2YT2.def", CompactModel());
  // The device is built from the definition file in the folder, so that file must have been
  // written before.
  f.device = devsim::FamilyDevice("Kiro", {f.folder.path(), "G2YT2.def"});
  f.device->AttachTo(f.line);
  f.device->store().SetValue("01", "12", "40");
  // The screen holds 20 and the device 40, so a value that slipped through would show.
  // DataModified is cleared after this assignment, so that it tells only of what the upload does.
  screen.Image.SetValue(1, 12, "20");
  screen.DataModified = false;
  screen.Upload.UploadLinearizer = [] { return true; };

  UploadFixture::Click(screen, "cmdUpload");

  // The exchange ends with the model name: item 12 is not asked for.
  EXPECT_EQ(f.line.Transcript(), (Transcript{"G00", "I99", "G01", "I00"}));
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgModelMismatch)});
  EXPECT_EQ(screen.Image.Value(1, 12), "20");
  EXPECT_FALSE(screen.DataModified);
  EXPECT_TRUE(screen.CommTestFailed);
  // A refused upload must also give the button and the line back, or the second upload below could
  // not start.
  EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  EXPECT_FALSE(f.app.globals().CommBusy);

  // The same screen now meets a device of the chosen model. The upload goes through and clears
  // CommTestFailed, so the earlier refusal leaves nothing behind.
  f.device = devsim::FamilyDevice("Kiro", {f.folder.path(), "G2YT.def"});
  f.device->AttachTo(f.line);
  f.device->store().SetValue("01", "12", "40");
  f.headless.messages.ClearLog();
  f.Upload(screen);
  EXPECT_EQ(f.headless.messages.Log(),
            (std::vector<ShownBox>{BoxOf(AskModelMatches), BoxOf(AskStartUpload), BoxOf(MsgUploadComplete)}));
  EXPECT_EQ(screen.Image.Value(1, 12), "40");
  EXPECT_FALSE(screen.CommTestFailed);
}

}  // namespace model_identification_test
}  // namespace virdal
