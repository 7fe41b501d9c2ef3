#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "items/item_colors.h"
#include "items/item_units.h"
#include "support/definition_lines.h"
#include "support/family_fixture.h"

namespace virdal {
namespace compact_item_screen_test {

using test_support::FamilyFixture;
using test_support::ItemLine;

constexpr ScreenId kCompactScreens[] = {ScreenId::g2QyConfig, ScreenId::g2UnivConfig};

std::vector<std::string> Lines(const std::vector<ItemLine>& items) {
  std::vector<std::string> lines;
  for (const ItemLine& item : items) lines.push_back(item.Line());
  return lines;
}

// The screen showing the family's model with these rows and sections.
ConfigScreen& ShowModel(FamilyFixture& f, const std::vector<ItemLine>& items,
                        const std::vector<std::string>& sections = {}, const std::string& tab_flags = "") {
  f.WriteDefinition(Lines(items), tab_flags, sections);
  return f.Show();
}

// Builds the item screen again from the values stored now, as OPEN does.
void Rebuild(ConfigScreen& screen) { screen.RunStep(ScreenStep::BuildItemControls); }

std::vector<std::string> Entries(const ComboBox& box) {
  std::vector<std::string> entries;
  for (int row = 0; row < box.ListCount(); ++row) entries.push_back(box.List(row));
  return entries;
}

// The first generation's input types: code, name, scale ends, least span, unit, -, -, offered.
const std::vector<std::string> kInputTypes = {
    "$I10", "0,DC mA,4,20,1,mA,,,Y", "1,DC V,0,10,1,V,,,Y", "2,Tc-K,-200,1370,100,,,,Y", "3,Old,0,1,1,V,,,N",
};

// Only rows marked exactly "Y" are built: their labels, value box and list show, with the
// stored value; "y" and "Y " rows stay hidden.
TEST(CompactItemScreenTest, OnlyRowsMarkedExactlyYAreBuilt) {
  for (ScreenId id : kCompactScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    FamilyFixture f(id);
    ConfigScreen& screen = ShowModel(f, {
                                            {.item = "14",
                                             .number_label = "2",
                                             .number_caption = "14",
                                             .title_label = "2",
                                             .title = "入力",
                                             .text_box = "2"},
                                            {.item = "15", .number_label = "6", .shown = "y", .text_box = "6"},
                                            {.item = "16", .number_label = "7", .text_box = "7"},
                                        });
    for (int index : {2, 6, 7}) {
      screen.Get<TextBox>("Text", index).SetVisible(false);
      screen.Get<Label>("lbl_Item", index).SetVisible(false);
    }
    // The definition reader trims its fields; a trailing blank can only come from the table itself.
    screen.Definition.Data.SetCell(2, ColumnIndex(DefinitionLayout::A, DefinitionColumn::kShown), "Y ");
    screen.Image.SetValue(1, 14, "12");
    Rebuild(screen);
    const auto& box = screen.Get<TextBox>("Text", 2);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(box.Text(), "12");
    EXPECT_EQ(box.FontName(), kCaptionFontName);
    EXPECT_FALSE(box.Locked());
    EXPECT_EQ(box.BackColor(), ItemColors::kNormalBack);
    EXPECT_EQ(screen.Get<Label>("lbl_Item", 2).Caption(), "14");
    EXPECT_TRUE(screen.Get<Label>("lbl_Item", 2).Visible());
    EXPECT_EQ(screen.Get<Label>("Label", 2).Caption(), "入力");
    for (int hidden : {6, 7}) {
      EXPECT_FALSE(screen.Get<TextBox>("Text", hidden).Visible()) << hidden;
      EXPECT_FALSE(screen.Get<Label>("lbl_Item", hidden).Visible()) << hidden;
    }
  }
}

// A "VAL" row shows the number of its value without the row's unit; the fine span shows its value
// around 100. Any other text (a file's exponent, digits apart, another unit, a word) shows whole.
TEST(CompactItemScreenTest, ShownValuesOfNumericRowsAndTheFineSpan) {
  const struct {
    int item;
    std::string stored;
    std::string shown;
  } kCases[] = {
      {14, "12.5mV", "12.5"}, {14, "12.5 mV", "12.5"}, {14, "12.5", "12.5"},  {14, "mV", "mV"},
      {14, "", ""},           {14, "1e2", "1e2"},      {14, "1 0", "1 0"},    {14, "12.5 mA", "12.5 mA"},
      {20, "", ""},           {20, "-2", "98.00"},     {20, "0.5", "100.50"}, {20, "0.5%", "100.50"},
      {20, "abc", "abc"},     {20, "2e1", "2e1"},
  };
  for (ScreenId id : kCompactScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    FamilyFixture f(id);
    ConfigScreen& screen = ShowModel(f, {
                                            {.item = "14", .text_box = "2", .unit = "mV", .unit_mark = "VAL"},
                                            {.item = "20", .text_box = "6", .unit = "%"},
                                        });
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.stored);
      screen.Image.SetValue(1, c.item, c.stored);
      Rebuild(screen);
      EXPECT_EQ(screen.Get<TextBox>("Text", c.item == 14 ? 2 : 6).Text(), c.shown);
    }
  }
}

