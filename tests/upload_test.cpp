// UPLOAD end to end against the simulated device of the chosen model.

#include "transfer/upload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "common/texts/file_filters.h"
#include "files/model_list.h"
#include "shell/screen_registry.h"
#include "transfer/definition_field.h"
#include "transfer/upload_profile.h"
#include "support/definition_lines.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"
#include "platform/headless/sim_port.h"

namespace virdal {
namespace upload_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::ItemLine;
using test_support::Transcript;
using test_support::UploadFixture;

// Tab 3 off: the model has no linearizer to read after the items.
const std::vector<std::string> kNoLinearizer = {"$SSTab", "True,True,True,False,True,True,True"};

// A first-generation model: the ROM version, the tag, a row not read, and a value shown in a box.
std::vector<std::string> FirstGenerationModel() {
  // Rows that name no group belong to group 01: items 02 and 20 are asked for after G01 and stored
  // in the image under group 1. Item 05 carries N, so reading it would show up as an extra I05 in
  // the transcript.
  return DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
                         {.item = "02", .upload = "Y", .shown = "N", .reply_prefix = "TG:"},
                         {.item = "05", .upload = "N", .shown = "N"},
                         {.item = "20", .upload = "Y", .title_label = "22", .title = "値", .text_box = "22",
                          .reply_prefix = "FINSPN"}},
                        kNoLinearizer);
}

std::vector<ShownBox> SuccessBoxes() {
  return {BoxOf(AskModelMatches), BoxOf(AskStartUpload), BoxOf(MsgUploadComplete)};
}

TEST(UploadTest, AFirstGenerationModelIsReadIntoTheScreen) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(ScreenId::QyConfig, FirstGenerationModel());
  f.device->store().SetValue("01", "02", "ABC");
  f.device->store().SetValue("01", "20", "1.5");
  screen.Get<TextBox>("txtAuthor").SetText("someone");
  screen.DataModified = false;

  f.Upload(screen);

  // The first five commands come before the definition's items: item 99 of group 00, then item 01
  // of group 01 with D0. The rows follow with a group and an item command each, the ROM version
  // being read a second time.
  Transcript expected = {"G00", "I99", "G01", "I01", "D0", "G00", "I99", "G01", "I02", "G01", "I20"};
  const Transcript table = test_support::SixteenPointReads();
  expected.insert(expected.end(), table.begin(), table.end());
  EXPECT_EQ(f.line.Transcript(), expected) << "the items, then the model's linearizer table";
  EXPECT_EQ(f.headless.messages.Log(), SuccessBoxes());
  // The bar moves by 100/32 for each row of the definition, whatever its flag: 3.125 stands for
  // row 1, 6.25 for row 2 and 12.5 for row 4. The row that is not read reports nothing, so 300/32
  // is missing.
  EXPECT_EQ(f.bar, (std::vector<double>{0, 5, 0, 100.0 / 32, 200.0 / 32, 400.0 / 32, 100, 100, 0}));
  EXPECT_EQ(screen.Image.Value(0, 99), "SYSVER   1.00");
  EXPECT_EQ(screen.Image.Value(1, 2), "ABC");
  EXPECT_EQ(screen.Image.Value(1, 5), "");
  EXPECT_EQ(screen.Image.Value(1, 20), "1.5");
  EXPECT_EQ(screen.Get<TextBox>("Text", 22).Text(), "1.5");
  EXPECT_TRUE(screen.DataModified);
  EXPECT_FALSE(screen.UploadRunning);
  for (const char* field : {"txtAuthor", "txtMemo", "txtFileTitle"}) EXPECT_EQ(screen.Get<TextBox>(field).Text(), "");
  EXPECT_EQ(screen.Get<ProgressBar>("LnrProgressBar").Value(), 0);
  EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  EXPECT_TRUE(screen.Tabs().TabEnabled(1));
  EXPECT_FALSE(screen.Tabs().TabEnabled(3));
  EXPECT_FALSE(f.app.globals().CommBusy);
}

TEST(UploadTest, ThePulseModelsTagIsReadInItsTwoPieces) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::g2QyConfig_V2, DefinitionFile({{.item = "90_tag", .upload = "Y", .shown = "N", .device_name = "Tag"},
                                               {.item = "03", .upload = "Y", .shown = "N", .device_name = "Freq Unit"}},
                                              {"$SSTab", "True,True,True,False,True,True"}));
  // The key is the digit sent after D: a read of item 90 with D2 gets the first piece, one with D5
  // the second.
  f.device->store().Find("01", "90")->part_reads = {{"2", "G2YPA2"}, {"5", "LINE 7"}};
  // The table read is replaced by one that reports success and sends nothing, so the transcript
  // ends with the last item.
  screen.Upload.ReadLinearizerTable = [] { return true; };

  f.Upload(screen);

  EXPECT_EQ(f.line.Transcript(), (Transcript{"G01", "I01", "D",  "G01", "I22", "D0",  "G01", "I90",
                                             "D2",  "G01", "I90", "D5", "G01", "I03", "D"}));
  EXPECT_EQ(f.headless.messages.Log(), SuccessBoxes());
  // The two pieces are stored as one text with a blank between them, under item number 90 although
  // the row calls the item 90_tag.
  EXPECT_EQ(screen.Image.Value(1, 90), "G2YPA2 LINE 7");
  EXPECT_EQ(screen.Image.Value(1, 3), "1");
  EXPECT_TRUE(screen.DataModified);
  EXPECT_EQ(f.bar.back(), 0);
}

