// The third generation's item screen: the controls each model decides after the rows, its lists and
// frames by section, the output units by list, the alarm block, the 16-point option with its tab
// and flag, and its two-group value image through an edit and SAVE.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/texts/messages.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "items/third_generation_rules.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"

namespace virdal {
namespace third_generation_items_test {

using test_support::DefinitionFile;
using test_support::InstalledProgram;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::Joined;
using test_support::UserChooseEntry;
using test_support::UserClickOption;
using test_support::UserTypeInto;

constexpr ScreenId kScreen = ScreenId::QyConfig_V3;
constexpr int kLinearizerTab = 4;

// The controls the model decides, by name and index (-1 for a single control).
struct ModelControl {
  const char* name;
  int index;
};
constexpr ModelControl kModelControls[] = {
    {"cmdSet", -1},   {"cmdSet2", -1},  {"cmdSet3", -1},     {"cmdStatusMonOFF", -1}, {"lbl_Item", 20}, {"Text", 15},
    {"Text", 18},     {"Text", 21},     {"lbl_unit", 14},    {"Command_I12", -1},     {"Command_I13", -1},
};

// The visible ones among them, in that order, and the captions of the output and count buttons.
std::string ShownModelControls(const ConfigScreen& screen) {
  std::string shown;
  for (const ModelControl& control : kModelControls)
    if (screen.Get<Control>(control.name, control.index).Visible())
      shown += std::string(shown.empty() ? "" : " ") + control.name +
               (control.index < 0 ? "" : "(" + std::to_string(control.index) + ")");
  return shown + " | " + screen.Get<Control>("cmdSet").Caption() + " | " + screen.Get<Control>("cmdSet3").Caption();
}

// Each shipped model in turn: "QDZ3.def" comes first, so that the next model shows the defaults
// coming back; the models without a rule of their own show the defaults.
TEST(ThirdGenerationItemsTest, EachModelShowsItsOwnMonitoringAndAdjustmentControls) {
  const struct {
    const char* model;
    const char* shown;
  } kCases[] = {
      {"QDZ3.def", "cmdSet cmdSet2 lbl_Item(20) Text(15) Text(18) lbl_unit(14) | COUNT SET | COUNT SET"},
      {"QDE2.def", "cmdSet cmdStatusMonOFF | OUTPUT | COUNT SET"},
      {"QDK2.def", "cmdSet | COUNT SET | COUNT SET"},
      {"QKJ2.def", "cmdSet cmdSet3 cmdStatusMonOFF Text(21) | OUTPUT | COUNT SET"},
      {"QEDL2.def", "cmdSet cmdStatusMonOFF lbl_Item(20) Text(15) lbl_unit(14) | OUTPUT | COUNT SET"},
      {"QWX2.def", "cmdSet cmdStatusMonOFF Command_I12 Command_I13 | OUTPUT | COUNT SET"},
      {"QEKD2.def", "cmdSet cmdStatusMonOFF lbl_Item(20) Text(15) lbl_unit(14) | OUTPUT | COUNT SET"},
      {"QDJ2.def", "cmdSet cmdSet3 cmdStatusMonOFF Text(21) | OUTPUT | COUNT SET"},
      {"QHK2.def", "cmdSet cmdStatusMonOFF | OUTPUT | COUNT SET"},
      {"QKD2.def", "cmdSet cmdStatusMonOFF | OUTPUT | COUNT SET"},
  };
  InstalledProgram program;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    const ConfigScreen& screen = program.Choose(c.model);
    ASSERT_EQ(screen.id(), kScreen);
    EXPECT_EQ(ShownModelControls(screen), c.shown);
  }
  EXPECT_TRUE(program.headless.messages.Log().empty());
}

// The model's controls decide after the rows: a shown row does not show a box that the model's
// controls keep hidden.
TEST(ThirdGenerationItemsTest, AModelWithoutARuleKeepsTheCountBoxHiddenWhenARowNamesIt) {
  ItemFixture f;
  ConfigScreen& screen =
      f.StartOnModel("Q3H.def", DefinitionFile({{.item = "06_set", .text_box = "21"}, {.item = "06", .text_box = "20"}}),
                     kScreen);
  EXPECT_FALSE(screen.Get<TextBox>("Text", 21).Visible());
  EXPECT_TRUE(screen.Get<TextBox>("Text", 20).Visible());
}

// A list takes the column its section shows ("$I09QDK2" its third), "$I21" fills a list box, and a
// frame of the range list shows its title but chooses, captions and locks none of its buttons.
TEST(ThirdGenerationItemsTest, ListsFillFromTheirSectionsAndARangeFrameChoosesNothing) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel(
      "Q3H.def",
      DefinitionFile({{.item = "09", .combo = "3", .key = "$I09QDK2"},
                      {.item = "21", .combo = "2", .key = "$I21"},
                      {.item = "11", .title = "出力", .key = "$I11", .frame = "4", .last_button = "1", .read_only = "Y"}},
                     Joined({{"$I09QDK2", "0,U,UP", "1,D,DOWN", "$I21", "0,NO ALARM", "1,HIGH ALARM"},
                             test_support::RangeSection(",A", {"0,OFF", "1,ON"})})),
      kScreen);
  ItemFixture::BuildWith(screen, {{11, "ON"}});
  const auto list = [&](int combo) {
    std::vector<std::string> entries;
    const auto& box = screen.Get<ComboBox>("Combo", combo);
    for (int row = 0; row < box.ListCount(); ++row) entries.push_back(box.List(row));
    return entries;
  };
  EXPECT_EQ(list(3), (std::vector<std::string>{"UP", "DOWN"}));
  EXPECT_TRUE(screen.Get<ComboBox>("Combo", 2).Visible());
  EXPECT_EQ(list(2), (std::vector<std::string>{"NO ALARM", "HIGH ALARM", ""})) << "the section's three rows";
  const auto& frame = screen.Get<Frame>("Frame", 4);
  EXPECT_TRUE(frame.Visible());
  EXPECT_EQ(frame.Caption(), "出力");
  for (int button : {0, 1}) {
    const auto& option = screen.Get<OptionButton>("Opt_Table", button);
    EXPECT_FALSE(option.Value());
    EXPECT_TRUE(option.Enabled());
    EXPECT_EQ(option.Caption(), button == 0 ? "OFF" : "ON");
  }
}