// The input resistance (01,22) of the first generation is editable for a current input only,
// whatever its read-only column says; without a known input type the column decides.
TEST(CompactItemScreenTest, TheInputResistanceFollowsTheInputTypesUnit) {
  const struct {
    std::string read_only;
    std::string type;
    bool locked;
  } kCases[] = {
      {"Y", "DC mA", false}, {"", "DC V", true}, {"Y", "Tc-K", true},
      {"Y", "", true},       {"", "", false},    {"Y", "unknown", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.read_only + "/" + c.type);
    FamilyFixture f(ScreenId::g2QyConfig);
    ConfigScreen& screen = ShowModel(f, {{.item = "22", .text_box = "2", .read_only = c.read_only}}, kInputTypes);
    screen.Image.SetValue(1, 10, c.type);
    Rebuild(screen);
    const auto& box = screen.Get<TextBox>("Text", 2);
    EXPECT_EQ(box.Locked(), c.locked);
    EXPECT_EQ(box.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
    EXPECT_EQ(box.ForeColor(), ItemColors::kNormalFore);
  }
}

// The first generation's lists: the stored text shows even when not offered; a type the list
// does not offer locks it; a section without a list leaves it empty.
TEST(CompactItemScreenTest, FirstGenerationListsShowTheStoredTextAndLockUnofferedTypes) {
  const struct {
    std::string key;
    std::string read_only;
    std::string stored;
    std::string text;
    std::vector<std::string> entries;
    bool locked;
  } kCases[] = {
      {"$I10", "", "DC V", "DC V", {"DC mA", "DC V", "Tc-K"}, false},
      {"$I10", "", "Gone", "Gone", {"DC mA", "DC V", "Tc-K"}, false},
      {"$I10", "", "Old", "Old", {"DC mA", "DC V", "Tc-K"}, true},
      {"$I10", "Y", "DC V", "DC V", {"DC mA", "DC V", "Tc-K"}, true},
      {"$I11", "", "4-20mA", "4-20mA", {"4-20mA", "0-10V"}, false},
      {"$I16", "", "ON", "", {}, false},
  };
  std::vector<std::string> sections = kInputTypes;
  sections.insert(sections.end(), {"$I11", "0,4-20mA,4,20,1,mA", "1,0-10V,0,10,1,V", "$I16", "0,OFF,,", "1,ON,,"});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key + "/" + c.stored);
    FamilyFixture f(ScreenId::g2QyConfig);
    ConfigScreen& screen = ShowModel(
        f, {{.item = c.key == "$I11" ? "11" : "10", .combo = "0", .key = c.key, .read_only = c.read_only}}, sections);
    screen.Image.SetValue(1, c.key == "$I11" ? 11 : 10, c.stored);
    Rebuild(screen);
    const auto& box = screen.Get<ComboBox>("Combo", 0);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_EQ(Entries(box), c.entries);
    EXPECT_EQ(box.Locked(), c.locked);
    EXPECT_EQ(box.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
  }
}

