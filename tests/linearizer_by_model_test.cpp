#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "files/tab_flags.h"
#include "linearizer/linearizer_by_model.h"
#include "linearizer/linearizer_cells.h"
#include "support/answering_user.h"
#include "support/check_screen_fixture.h"
#include "support/download_fixture.h"
#include "support/family_fixture.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/scratch_folder.h"
#include "support/shipped_models.h"
#include "support/transcripts.h"

namespace virdal {
namespace linearizer_by_model_test {

using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::Transcript;

// The device's 16-point table at group 01 items 60 to 91: X rising by 6 from 0, Y equal to X.
void StoreSixteenPoints(DownloadProgram& program) {
  for (int k = 0; k < 16; ++k) {
    const std::string value = std::to_string(6 * k);
    program.device->store().SetValue("01", std::to_string(60 + 2 * k), value);
    program.device->store().SetValue("01", std::to_string(61 + 2 * k), value);
  }
}

bool Selects(const Transcript& transcript, const std::string& item) {
  return std::find(transcript.begin(), transcript.end(), item) != transcript.end();
}

// The first series' model decides whether UPLOAD reads its table and DOWNLOAD writes it: the
// option that switches it (QDE's item 10), and the linearizer tab's state when the DOWNLOAD starts.
TEST(LinearizerByModelTest, TheFirstSeriesModelDecidesWhichTableGoesAlong) {
  const struct {
    const char* model;
    const char* item10;  // the device's group 01 item 10 (input type or option)
    const char* item15;  // its full scale
    bool tab_at_download;
    bool read;
    bool written;
  } cases[] = {
      {"QHY.def", "DC-1: mV", "10", true, true, true},
      {"QHY.def", "DC-1: mV", "10", false, true, false},
      {"QDE.def", "OFF", "1", true, false, false},
      {"QDE.def", "ON", "1", true, true, true},
      {"QK.def", "Tc-2: K(CA)", "1000", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.item10 + (c.tab_at_download ? " tab on" : " tab off"));
    DownloadProgram program;
    ConfigScreen& screen = program.Start(c.model);
    StoreSixteenPoints(program);
    for (const auto& [item, value] : {std::pair{"10", c.item10}, {"14", "0"}, {"15", c.item15}, {"18", "10"}, {"20", "100"}})
      if (program.device->store().Find("01", item)) program.device->store().SetValue("01", item, value);
    // A range of the input type's list: DOWNLOAD sends no range the type does not offer.
    if (std::string(c.model) == "QHY.def") program.device->store().SetValue("01", "11", "0-10mV");
    ASSERT_TRUE(program.Upload(screen));
    EXPECT_EQ(Selects(program.line.Transcript(), "I60"), c.read);
    EXPECT_EQ(Selects(program.line.Transcript(), "I91"), c.read);
    screen.Tabs().SetTabEnabled(3, c.tab_at_download);
    for (int item = 60; item <= 91; ++item) program.device->store().SetValue("01", std::to_string(item), "");
    program.ClearLogs();

    program.Download(screen);

    EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(Selects(program.line.Transcript(), "I91"), c.written);
    EXPECT_EQ(program.device->store().Value("01", "90") == "90", c.written);
    EXPECT_EQ(program.device->Mode(), "0");
  }
}

// The 100-point model's table item answers "ON" or "OFF" and its echo is compared as text: with
// the linearizer on, DOWNLOAD writes the 200 table values and completes; off, it writes none.
TEST(LinearizerByModelTest, TheHundredPointModelWritesItsTableWithItsLinearizerOn) {
  for (const char* linearizer : {"ON", "OFF"}) {
    SCOPED_TRACE(linearizer);
    DownloadProgram program;
    ConfigScreen& screen = program.Start("QHWZ1.def");
    devsim::ItemStore& store = program.device->store();
    for (int n = 0; n < 200; ++n) store.SetValue(n < 100 ? "02" : "03", TwoDigits(n % 100), std::to_string(n / 2));
    const std::pair<const char*, const char*> items[] = {{"11", linearizer},      {"14", "0"},  {"15", "50"},
                                                         {"20", "100"},           {"24", "1"},  {"25", "1"},
                                                         {"23", "1:DIGITAL FILTER"}};
    for (const auto& [item, value] : items) store.SetValue("01", item, value);
    ASSERT_TRUE(program.Upload(screen));
    for (int n = 0; n < 200; ++n) store.SetValue(n < 100 ? "02" : "03", TwoDigits(n % 100), "");
    program.ClearLogs();

    program.Download(screen);

    const bool on = std::string(linearizer) == "ON";
    EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(store.Value("01", "11"), linearizer);
    EXPECT_EQ(store.Value("02", "00"), on ? "0" : "");
    EXPECT_EQ(store.Value("03", "99"), on ? "99" : "");
    EXPECT_EQ(program.device->Mode(), "0");
  }
}

// A 16-point read that loses an item makes the table's step fail: one message, no completion, and
// the items read stay.
TEST(LinearizerByModelTest, AnUnansweredTableItemEndsTheUploadWithOneMessage) {
  DownloadProgram program;
  ConfigScreen& screen = program.Start("QHY.def");
  StoreSixteenPoints(program);
  program.device->store().SetValue("01", "02", "TAG7");
  program.line.InjectFault("I70", 0, devsim::Silence());
  program.headless.messages.AcceptOkBoxes(true);

  EXPECT_FALSE(program.Upload(screen));

  const std::vector<ShownBox> log = program.headless.messages.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), BoxOf(MsgTableReadFailed)), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), BoxOf(MsgUploadComplete)), 0);
  EXPECT_EQ(screen.Image.Value(1, 2), "TAG7");
  EXPECT_EQ(screen.Image.Value(1, 71), "30") << "the read went on past the silent item";
}