// A row naming a control the screen lacks, or a section its file lacks, loses only that step.
TEST(ThirdGenerationItemsTest, ARowNamingAMissingControlOrSectionSkipsThatStepSilently) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel(
      "Q3H.def",
      DefinitionFile({{.item = "08", .number_label = "2", .title_label = "3", .title = "周期", .text_box = "30"},
                      {.item = "09", .combo = "3", .key = "$I08"}}),
      kScreen);
  ItemFixture::BuildWith(screen, {{8, "5"}, {9, "A"}});
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_TRUE(screen.Get<Label>("lbl_Item", 2).Visible());
  EXPECT_EQ(screen.Get<Label>("Label", 3).Caption(), "周期");
  const auto& list = screen.Get<ComboBox>("Combo", 3);
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(list.Text(), "A");
  EXPECT_EQ(list.ListCount(), 2) << "the section's two rows, empty";
}

// An output chosen on one of the screen's output lists shows its table's unit on the rows that
// table marks; item 13 does so only on list 5, and a list box no row names changes nothing.
TEST(ThirdGenerationItemsTest, AnOutputChoiceShowsItsTablesUnitByTheListItWasChosenOn) {
  const std::vector<ItemLine> rows = {
      {.item = "11", .combo = "3", .key = "$I11QDE"},       {.item = "11", .combo = "7", .key = "$I11QED"},
      {.item = "11", .combo = "4", .key = "$I11QHK2"},      {.item = "13", .combo = "5", .key = "$I13QHK2"},
      {.item = "13", .combo = "1", .key = "$I13QHK2"},      {.item = "14", .unit_label = "0", .unit_source = "$I11QDE"},
      {.item = "15", .unit_label = "5", .unit_source = "$I11QED"}, {.item = "16", .unit_label = "1", .unit_source = "$I11QHK2"},
      {.item = "17", .unit_label = "2", .unit_source = "$I13QHK2"},
  };
  const std::vector<std::string> sections = {"$I11QDE", "0,A,Hz,1", "$I11QED",  "0,B,mA,20",
                                             "$I11QHK2", "0,C,kHz,1", "$I13QHK2", "0,D,rpm,1"};
  const struct {
    int combo;
    const char* entry;
    int label;
    const char* unit;
  } kCases[] = {{3, "A", 0, "Hz"}, {7, "B", 5, "mA"}, {4, "C", 1, "kHz"}, {5, "D", 2, "rpm"}, {1, "D", 2, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("Combo(" + std::to_string(c.combo) + ")");
    ItemFixture f;
    ConfigScreen& screen = f.StartOnModel("Q3H.def", DefinitionFile(rows, sections), kScreen);
    UserChooseEntry(screen, c.combo, c.entry);
    for (int label : {0, 5, 1, 2})
      EXPECT_EQ(screen.Get<Label>("lbl_unit", label).Caption(), label == c.label ? c.unit : "") << label;
  }

  ItemFixture f;
  ConfigScreen& screen = f.StartOnModel("Q3H.def", DefinitionFile(rows, sections), kScreen);
  Combo_Click(screen, 6);
  EXPECT_FALSE(screen.DataModified);
}

// The alarm block follows the alarm item, chosen by the user or stored at a build: "NO ALARM"
// empties and locks items 22 to 24 (on "QWX2.def" 22 and 23); another alarm frees them in the
// button-text colour.
TEST(ThirdGenerationItemsTest, NoAlarmLocksTheAlarmBlockOfTheModelAndAnotherAlarmFreesIt) {
  constexpr int kAlarmCombo = 2;
  constexpr int kBoxes[] = {2, 3, 4};  // items 22, 23, 24
  const struct {
    const char* model;
    int blocked;  // the block's items from 22 on
  } kCases[] = {{"QWX2.def", 2}, {"QDE2.def", 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnInstalledModel(c.model, kScreen);
    for (int at = 0; at < 3; ++at) UserTypeInto(screen, kBoxes[at], std::to_string(10 + at));
    UserChooseEntry(screen, kAlarmCombo, "NO ALARM");
    for (int at = 0; at < 3; ++at) {
      const TextBox& box = screen.Get<TextBox>("Text", kBoxes[at]);
      const bool blocked = at < c.blocked;
      EXPECT_EQ(box.Text(), blocked ? "" : std::to_string(10 + at)) << 22 + at;
      EXPECT_EQ(screen.Image.Value(1, 22 + at), box.Text());
      EXPECT_EQ(box.Locked(), blocked);
    }

    UserChooseEntry(screen, kAlarmCombo, "HIGH ALARM");
    for (int at = 0; at < c.blocked; ++at) {
      const TextBox& box = screen.Get<TextBox>("Text", kBoxes[at]);
      EXPECT_FALSE(box.Locked());
      EXPECT_EQ(box.BackColor(), ItemColors::kNormalBack);
      EXPECT_EQ(box.ForeColor(), SysColor::kButtonText);
      EXPECT_EQ(box.Text(), "");
    }

    ItemFixture::BuildWith(screen, {{21, "NO ALARM"}, {22, "1"}, {23, "2"}, {24, "3"}});
    for (int at = 0; at < 3; ++at)
      EXPECT_EQ(screen.Get<TextBox>("Text", kBoxes[at]).Locked(), at < c.blocked) << "after the build, " << 22 + at;
  }
}

// The 16-point option stores its value (item 11 on "QWX2.def"), and the linearizer tab and its flag
// follow it: ON fills the grid from the value image, OFF disables the tab.
TEST(ThirdGenerationItemsTest, TheSixteenPointOptionSetsItsItemTheLinearizerTabAndItsFlag) {
  const struct {
    const char* model;
    int item;
  } kCases[] = {{"QDE2.def", 10}, {"QWX2.def", 11}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnInstalledModel(c.model, kScreen);
    screen.Image.SetValue(1, 60, "12.5");

    UserClickOption(screen, "Opt_Table", 1);
    EXPECT_EQ(screen.Image.Value(1, c.item), "ON");
    EXPECT_TRUE(screen.Tabs().TabEnabled(kLinearizerTab));
    EXPECT_EQ(screen.Definition.TabFlags.Cell(0, kLinearizerTab), "True");
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(1, 1), "12.5");

    UserClickOption(screen, "Opt_Table", 0);
    EXPECT_EQ(screen.Image.Value(1, c.item), "OFF");
    EXPECT_FALSE(screen.Tabs().TabEnabled(kLinearizerTab));
    EXPECT_EQ(screen.Definition.TabFlags.Cell(0, kLinearizerTab), "False");
  }
}

// A monitored value is no setting; an item the definition lacks counts as used.
TEST(ThirdGenerationItemsTest, AMonitoredItemIsUnusedAndAnAbsentItemUsed) {
  ItemFixture f;
  const ConfigScreen& screen = f.StartOnInstalledModel("QDE2.def", kScreen);
  EXPECT_FALSE(IsItemUsed(screen, "01", "03_mon"));
  EXPECT_TRUE(IsItemUsed(screen, "01", "11"));
  EXPECT_TRUE(IsItemUsed(screen, "01", "77"));
}

// The value image of two groups keeps an edit at its item, and SAVE writes it as group 1.
TEST(ThirdGenerationItemsTest, AnEditOfItem14IsSavedAsGroup1Item14) {
  constexpr int kItem14Box = 9;
  ItemFixture f;
  ConfigScreen& screen = f.StartOnInstalledModel("QDE2.def", kScreen);
  UserTypeInto(screen, kItem14Box, "25.5");
  EXPECT_EQ(screen.Image.Value(1, 14), "25.5");
  f.ClickSave(screen, f.DataPath("qde2.cfg"));
  EXPECT_NE(Cp932ToUtf8(test_support::FileBytes(f.DataPath("qde2.cfg"))).find("\"1\",\"14\",\"25.5\"\r\n"),
            std::string::npos);
}

// A unit caption that one model left on the output tab's last label is gone with the next model.
TEST(ThirdGenerationItemsTest, TheNextModelClearsTheLastUnitLabelOfTheOutputTab) {
  constexpr int kOutputCombo = 7;
  constexpr int kLastUnitLabel = 21;
  InstalledProgram program;
  ConfigScreen& screen = program.Choose("QEDL2.def");
  UserChooseEntry(screen, kOutputCombo, "4-20mA");
  ASSERT_EQ(screen.Get<Label>("lbl_unit", kLastUnitLabel).Caption(), "mA");
  program.headless.messages.Answer(MsgAnswer::kNo);
  program.Choose("QDE2.def");
  EXPECT_EQ(screen.Get<Label>("lbl_unit", kLastUnitLabel).Caption(), "");
  EXPECT_FALSE(screen.Get<Label>("lbl_unit", kLastUnitLabel).Visible());
}

}  // namespace third_generation_items_test
}  // namespace virdal