// The universal input's item-10 list offers the types of the stored input kind, in row order.
TEST(CompactItemScreenTest, UniversalInputTypeListFollowsTheInputKind) {
  const std::vector<std::string> sections = {
      "$I00",
      "0,DC,$I10DC",
      "1,PM,$I10PM",
      "2,Odd,$I10XX",
      "$I10DC",
      "0,DC 4-20mA,4,20,1,mA,,,Y",
      "$I10PM",
      "0,POT A,0,100,1,%,,,Y",
      "1,POT B,0,100,1,%,,,N",
      "2,,0,100,1,%,,,Y",
      "3,POT C,0,100,1,%,,,Y",
  };
  const struct {
    std::string kind;
    std::string text;
    std::vector<std::string> entries;
  } kCases[] = {
      {"", "", {}},
      {"Unknown", "", {}},
      {"Odd", "", {}},
      {"PM", "POT B", {"POT A", "POT C"}},
      {"DC", "POT B", {"DC 4-20mA"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    FamilyFixture f(ScreenId::g2UnivConfig);
    ConfigScreen& screen = ShowModel(f, {{.item = "10", .combo = "0", .key = "$I10"}}, sections);
    screen.Get<ComboBox>("Combo", 0).SetText("");
    screen.Image.SetValue(1, 0, c.kind);
    screen.Image.SetValue(1, 10, "POT B");
    Rebuild(screen);
    const auto& box = screen.Get<ComboBox>("Combo", 0);
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_EQ(Entries(box), c.entries);
    EXPECT_FALSE(box.Locked()) << "a type the kind does not offer is shown, not locked";
  }
}

// Option groups of the first generation: a read-only burnout row keeps only the stored button;
// the next model's editable row has every button again. The filter switch gets its fixed captions
// even when no row matches. The build's choices are no edit.
TEST(CompactItemScreenTest, ReadOnlyBurnoutKeepsTheStoredButtonUntilTheNextModel) {
  const std::vector<std::string> sections = {
      "$I24", "0,Off,なし,None", "1,Down,下限,Down", "2,Up,上限,Up", "$I16", "0,SW off,,",  "1,SW on,,",
      "$I21", "0,deg C,deg C,",  "1,deg F,deg F,",   "2,K,K,",       "$I23", "0,Lnr off,,", "1,Lnr on,,",
  };
  const std::vector<ItemLine> read_only_rows = {
      {.item = "24", .title = "Burnout", .frame = "2", .last_button = "2", .read_only = "Y"},
      {.item = "16", .frame = "3", .last_button = "1", .read_only = "Y"},
      {.item = "21", .frame = "1", .last_button = "2", .read_only = "Y"},
      {.item = "23", .frame = "4", .last_button = "1", .read_only = "Y"},
  };
  FamilyFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = ShowModel(f, read_only_rows, sections);
  screen.Image.SetValue(1, 24, "Down");
  screen.Image.SetValue(1, 16, "elsewhere");
  screen.Image.SetValue(1, 21, "deg F");
  screen.Image.SetValue(1, 23, "Lnr on");
  screen.DataModified = false;
  Rebuild(screen);

  const auto burnout = [&](int index) -> const OptionButton& { return screen.Get<OptionButton>("optBurn", index); };
  EXPECT_TRUE(screen.Get<Frame>("Frame", 2).Visible());
  EXPECT_EQ(screen.Get<Frame>("Frame", 2).Caption(), "Burnout");
  EXPECT_TRUE(burnout(1).Value());
  EXPECT_TRUE(burnout(1).Enabled());
  EXPECT_FALSE(burnout(0).Enabled());
  EXPECT_FALSE(burnout(2).Enabled());
  EXPECT_EQ(burnout(1).Caption(), "下限");
  EXPECT_EQ(burnout(1).FontName(), kCaptionFontName);
  for (int index : {0, 1}) {
    const auto& filter = screen.Get<OptionButton>("Opt_FiltSW", index);
    EXPECT_FALSE(filter.Value());
    EXPECT_TRUE(filter.Enabled());
    EXPECT_EQ(filter.Caption(), index == 0 ? "OFF" : "ON");
  }
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", 1).Value());
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 1).Value());
  EXPECT_EQ(screen.Get<OptionButton>("Opt_Lnr", 0).Caption(), TextWithout());
  for (const char* group : {"optTempUnit", "Opt_Lnr"})
    for (int index : {0, 1}) EXPECT_TRUE(screen.Get<OptionButton>(group, index).Enabled()) << group << index;
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  EXPECT_FALSE(screen.DataModified);

  f.WriteDefinition(Lines({{.item = "24", .frame = "2"}}), "", sections);
  screen.lst_TypeSelect_Click();
  for (int index : {0, 1, 2}) EXPECT_TRUE(burnout(index).Enabled()) << index;
}

