// NEW: an empty configuration of the model on the screen with its definition's default options;
// a model choice selects the same defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/definition_profile.h"
#include "support/family_fixture.h"
#include "support/installed_program.h"
#include "support/open_fixture.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace new_command_test {

using test_support::DefinitionRow;
using test_support::FamilyFixture;

// Ties one key of a definition row to the option groups that its default sets. A key can drive two
// groups at once: on QyConfig the row "11" chooses a button in both Opt_Lnr and Opt_Root.
struct KeyGroups {
  std::string key;
  std::vector<std::string> groups;
};

// What NEW must do on one screen. The test makes the frame fraCJM visible first, so
// hides_cjm_frame false means that NEW leaves it visible; the flag is checked only on a screen
// that has the frame.
struct NewCase {
  ScreenId screen;
  std::vector<KeyGroups> defaults;
  bool hides_cjm_frame;
};

// Each listed group needs a button 0 and a button 1, because the test moves between the two.
// QyConfig_V3 lists only key "10", since key "11" counts there for a single model, which has a
// test of its own below.
const NewCase kNewCases[] = {
    {ScreenId::QyConfig,
     {{"10", {"Opt_Table"}},
      {"11", {"Opt_Lnr", "Opt_Root"}},
      {"21", {"optTempUnit", "Opt_Backup"}},
      {"23", {"Opt_Updown"}},
      {"25", {"Opt_Alarm"}},
      {"31", {"Opt_Recovery"}}},
     false},
    {ScreenId::UnivConfig,
     {{"21", {"optTempUnit"}},
      {"23", {"Opt_Lnr"}},
      {"24", {"optBurn"}},
      {"25", {"optRelay_1"}},
      {"28", {"optRelay_2"}},
      {"31", {"optDirect"}},
      {"38", {"optSetpointUnit_1"}},
      {"39", {"optSetpointUnit_2"}},
      {"84", {"optExcitation_1"}},
      {"85", {"optExcitation_2"}}},
     true},
    {ScreenId::QyConfig_V2, {{"26", {"optAlarm"}}}, false},
    {ScreenId::QyConfig_V3,
     {{"10", {"Opt_Table"}}},
     false},
    {ScreenId::g2QyConfig,
     {{"16", {"Opt_FiltSW"}}, {"21", {"optTempUnit"}}, {"23", {"Opt_Lnr"}}, {"24", {"optBurn"}}},
     true},
    {ScreenId::g2UnivConfig,
     {{"21", {"optTempUnit"}}, {"23", {"Opt_Cjc"}}, {"24", {"optBurn"}}, {"25", {"Opt_Lnr"}}},
     true},
    {ScreenId::g8QyConfig,
     {{"21", {"optTempUnit"}}, {"23", {"Opt_Cjc"}}, {"24", {"optBurn"}}, {"25", {"Opt_Lnr"}}},
     true},
    {ScreenId::g2QyConfig_V2,
     {{"61", {"Opt_Lnr"}}},
     false},
    {ScreenId::g2QyConfig_V3,
     {{"36", {"Opt_FilterLSW"}}, {"37", {"Opt_FilterSSW"}}, {"42", {"Opt_Lnr"}}, {"10", {"Opt_DecrPress"}}},
     false},
    {ScreenId::g2QyConfig_V4,
     {{"10", {"Opt_Lnr"}}},
     false},
    {ScreenId::g2QyConfig_V5,
     {{"10", {"Opt_Lnr"}}},
     false},
};

// A definition row of the screen with its default (in the screen's default column).
std::string RowWithDefault(ScreenId screen, const std::string& key, const std::string& default_text) {
  // The column is looked up in the profile of the screen, so the same helper builds rows for all
  // the layouts in kNewCases.
  const int column = ColumnIndex(DefinitionProfileOf(screen).layout, DefinitionColumn::kDefault);
  return DefinitionRow("01", key, {{column, default_text}});
}

// The index of the chosen button of an option group; -1 when none is chosen.
int Chosen(const ConfigScreen& screen, const std::string& group) {
  // Stops at the first button that is set, so a second one set in the same group would go
  // unnoticed.
  for (const int index : screen.Indices(group))
    if (screen.Get<OptionButton>(group, index).Value()) return index;
  return -1;
}

// Moves the groups away from their defaults. Called with 0 where the definition says 1, it makes a
// NEW that leaves the buttons alone fail the check that follows.
void ChooseInEach(ConfigScreen& screen, const std::vector<KeyGroups>& defaults, int index) {
  for (const KeyGroups& key : defaults)
    for (const std::string& group : key.groups) screen.Get<OptionButton>(group, index).SetValue(true);
}