// The third generation writes its 16-point table after the items of a DOWNLOAD exactly when the
// linearization option (item 10, the buttons `Opt_Table`) is on.
TEST(LinearizerByModelTest, TheThirdGenerationWritesItsTableWithTheOptionOn) {
  for (const char* option : {"ON", "OFF"}) {
    SCOPED_TRACE(option);
    DownloadProgram program;
    ConfigScreen& screen = program.Start("QDE2.def");
    StoreSixteenPoints(program);
    const std::pair<const char*, const char*> items[] = {
        {"02", "TAG"}, {"10", option}, {"11", "0-10Hz"}, {"13", "5"},   {"14", "0"},  {"15", "20"},
        {"18", "100"}, {"21", "NO ALARM"}, {"22", "100"}, {"23", "2"}, {"24", "100"}, {"25", "NORMALLY OPEN"}};
    for (const auto& [item, value] : items) program.device->store().SetValue("01", item, value);
    ASSERT_TRUE(program.Upload(screen));
    const bool on = std::string(option) == "ON";
    ASSERT_EQ(screen.Get<OptionButton>("Opt_Table", 1).Value(), on);
    for (int item = 60; item <= 91; ++item) program.device->store().SetValue("01", std::to_string(item), "");
    program.ClearLogs();

    program.Download(screen);

    EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(Selects(program.line.Transcript(), "I91"), on);
    EXPECT_EQ(program.device->store().Value("01", "90"), on ? "90" : "");
    EXPECT_EQ(program.device->Mode(), "0");
  }
}

// The third compact generation clears the device's table when its linearizer is not in use; only
// the exact answer completes the step. Another answer ends the download with the linearizer's
// processing error, so that the download never ends without a word.
TEST(LinearizerByModelTest, WithoutItsTableTheThirdCompactGenerationClearsTheDevicesTable) {
  for (const char* answer : {"", "Dbusy"}) {
    SCOPED_TRACE(*answer ? answer : "as the device answers");
    test_support::FamilyFixture f(ScreenId::g2QyConfig_V3);
    ConfigScreen& screen = f.Show();
    SetTabFlag(screen, 3, false);
    if (*answer) {
      f.personality->AnswerInstead("DC", 0, answer);
      f.headless.messages.Answer(MsgAnswer::kOk);
    }
    const CheckedItemWriter no_item_writes = [](const std::string&, const std::string&, const std::string&) {
      ADD_FAILURE() << "no item is written";
      return std::string();
    };

    EXPECT_EQ(DownloadLinearizer(screen, no_item_writes), !*answer);

    const Transcript& sent = f.device.Transcript();
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(Transcript(sent.begin(), sent.begin() + 6), (Transcript{"G01", "I01", "D1", "G01", "I42", "DC"}));
    EXPECT_EQ(f.headless.messages.Log(),
              *answer ? std::vector<ShownBox>{BoxOf(MsgLinearizerProcessingError)} : std::vector<ShownBox>{});
  }
}