// Definition faults are skipped: a row naming elements the screen lacks builds what it has, and a
// read-only row's highest button beyond the group counts as the group's last button.
TEST(CompactItemScreenTest, RowsNamingMissingElementsAreSkipped) {
  FamilyFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = ShowModel(f,
                                   {
                                       {.item = "14",
                                        .number_label = "99",
                                        .title_label = "99",
                                        .text_box = "99",
                                        .combo = "9",
                                        .frame = "9",
                                        .unit_label = "99",
                                        .unit = "mA"},
                                       {.item = "15", .text_box = "2"},
                                       {.item = "24", .frame = "2", .last_button = "7", .read_only = "Y"},
                                   },
                                   {"$I24", "0,Off,,", "1,Down,,", "2,Up,,"});
  screen.Image.SetValue(1, 15, "5");
  screen.Image.SetValue(1, 24, "Down");
  Rebuild(screen);
  EXPECT_EQ(screen.Get<TextBox>("Text", 2).Text(), "5");
  for (int index : {0, 1, 2}) EXPECT_EQ(screen.Get<OptionButton>("optBurn", index).Enabled(), index == 1) << index;
}

// The universal input's cold-junction switch and linearization keep every button changeable on a
// read-only row; its burnout applies the read-only rule like the first generation's.
TEST(CompactItemScreenTest, UniversalOptionGroups) {
  const std::vector<std::string> sections = {
      "$I23",         "0,Cjc off,,", "1,Cjc on,,", "$I24",        "0,Off,なし,",
      "1,Down,下限,", "2,Up,上限,",  "$I25",       "0,Lnr off,,", "1,Lnr on,,",
  };
  FamilyFixture f(ScreenId::g2UnivConfig);
  ConfigScreen& screen = ShowModel(f,
                                   {
                                       {.item = "23", .frame = "2", .last_button = "1", .read_only = "Y"},
                                       {.item = "24", .frame = "4", .last_button = "2", .read_only = "Y"},
                                       {.item = "25", .frame = "3", .last_button = "1", .read_only = "Y"},
                                   },
                                   sections);
  screen.Image.SetValue(1, 23, "Cjc on");
  screen.Image.SetValue(1, 24, "Up");
  screen.Image.SetValue(1, 25, "Lnr off");
  Rebuild(screen);
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Cjc", 1).Value());
  EXPECT_EQ(screen.Get<OptionButton>("Opt_Cjc", 1).Caption(), TextWith());
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Cjc", 0).Enabled());
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 0).Value());
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 1).Enabled());
  EXPECT_TRUE(screen.Get<OptionButton>("optBurn", 2).Value());
  EXPECT_FALSE(screen.Get<OptionButton>("optBurn", 1).Enabled());
  EXPECT_FALSE(screen.Tabs().TabEnabled(3)) << "linearization off";
}