// A mismatch does not stop the loop, so one run reports each wrong group by its name.
void ExpectChosenInEach(const ConfigScreen& screen, const std::vector<KeyGroups>& defaults, int index) {
  for (const KeyGroups& key : defaults)
    for (const std::string& group : key.groups) EXPECT_EQ(Chosen(screen, group), index) << group;
}

// Checks the defaults twice: first as Show leaves them, then after everything NEW has to reset was
// given another value. The same rows serve both checks, so the two paths must agree on the meaning
// of the default column.
TEST(NewCommandTest, AModelChoiceAndNewSelectTheDefaultsOnEveryScreen) {
  for (const NewCase& c : kNewCases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    FamilyFixture f(c.screen);
    std::vector<std::string> rows;
    for (const KeyGroups& key : c.defaults) rows.push_back(RowWithDefault(c.screen, key.key, "1"));
    // The definition has to be written before Show, because the defaults are expected on the
    // screen as soon as it is shown.
    f.WriteDefinition(rows);
    ConfigScreen& screen = f.Show();
    ExpectChosenInEach(screen, c.defaults, 1);

    ChooseInEach(screen, c.defaults, 0);
    screen.Image.SetValue(1, 50, "5");
    // The pointer is kept for the check after NEW; both uses are guarded because Find gives null
    // on a screen without the grid.
    auto* grid = screen.Find<Grid>("LnrFlexGrid");  // the frequency screen has none
    if (grid) grid->SetTextMatrix(1, 1, "5");
    screen.Get<ProgressBar>("ProgressBar").SetValue(50);
    screen.Get<ProgressBar>("LnrProgressBar").SetValue(50);
    // Made visible here so that the later check can tell a frame hidden by NEW from one that was
    // hidden all along.
    if (auto* cjm = screen.Find<Frame>("fraCJM")) cjm->SetVisible(true);
    for (const char* wiring : {"ImgInput", "ImgOutput"})
      if (auto* picture = screen.Find<Image>(wiring)) picture->SetPicture("wiring.bmp");
    // The changes above must not count as unsaved work: with the flag set, NEW would ask about
    // saving, and the message log has to stay empty.
    screen.DataModified = false;

    ASSERT_TRUE(screen.Get<CommandButton>("cmdNew").UserClick());
    ExpectChosenInEach(screen, c.defaults, 1);
    EXPECT_EQ(screen.Image.Value(1, 50), "");
    if (grid) {
      EXPECT_EQ(grid->TextMatrix(1, 1), "") << "the linearizer grid is emptied";
    }
    EXPECT_EQ(screen.Get<ProgressBar>("ProgressBar").Value(), 0);
    EXPECT_EQ(screen.Get<ProgressBar>("LnrProgressBar").Value(), 0);
    if (auto* cjm = screen.Find<Frame>("fraCJM")) {
      // Expects false where hides_cjm_frame is true, and otherwise the visible state set before
      // the click.
      EXPECT_EQ(cjm->Visible(), !c.hides_cjm_frame);
    }
    for (const char* wiring : {"ImgInput", "ImgOutput"}) {
      if (auto* picture = screen.Find<Image>(wiring)) {
        EXPECT_EQ(picture->Picture(), "") << wiring;
      }
    }
    EXPECT_FALSE(screen.DataModified) << "defaults are the program's choices, not the user's";
    EXPECT_TRUE(f.headless.messages.Log().empty());
    // The transcript runs from the creation of the fixture, so this covers the model choice as
    // well as NEW: neither may send anything to the device.
    EXPECT_TRUE(f.device.Transcript().empty());
  }
}