// The shipped first compact generation with its factory device: the linearizer tab opens with the
// linearization on only on the models whose DOWNLOAD writes the EEPROM table. On the others CHECK
// demands no table, DOWNLOAD completes without one, and UPLOAD, the option's click, DOWNLOAD and
// OPEN all leave the tab disabled; the option itself still goes down.
struct FirstCompactModel : test_support::ServedProgram {
  test_support::ScratchFolder folder;
  ConfigScreen* screen = nullptr;

  FirstCompactModel() {
    for (int n = 0; n < 100; ++n) headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  }
  bool TabEnabled() const { return screen->Tabs().TabEnabled(3); }
  std::vector<ShownBox> Press(const char* button) {
    headless.messages.ClearLog();
    test_support::OpenFixture::Click(*screen, button);
    return headless.messages.Log();
  }
  // A table point typed through the cell editor.
  void TypePoint(int point, const std::string& value) {
    Grid& grid = screen->Get<Grid>("LnrFlexGrid");
    test_support::ChooseTabOf(grid);
    for (int column : {1, 2}) {
      grid.UserClickCell(point, column);
      screen->Get<TextBox>("txtLnrNewValue").UserType(value);
      screen->Get<CommandButton>("cmdLnrChangeOK").UserClick();
    }
  }
};

TEST(LinearizerByModelTest, OnTheFirstCompactGenerationTheTabOpensOnlyForAModelWithATable) {
  const struct {
    const char* model;
    bool takes_table;
  } cases[] = {{"G2YT.def", false}, {"G8YF.def", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    FirstCompactModel program;
    program.screen = &program.Start(c.model);
    ConfigScreen& screen = *program.screen;
    program.store().SetValue("01", "23", "ON");
    ASSERT_EQ(program.Press("cmdUpload").back(), BoxOf(MsgUploadComplete));
    EXPECT_EQ(program.TabEnabled(), c.takes_table) << "after UPLOAD";

    test_support::UserClickOption(screen, "Opt_Lnr", 0);
    EXPECT_FALSE(program.TabEnabled()) << "after the click on OFF";
    test_support::UserClickOption(screen, "Opt_Lnr", 1);
    EXPECT_EQ(program.TabEnabled(), c.takes_table) << "after the click on ON";

    if (c.takes_table) {
      program.TypePoint(1, "0");
      program.TypePoint(2, "100");
    }
    EXPECT_EQ(program.Press("cmdCheck"), std::vector<ShownBox>{test_support::kCheckCompleteBox});
    const std::string table_number = program.served->eeprom().Peek(513, 1);
    EXPECT_EQ(program.Press("cmdDownload").back(), BoxOf(MsgDownloadComplete));
    EXPECT_EQ(program.TabEnabled(), c.takes_table) << "after DOWNLOAD";
    EXPECT_EQ(program.store().Value("01", "23"), "ON");
    EXPECT_EQ(program.served->eeprom().Peek(513, 1), c.takes_table ? "\x65" : table_number)
        << "the user linearizer's table is written, and only then";

    program.headless.files.Choose((program.folder.path() / "saved.cfg").string());
    ASSERT_EQ(program.Press("cmdSave"), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
    program.headless.files.Choose((program.folder.path() / "saved.cfg").string());
    program.Press("cmdOpen");
    EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 1).Value());
    EXPECT_EQ(program.TabEnabled(), c.takes_table) << "after OPEN";
  }
}

}  // namespace linearizer_by_model_test
}  // namespace virdal