// The frequency screen's device takes 500 ms after each item and 500 ms more after the last one (a
// model whose polling needs no pause of its own).
TEST(UploadTest, TheFrequencyScreenWaitsHalfASecondAfterEachItem) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::QyConfig_V2,
      DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM Version"},
                      {.item = "26", .upload = "Y", .shown = "N", .device_name = "Alarm"}},
                     {}, DefinitionLayout::B),
      "QEKD2.def");
  std::int64_t completion_at = -1;
  // Answers are used up in the order they are queued: the model question, the start question, then
  // the completion message, whose handler notes the time at which it is shown.
  f.headless.messages.Answer(MsgAnswer::kYes);
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.messages.AnswerWith([&](const ShownBox&) {
    completion_at = f.headless.runtime.Now();
    return MsgAnswer::kOk;
  });
  UploadFixture::Click(screen, "cmdUpload");

  // When the device's answer to a write has reached the program.
  const auto answered = [&](const SimPort::Write& write, std::size_t reply_bytes) {
    // Adds the command's time on the wire, 20 ms, and the reply's time on the wire; a longer reply
    // therefore puts off the next command.
    return write.at + f.line.WireTimeMs(write.bytes.size()) + 20 + f.line.WireTimeMs(reply_bytes);
  };
  const auto& writes = f.headless.port.Writes();
  // The indexes below rest on this count: writes 0 to 5 are the test and the mode, 6 to 8 the ROM
  // version, 9 to 11 item 26. The assertion stops the test before a shorter list is read past its
  // end.
  ASSERT_EQ(writes.size(), 12u) << "test, mode and two items, three commands each";
  EXPECT_EQ(writes[9].bytes, "G01\r");
  EXPECT_EQ(writes[9].at, answered(writes[8], std::string("DSYSVER   1.00\r").size()) + 500);
  EXPECT_EQ(completion_at, answered(writes[11], std::string("D0\r").size()) + 500 + 500);
  EXPECT_EQ(screen.Image.Value(1, 26), "0");
}

// Every listed model with items to read, on the installed data, uploads from its simulated device:
// the device is the model the screen checks for, and each item it reads is answered, under a name
// the device gives it.
bool HasRowToUpload(const DefinitionData& definition) {
  // The flag must be exactly Y; one such row is enough, and a definition without rows gives false.
  for (int row = 0; row < definition.Data.rows(); ++row)
    if (DefinitionField(definition, row, DefinitionColumn::kUpload) == "Y") return true;
  return false;
}

TEST(UploadTest, EveryListedModelUploadsFromItsSimulatedDevice) {
  const std::filesystem::path installed{VIRDAL_BUILD_DIR};
  // This platform and application serve only to read the model list; each model below gets its own
  // pair, so their state does not pass from one model to the next.
  HeadlessPlatform listing;
  Application lister{listing.platform, installed};
  ModelTable models;
  ASSERT_TRUE(ReadModelList(lister.text_reader(), ModelListPath(installed), models));
  // Row 1 is the first model, and the first row without a definition file ends the list.
  for (int row = 1; row < kModelRows && !models.DefFileName(row).empty(); ++row) {
    const std::string tag = models.FamilyTag(row), def_file = models.DefFileName(row);
    const ScreenId id = *ScreenForFamilyTag(tag);
    SCOPED_TRACE(def_file);
    HeadlessPlatform headless;
    headless.messages.AcceptOkBoxes(true);
    Application app{headless.platform, installed};
    devsim::SimDevice line{headless.port, *devsim::FamilyBaud(tag)};
    const auto device = devsim::FamilyDevice(tag, {installed, def_file});
    device->AttachTo(line);
    StartProgram(app);
    ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(row);
    ConfigScreen& screen = ScreenInstance(app, id);
    if (!HasRowToUpload(screen.Definition)) continue;
    // One function that reports success takes the place of all six table steps, so the upload is
    // tested here on the definition's items alone.
    screen.Upload.UploadUserTable = screen.Upload.UploadLinearizer = screen.Upload.ReadLinearizerTable =
        screen.Upload.cmdReadOutTable_Click = screen.Upload.ReadLinearizerPoints = screen.Upload.ReadLinearizer16 =
            [] { return true; };
    headless.messages.ClearLog();
    headless.messages.Answer(MsgAnswer::kYes);
    headless.messages.Answer(MsgAnswer::kOk);
    headless.messages.Answer(MsgAnswer::kNo);
    UploadFixture::Click(screen, "cmdUpload");
    ASSERT_FALSE(headless.messages.Log().empty());
    // A failed read ends with a different box, so the completion message has to be the last one,
    // not just one of those shown.
    EXPECT_EQ(headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  }
}

}  // namespace upload_test
}  // namespace virdal