// One definition holds a row for each rule of the default column, and a single NEW applies them
// all. The lambda only fixes the screen, to keep the rows short.
TEST(NewCommandTest, HowTheDefaultColumnSelects) {
  FamilyFixture f(ScreenId::QyConfig);
  const auto row = [](const std::string& key, const std::string& text) {
    return RowWithDefault(ScreenId::QyConfig, key, text);
  };
  // Order matters for key "25": its rows say 1 and then 3, and 3 must remain. If "10_set" were
  // read as 10, its default 1 would move Opt_Table off button 0. Key "31" asks for button 5, which
  // Opt_Recovery does not have.
  f.WriteDefinition({row("11", "1"), row("25", "1"), row("21", "2.5"), row("23", "abc"), row("10_set", "1"),
                     row("31", "5"), row("25", "3"), row("20", "")});
  ConfigScreen& screen = f.Show();
  // Groups that NEW must change start on a button other than the expected one, such as Opt_Updown
  // on 1 before it goes to 0. Opt_Table and Opt_Recovery start on the button they must keep, so a
  // wrong selection shows as a change.
  for (const auto& [group, index] :
       std::vector<std::pair<std::string, int>>{{"Opt_Lnr", 0}, {"Opt_Root", 0}, {"Opt_Alarm", 0}, {"optTempUnit", 0},
                                                {"Opt_Backup", 0}, {"Opt_Updown", 1}, {"Opt_Table", 0},
                                                {"Opt_Recovery", 1}})
    screen.Get<OptionButton>(group, index).SetValue(true);

  ASSERT_TRUE(screen.Get<CommandButton>("cmdNew").UserClick());
  EXPECT_EQ(Chosen(screen, "Opt_Lnr"), 1) << "one key, two groups";
  EXPECT_EQ(Chosen(screen, "Opt_Root"), 1) << "one key, two groups";
  EXPECT_EQ(Chosen(screen, "Opt_Alarm"), 3) << "the later row wins";
  EXPECT_EQ(Chosen(screen, "optTempUnit"), 2) << "\"2.5\" rounds to even";
  EXPECT_EQ(Chosen(screen, "Opt_Backup"), 2);
  EXPECT_EQ(Chosen(screen, "Opt_Updown"), 0) << "a default without a number selects button 0";
  EXPECT_EQ(Chosen(screen, "Opt_Table"), 0) << "keys are compared exactly: \"10_set\" is not 10";
  EXPECT_EQ(Chosen(screen, "Opt_Recovery"), 1) << "a default without a button is skipped";
}

// Both keys are in the definition with opposite defaults, so the chosen button tells which row was
// used: 0 comes from key "10", 1 from key "11". Only QWX2.def may end on 1.
TEST(NewCommandTest, TheThirdGenerationTakesTheSecondTableKeyOnlyForItsOneModel) {
  for (const std::string model : {"Q3H.def", "QWX2.def"}) {
    FamilyFixture f(ScreenId::QyConfig_V3);
    f.WriteDefinition({RowWithDefault(ScreenId::QyConfig_V3, "10", "0"),
                       RowWithDefault(ScreenId::QyConfig_V3, "11", "1")});
    ConfigScreen& screen = f.Show();
    // Set after Show and before the click, so that NEW finds this model name when it selects the
    // defaults.
    screen.DefFileName = model;
    ASSERT_TRUE(screen.Get<CommandButton>("cmdNew").UserClick());
    EXPECT_EQ(Chosen(screen, "Opt_Table"), model == "QWX2.def" ? 1 : 0) << model;
  }
}

// Follows the modified flag through NEW with unsaved work. The user answers No, the boxes are
// emptied, and emptying the author sets the flag again; it is still set afterwards except on the
// two screens named below.
TEST(NewCommandTest, DataModifiedAfterNewOnAScreenThatHeldValues) {
  for (const ScreenIdentity& identity : kScreens) {
    SCOPED_TRACE(identity.name);
    FamilyFixture f(identity.id);
    ConfigScreen& screen = f.Show();
    screen.Get<TextBox>("txtAuthor").SetText("Sato");
    screen.Get<TextBox>("txtFileTitle").SetText("plant.cfg");
    ASSERT_TRUE(screen.DataModified);
    // The answer has to be waiting before the click, because the prompt appears while the click is
    // handled.
    f.headless.messages.Answer(MsgAnswer::kNo);

    ASSERT_TRUE(screen.Get<CommandButton>("cmdNew").UserClick());
    // Must be an ASSERT: the next line reads the first entry, which an empty log does not have.
    ASSERT_EQ(f.headless.messages.Log().size(), 1u);
    EXPECT_EQ(f.headless.messages.Log()[0].title, "ﾌｧｲﾙに保存");
    for (const char* box : {"txtAuthor", "txtMemo", "txtFileTitle"}) EXPECT_EQ(screen.Get<TextBox>(box).Text(), "");
    // On these two screens the flag is false after NEW; on the others it remains true although the
    // boxes are empty.
    const bool cleared_at_the_end = identity.id == ScreenId::QyConfig_V2 || identity.id == ScreenId::g2QyConfig;
    EXPECT_EQ(screen.DataModified, !cleared_at_the_end) << "emptying the author marks the data modified";
  }
}

