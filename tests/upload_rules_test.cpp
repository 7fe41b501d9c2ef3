// UPLOAD's rules beyond the item reads: the model whose input types follow the device's ROM
// version, the tab rules, a model without items to read, a close during the reads, and what a
// failed UPLOAD leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "platform/runtime.h"
#include "support/definition_lines.h"
#include "support/scratch_folder.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"
#include "transfer/upload_profile.h"
#include "transfer/upload_tab_rules.h"

namespace virdal {
namespace upload_rules_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::FileBytes;
using test_support::UploadFixture;

const std::vector<std::string> kTabs3Off = {"$SSTab", "True,True,True,False,True,True,True"};

// Model QLB: the ROM version, the input type and its 17 types in the first spelling.
std::vector<std::string> QlbModel() {
  std::vector<std::string> sections = {"$I10"};
  for (const char* name : {"Tc-1:  (PR)", "Tc-2: K(CA)", "Tc-3: E(CRC)", "Tc-4: J(IC)", "Tc-5: T(CC)", "Tc-6: B(RH)",
                           "Tc-7: R", "Tc-8: S", "Tc-9: WRe5-26", "PS: Straight", "FX: Linearizer", "RB-1: Pt100",
                           "RB-2: JPt100", "RB-3: Pt 50", "RB-4: Ni508.4", "Sq-1:no drop", "Sq-2:drop out"})
    sections.push_back(std::string("0,") + name);
  sections.insert(sections.end(), kTabs3Off.begin(), kTabs3Off.end());
  return DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
                         {.item = "10", .upload = "Y", .shown = "N", .key = "$I10"}},
                        sections);
}

TEST(UploadRulesTest, ModelQlbNamesItsTypesAsItsRomVersionDoesAndOpensTheLinearizerTabForItsLinearizer) {
  struct Case {
    const char* rom;
    const char* type;
    const char* straight_name;
    bool tab3;
  };
  const Case cases[] = {
      {"SYSVER   1.00", "Fx:linearizer", "DS:straight", true},
      {"SYSVER 1.00", "FX: Linearizer", "PS: Straight", true},
      {"SYSVER   1.00", "DS:straight", "DS:straight", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.rom) + " " + test.type);
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(ScreenId::QyConfig, QlbModel(), "QLB.def");
    f.device->store().SetValue("00", "99", test.rom);
    f.device->store().SetValue("01", "10", test.type);
    f.Upload(screen);
    EXPECT_EQ(screen.Definition.Option("$I10").Cell(9, 1), test.straight_name);
    EXPECT_EQ(screen.Image.Value(1, 10), test.type);
    EXPECT_EQ(screen.Tabs().TabEnabled(3), test.tab3);
  }
}

TEST(UploadRulesTest, TheFirstGenerationsTabRulesFollowTheModelsOption) {
  struct Case {
    const char* model;
    const char* option;
    bool off_chosen;
    bool tab3;
  };
  const Case cases[] = {
      {"QHY1.def", "Opt_Lnr", false, true}, {"QHY1.def", "Opt_Lnr", true, false},
      {"QZ.def", "Opt_Table", false, true}, {"QZ.def", "Opt_Table", true, false},
      {"QHY.def", "Opt_Lnr", false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.model) + " " + test.option);
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(ScreenId::QyConfig, DefinitionFile({}, kTabs3Off), test.model);
    screen.Get<OptionButton>(test.option, test.off_chosen ? 0 : 1).SetValue(true);
    screen.Tabs().SetTabEnabled(3, false);
    ApplyUploadTabRules(screen, UploadProfileOf(ScreenId::QyConfig).tab_rules);
    EXPECT_EQ(screen.Tabs().TabEnabled(3), test.tab3);
  }
}