// The tab rule alone: the flags enable every tab unless "False"; the table tab goes by the flag and
// the option on the first generation, by the option and the user table on the universal input.
TEST(CompactItemScreenTest, TheTableTabRule) {
  const struct {
    ScreenId id;
    std::string flag3;
    int option;  // -1: no button chosen
    std::string input_type;
    bool enabled;
    std::string caption;
  } kCases[] = {
      {ScreenId::g2QyConfig, "True", -1, "", true, ""},
      {ScreenId::g2QyConfig, "false", 1, "", true, ""},
      {ScreenId::g2QyConfig, "", 1, "", true, ""},
      {ScreenId::g2QyConfig, "True", 0, "", false, ""},
      {ScreenId::g2QyConfig, "False", 1, "", false, ""},
      {ScreenId::g2QyConfig, "False", -1, "", false, ""},
      {ScreenId::g2UnivConfig, "False", -1, "", true, ""},
      {ScreenId::g2UnivConfig, "True", 0, "", false, ""},
      {ScreenId::g2UnivConfig, "False", 1, "", true, ""},
      {ScreenId::g2UnivConfig, "True", 0, "User's TC", true, TextTcTable()},
      {ScreenId::g2UnivConfig, "True", 0, "User's RTD", true, TextRtdTable()},
      {ScreenId::g2UnivConfig, "True", 0, "user's TC", false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(IdentityOf(c.id).name) + "/" + c.flag3 + "/" + std::to_string(c.option) + "/" +
                 c.input_type);
    FamilyFixture f(c.id);
    const int tabs = c.id == ScreenId::g2QyConfig ? 7 : 8;
    std::string flags = "True,false,,";
    for (int tab = 3; tab < tabs; ++tab)
      flags += (tab == 3 ? c.flag3 : "True") + std::string(tab + 1 < tabs ? "," : "");
    ConfigScreen& screen = ShowModel(f, {{.item = "10", .combo = "0"}}, {}, flags);
    // On the compact first generation a model with an EEPROM table.
    if (c.id == ScreenId::g2QyConfig) screen.DefFileName = "G2YF.def";
    screen.Tabs().SetTabCaption(3, "");
    for (int tab = 0; tab < tabs; ++tab) screen.Tabs().SetTabEnabled(tab, false);
    for (int index : {0, 1}) screen.Get<OptionButton>("Opt_Lnr", index).SetValue(index == c.option);
    screen.Get<ComboBox>("Combo", 0).SetText(c.input_type);

    screen.RunStep(ScreenStep::ApplyTabFlagsAndTableTab);

    EXPECT_TRUE(screen.Tabs().TabEnabled(0));
    EXPECT_TRUE(screen.Tabs().TabEnabled(1)) << "only \"False\" disables";
    EXPECT_TRUE(screen.Tabs().TabEnabled(2)) << "an empty flag enables";
    EXPECT_EQ(screen.Tabs().TabEnabled(3), c.enabled);
    EXPECT_EQ(screen.Tabs().TabCaption(3), c.caption);
  }
}

// In a build, a stored "on" selects the linearization after the tab rule, and its click enables the
// table tab again, whatever the first generation's flag said.
TEST(CompactItemScreenTest, ABuildsLinearizationChoiceSetsTheTableTabAfterTheFlags) {
  FamilyFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = ShowModel(f, {{.item = "23", .frame = "4"}}, {"$I23", "0,Lnr off,,", "1,Lnr on,,"},
                                   "True,True,True,False,True,True,True");
  screen.DefFileName = "G2YF.def";
  screen.Image.SetValue(1, 23, "Lnr on");
  screen.DataModified = false;
  Rebuild(screen);
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 1).Value());
  EXPECT_TRUE(screen.Tabs().TabEnabled(3));
  EXPECT_FALSE(screen.DataModified);
}