TEST(NewCommandTest, CancelAtThePromptChangesNothing) {
  FamilyFixture f(ScreenId::QyConfig);
  // The default is 2 while button 0 gets chosen below, so a NEW that went on after Cancel would
  // show up as 2.
  f.WriteDefinition({RowWithDefault(ScreenId::QyConfig, "25", "2")});
  ConfigScreen& screen = f.Show();
  screen.Get<TextBox>("txtAuthor").SetText("Sato");
  screen.Image.SetValue(1, 50, "5");
  screen.Get<OptionButton>("Opt_Alarm", 0).SetValue(true);
  f.headless.messages.Answer(MsgAnswer::kCancel);

  ASSERT_TRUE(screen.Get<CommandButton>("cmdNew").UserClick());
  EXPECT_EQ(f.headless.messages.Log().size(), 1u);
  EXPECT_EQ(screen.Image.Value(1, 50), "5");
  EXPECT_EQ(screen.Get<TextBox>("txtAuthor").Text(), "Sato");
  EXPECT_EQ(Chosen(screen, "Opt_Alarm"), 0);
  // The flag has to survive, or the user's unsaved entries would no longer count as changes.
  EXPECT_TRUE(screen.DataModified);
}

// The shipped models' default options as the value image holds them, after the model choice and
// after NEW, when each default button is already chosen and so raises no click of its own.
struct ShippedDefaults {
  const char* model;
  // Item number in group 1 of the value image, with the text expected there.
  std::vector<std::pair<int, const char*>> items;
};

// The image holds a code text and not the button index, and the code depends on the model: item 25
// is "OFF" for G2YU.def but "0" for G8YT2.def.
const ShippedDefaults kShippedDefaults[] = {
    {"QR.def", {{21, "DIRECT"}, {23, "UNIFORM"}, {25, "NONE"}, {31, "HOLD"}}},
    {"QEKF.def", {{26, "LOW"}}},
    {"G2YT.def", {{16, "OFF"}, {21, "deg C"}, {23, "OFF"}, {24, "UP"}}},
    {"G2YU.def", {{21, "deg C"}, {23, "ON"}, {24, "UP"}, {25, "OFF"}}},
    {"G8YT2.def", {{21, "deg C"}, {23, "ON"}, {24, "UP"}, {25, "0"}}},
    {"G2YPA.def", {{10, "LOW"}, {36, "OFF"}, {37, "OFF"}, {42, "OFF"}}},
};

// Reads the image twice for each model, in a fresh program. The second reading matters because NEW
// empties the image, so the codes must be stored again even though no button changes.
TEST(NewCommandTest, TheShippedModelsStoreTheirDefaultsAtTheModelChoiceAndAfterNew) {
  for (const ShippedDefaults& c : kShippedDefaults) {
    SCOPED_TRACE(c.model);
    test_support::InstalledProgram program;
    ConfigScreen& screen = program.Choose(c.model);
    for (const auto& [item, code] : c.items) EXPECT_EQ(screen.Image.Value(1, item), code) << "chosen, item " << item;
    // Keeps the save prompt from coming up at the click on NEW.
    screen.DataModified = false;

    test_support::OpenFixture::Click(screen, "cmdNew");
    for (const auto& [item, code] : c.items) EXPECT_EQ(screen.Image.Value(1, item), code) << "NEW, item " << item;
  }
}

// A model choice that keeps a value box's text or an option button from the model before still
// stores what the box and the button show: the trigger level's "0" and the supply voltage "LOW".
TEST(NewCommandTest, AModelChoiceStoresTheValuesTheScreenKeptFromThePreviousModel) {
  struct Case {
    const char* before;
    const char* model;
    int item;
    const char* stored;
  };
  // The first model only leaves its text or button on the screen; the second is the one checked.
  // After G2YPB2.def, for example, G2YPA2.def must hold "0" in item 30.
  const Case cases[] = {{"G2YPB2.def", "G2YPA2.def", 30, "0"}, {"G2YPB.def", "G2YPA.def", 10, "LOW"}};
  test_support::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    test_support::InstalledProgram program;
    program.Choose(c.before);
    // Both choices go through the same program; a fresh one would have nothing left over from the
    // model before.
    ConfigScreen& screen = program.Choose(c.model);
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);

    program.headless.files.Choose((folder / "after_change.cfg").string());
    test_support::OpenFixture::Click(screen, "cmdSave");
    // The search text takes in the quotes on both sides, as in "1","30","0", so a longer value
    // that merely begins with the expected one does not match.
    const std::string line = "\"1\",\"" + std::to_string(c.item) + "\",\"" + c.stored + "\"";
    EXPECT_NE(test_support::FileBytes(folder / "after_change.cfg").find(line), std::string::npos) << line;
  }
}

}  // namespace new_command_test
}  // namespace virdal