// No row flagged for upload, and a flagged row whose group has no place in the value image.
TEST(UploadRulesTest, AModelWithoutItemsToReadEndsWithAnEmptyImage) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(ScreenId::QyConfig,
                                        DefinitionFile({{.item = "20", .upload = "N", .shown = "N"},
                                                        {.group = "04", .item = "10", .upload = "Y", .shown = "N"}},
                                                       kTabs3Off));
  screen.Image.SetValue(1, 20, "old");
  f.Upload(screen);
  test_support::Transcript expected = {"G00", "I99", "G01", "I01", "D0"};
  const test_support::Transcript table = test_support::SixteenPointReads();
  expected.insert(expected.end(), table.begin(), table.end());
  EXPECT_EQ(f.line.Transcript(), expected) << "only the model's linearizer table";
  EXPECT_EQ(screen.Image.Value(1, 20), "");
  EXPECT_EQ(f.bar, (std::vector<double>{0, 5, 0, 200.0 / 32, 100, 100, 0}));
  EXPECT_EQ(f.headless.messages.Log(),
            (std::vector<ShownBox>{BoxOf(AskModelMatches), BoxOf(AskStartUpload), BoxOf(MsgUploadComplete)}));
}

// The user closes the window while the items are read: the reads go on, and the program ends only
// after the completion message, once the save question has seen the uploaded data.
TEST(UploadRulesTest, ACloseDuringTheReadsEndsTheProgramAfterTheSaveQuestion) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::QyConfig, DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
                                          {.item = "20", .upload = "Y", .shown = "N"}},
                                         kTabs3Off));
  screen.DataModified = false;
  bool close_refused = false;
  f.headless.runtime.At(f.headless.runtime.Now() + 300, [&] { close_refused = !screen.Unload(); });
  f.headless.messages.Answer(MsgAnswer::kYes);
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.messages.Answer(MsgAnswer::kNo);
  EXPECT_THROW(UploadFixture::Click(screen, "cmdUpload"), ProgramEnd);
  EXPECT_TRUE(close_refused);
  EXPECT_EQ(f.line.Transcript().back(), "I91") << "the items and the model's linearizer table were read";
  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskModelMatches), BoxOf(AskStartUpload),
                                                              BoxOf(MsgUploadComplete), BoxOf(AskSaveChangesBox)}));
}

// A failure in the middle of the reads: SAVE then writes what the screen showed before, not the
// half-read image.
TEST(UploadRulesTest, SaveAfterAFailedUploadWritesTheValuesFromBeforeIt) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::g2QyConfig_V3,
      DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM"},
                      {.item = "10", .upload = "Y", .shown = "N", .device_name = "Input Code"},
                      {.item = "20", .upload = "Y", .shown = "N", .device_name = "Span"}},
                     {}, DefinitionLayout::B));
  screen.Image.SetValue(1, 20, "old");
  f.line.InjectFault("I10", 0, devsim::Silence());
  f.Upload(screen);
  ASSERT_EQ(f.headless.messages.Log().back(), BoxOf(MsgCommError));

  f.headless.messages.ClearLog();
  const std::string path = f.DataPath("after.cfg");
  f.ClickSave(screen, path);
  EXPECT_EQ(FileBytes(path), "$DefFile\r\n\"K3H.def\"\r\n$Data\r\n\"1\",\"20\",\"old\"\r\n$Memo\r\n\"0\",\"\"\r\n"
                             "\"1\",\"\"\r\n$End\r\n");
}

// The universal screen shows each row as it stores it; after a failure it shows them again from the
// restored image.
TEST(UploadRulesTest, TheUniversalScreenShowsItsRefreshedRowsAgainAfterAFailure) {
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(
      ScreenId::UnivConfig, DefinitionFile({{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
                                            {.item = "10", .upload = "Y", .shown = "N"},
                                            {.item = "20", .upload = "Y", .shown = "N"}}));
  std::vector<std::pair<int, std::string>> shown;
  screen.Upload.RefreshItemControls = [&](int row) {
    shown.emplace_back(row, screen.Image.Value(row == 0 ? 0 : 1, row == 0 ? 99 : 10));
  };
  screen.Image.SetValue(1, 10, "old");
  f.line.InjectFault("I20", 0, devsim::Silence());
  f.Upload(screen);
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{0, "SYSVER   1.00"}, {1, "0"}, {0, ""}, {1, "old"}}));
  EXPECT_EQ(screen.Image.Value(1, 10), "old");
  EXPECT_TRUE(screen.DataModified);
}

}  // namespace upload_rules_test
}  // namespace virdal