// Unit labels: fixed units as written, "$in" and "$ou" by the stored types; the universal input's
// input unit goes through the stored input kind.
TEST(CompactItemScreenTest, UnitLabels) {
  const std::vector<std::string> first_sections = {
      "$I10",           "0,DC mA,4,20,1,mA,,,Y", "1,Tc-K,-200,1370,100,,,,Y",
      "$I11",           "0,4-20mA,4,20,1,mA",    "$I21",
      "0,deg C,deg C,", "1,deg F,deg F,",        "2,K,K,",
  };
  const std::vector<std::string> universal_sections = {
      "$I00",           "0,DC,$I10DC",
      "1,TC,$I10TC",    "2,Odd,$I10XX",
      "$I10DC",         "0,DC mA,4,20,1,mA,,,Y",
      "$I10TC",         "0,Tc-K,-200,1370,100,,,,Y",
      "$I11",           "0,4-20mA,4,20,1,mA",
      "$I21",           "0,deg C,deg C,",
      "1,deg F,deg F,", "2,K,K,",
  };
  const struct {
    ScreenId id;
    std::string kind;
    std::string type;
    int temperature_button;  // -1: none chosen
    std::string input_unit;
  } kCases[] = {
      {ScreenId::g2QyConfig, "", "", 1, ""},
      {ScreenId::g2QyConfig, "", "DC mA", 1, "mA"},
      {ScreenId::g2QyConfig, "", "Tc-K", 1, "deg F"},
      {ScreenId::g2QyConfig, "", "Tc-K", -1, ""},
      {ScreenId::g2UnivConfig, "DC", "DC mA", 1, "mA"},
      {ScreenId::g2UnivConfig, "TC", "Tc-K", 2, "K"},
      {ScreenId::g2UnivConfig, "TC", "DC mA", 2, ""},
      {ScreenId::g2UnivConfig, "Unknown", "Tc-K", 1, ""},
      {ScreenId::g2UnivConfig, "Odd", "Tc-K", 1, "deg F"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(IdentityOf(c.id).name) + "/" + c.kind + "/" + c.type);
    FamilyFixture f(c.id);
    ConfigScreen& screen = ShowModel(f,
                                     {
                                         {.item = "14", .unit_label = "2", .unit = "$in"},
                                         {.item = "12", .unit_label = "3", .unit = "$ou"},
                                         {.item = "19", .unit_label = "1", .unit = " V"},
                                         {.item = "20", .unit = "%"},
                                     },
                                     c.id == ScreenId::g2QyConfig ? first_sections : universal_sections);
    for (int index = 0; index < 3; ++index)
      screen.Get<OptionButton>("optTempUnit", index).SetValue(index == c.temperature_button);
    screen.Image.SetValue(1, 0, c.kind);
    screen.Image.SetValue(1, 10, c.type);
    screen.Image.SetValue(1, 11, "4-20mA");
    screen.Get<Label>("lbl_unit", 0).SetCaption("kept");
    // The definition reader trims its fields; a blank can only come from the table itself.
    screen.Definition.Data.SetCell(2, ColumnIndex(DefinitionLayout::A, DefinitionColumn::kUnit), " V");
    Rebuild(screen);
    const auto& input = screen.Get<Label>("lbl_unit", 2);
    EXPECT_TRUE(input.Visible());
    EXPECT_EQ(input.Caption(), c.input_unit);
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 3).Caption(), "mA");
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 1).Caption(), " V");
    EXPECT_EQ(GetRowUnitSpec(screen, 2), "V");
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 0).Caption(), "kept") << "a row without a label changes none";
  }
}

// The output scale boxes are locked on the models with a fixed output, and show their values
// without the row's unit once an output type is stored.
TEST(CompactItemScreenTest, TheOutputScaleIsLockedOnFixedOutputModels) {
  const struct {
    std::string model;
    std::string output;
    bool locked;
    std::string shown;
  } kCases[] = {
      {"G8YV2.def", "4-20mA", true, "4.5"}, {"G8YV.def", "4-20mA", true, "4.5"}, {"G2YV.def", "4-20mA", false, "4.5"},
      {"g8YV.def", "4-20mA", false, "4.5"}, {"G8YV2.def", "", false, "4.5mA"},
  };
  for (ScreenId id : kCompactScreens)
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(IdentityOf(id).name) + "/" + c.model + "/" + c.output);
      FamilyFixture f(id);
      ConfigScreen& screen = ShowModel(f, {
                                              {.item = "02"},
                                              {.item = "12", .text_box = "3", .unit = "mA"},
                                              {.item = "13", .text_box = "4", .unit = "mA"},
                                          });
      screen.DefFileName = c.model;
      screen.Image.SetValue(1, 11, c.output);
      screen.Image.SetValue(1, 12, "4.5mA");
      screen.Image.SetValue(1, 13, "20");
      Rebuild(screen);
      for (int index : {3, 4}) {
        const auto& box = screen.Get<TextBox>("Text", index);
        EXPECT_EQ(box.Locked(), c.locked) << index;
        EXPECT_EQ(box.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack) << index;
      }
      EXPECT_EQ(screen.Get<TextBox>("Text", 3).Text(), c.shown);
    }
}

// After its rows the universal input's build refills the table tab's RTD range list, keeping the
// range it showed.
TEST(CompactItemScreenTest, TheUniversalBuildRefillsTheRtdRangeList) {
  FamilyFixture f(ScreenId::g2UnivConfig);
  ConfigScreen& screen = ShowModel(f, {{.item = "14", .text_box = "4"}});
  auto& ranges = screen.Get<ComboBox>("cmbRange");
  ranges.Clear();
  ranges.SetText("300 ohm");
  Rebuild(screen);
  EXPECT_EQ(Entries(ranges), (std::vector<std::string>{"8000 ohm", "1000 ohm", "300 ohm", "150 ohm", "50 ohm"}));
  EXPECT_EQ(ranges.Text(), "300 ohm");
}

}  // namespace compact_item_screen_test
}  // namespace virdal
