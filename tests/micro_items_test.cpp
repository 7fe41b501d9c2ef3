// The micro screen's item lines: the ranges shown as two boxes each, the types kept as row numbers,
// the option groups, the table tab by model, the edits, and the temperature unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "items/item_colors.h"
#include "items/item_validation.h"
#include "support/item_fixture.h"
#include "support/universal_input_fixture.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace micro_items_test {

using test_support::ConfigLines;
using test_support::DefinitionFile;
using test_support::FileBytes;
using test_support::ItemBox;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::ItemUnitLabel;
using test_support::ListEntries;
using test_support::UserChooseEntry;
using test_support::UserClickOption;
using test_support::UploadFixture;
using test_support::UserTypeInto;
using test_support::WriteCp932File;

// Index of the tab whose enabled state comes from the model and the shown values, not from its own
// entry in the flag line.
constexpr int kTableTab = 3;
// These index the optTempUnit buttons and must follow the row order of the $I21 section, where row
// 0 is deg C, row 1 is deg F and row 2 is K.
constexpr int kDegC = 0;
constexpr int kDegF = 1;

// The input type list (0) comes first, so that the input scale's rows see the shown type.
std::vector<ItemLine> MicroLines() {
  // Keys with a suffix share one stored item: "14_0" and "14_100" are the two ends of item 14,
  // kept as one text such as "0 100". The tests reach boxes, lists and option groups through the
  // numbers given here, so renumbering a control means changing the tests too. A unit of "$in" or
  // "$ou" stands for the input's or output's unit, while "%" and "V" are taken as written.
  return {
      // A monitor value: read-only, in the input's unit.
      {.item = "04", .text_box = "12", .unit_label = "9", .unit = "$in", .read_only = "Y"},
      {.item = "10", .combo = "0", .key = "$I10"},
      {.item = "14_0", .text_box = "4", .unit_label = "2", .unit = "$in"},
      {.item = "14_100", .text_box = "5", .unit_label = "3", .unit = "$in"},
      {.item = "15_Min", .text_box = "20", .unit_label = "18", .unit = "$in"},
      {.item = "15_Max", .text_box = "21", .unit_label = "19", .unit = "$in"},
      {.item = "21", .key = "$I21", .frame = "1"},
      {.item = "23", .key = "$I23", .frame = "2"},
      {.item = "25", .key = "$I25", .frame = "3"},
      {.item = "24", .key = "$I24", .frame = "4"},
      {.item = "11", .combo = "1", .key = "$I11"},
      {.item = "12_0", .text_box = "2", .unit_label = "0", .unit = "$ou", .unit_source = "$I11"},
      {.item = "12_100", .text_box = "3", .unit_label = "1", .unit = "$ou", .unit_source = "$I11"},
      {.item = "13_Min", .text_box = "6", .unit_label = "4", .unit = "$ou", .unit_source = "$I11"},
      {.item = "13_Max", .text_box = "7", .unit_label = "5", .unit = "$ou", .unit_source = "$I11"},
      {.item = "41", .combo = "3", .key = "$I41"},
      {.item = "42_0", .text_box = "8", .unit_label = "6", .unit = "$ou"},
      // The boxes of output 2's second end and limits, which no row of this model shows.
      {.item = "20", .text_box = "9"},
      {.item = "19", .text_box = "10", .unit_label = "7", .unit = "%"},
      {.item = "81", .text_box = "11", .unit_label = "8", .unit = "V"},
      {.item = "82", .combo = "2", .key = "$I82"},
  };
}

std::vector<std::string> MicroSections() {
  // The number that opens a type row is what a stored value refers to; then come the name, the
  // range's two ends, the resolution and, in the sixth column, a unit. Three rows are here for
  // their edge cases: "Ni" ends in N and is left out of the list, "Wide" follows it so that its
  // row number 6 differs from its list position 5, and the last $I82 row has no text and gives no
  // list entry.
  return {"$I10",
          "0,K,-200,1370,0.1,,,,Y",
          "1,J,-200,1200,0.01,,,,Y",
          "2,DC,0,100,0.01,mV,,,Y",
          "3,User's TC,-200,1800,0.1,,,,Y",
          "4,User's RTD,-200,850,0.1,,,,Y",
          "5,Ni,0,1300,0.1,,,,N",
          "6,Wide,0,1300,0.1,,,,Y",
          "$I11",
          "0,4-20mA,4,20,,mA",
          "1,0-10V,0,10,,V",
          "$I41",
          "0,4-20mA,4,20,,mA",
          "1,1-5V,1,5,,V",
          "$I21",
          "0,deg C,deg C",
          "1,deg F,deg F",
          "2,K,K",
          "$I23",
          "0,OFF",
          "1,ON",
          "$I24",
          "0,None,None",
          "1,Down,Downscale",
          "2,Up,Upscale",
          "$I25",
          "A,0",
          "B,1",
          "$I82",
          "0,9600",
          "1,19200",
          "2,"};
}

std::vector<std::string> MicroDefinition(const std::vector<ItemLine>& lines, const std::string& tab_flags) {
  std::vector<std::string> file = DefinitionFile(lines, MicroSections());
  // Inserting before the last element keeps the closing line of the definition last. The tab flags
  // are one comma-separated line, read by position from tab 0.
  file.insert(file.end() - 1, {"$SSTab", tab_flags});
  return file;
}

constexpr const char* kEveryTab = "True,True,True,True,True,True,True,True";

struct MicroFixture : ItemFixture {
  // The screen is the same for every def_file, so a difference between two cases with the same
  // lines and flags comes from the model's name and not from another form.
  ConfigScreen& Start(const std::string& def_file, const std::vector<ItemLine>& lines = MicroLines(),
                      const std::string& tab_flags = kEveryTab) {
    return StartOnModel(def_file, MicroDefinition(lines, tab_flags), ScreenId::g8QyConfig);
  }
};

// Puts the values into the image and builds the items, then clears the modified flag, so that a
// later check of it sees just what the test itself did. A test about the build's own effect on the
// flag has to call BuildWith directly. Values not listed stay as they were, so an empty list
// rebuilds from the current image.
void Build(ConfigScreen& screen, const std::vector<std::pair<int, std::string>>& values) {
  ItemFixture::BuildWith(screen, values);
  screen.DataModified = false;
}

// The number is first rounded to the type's resolution and then written with three decimals. With
// K (0.1), 1300.06 becomes 1300.1 and shows as "1300.100"; with J (0.01) it stays 1300.06 and
// shows as "1300.060". An end that is no number passes through unchanged, and a missing end leaves
// its box empty, as item 12 shows with the single value "5".
TEST(MicroItemsTest, RangesShowEachEndWithThreeDecimalsAtTheInputTypesResolution) {
  const struct {
    const char* type;
    const char* range;
    const char* low;
    const char* high;
  } kCases[] = {
      {"0", "0 100", "0.000", "100.000"},
      {"0", "-12.346 1300.06", "-12.300", "1300.100"},
      {"1", "-12.346 1300.06", "-12.350", "1300.060"},
      {"0", "", "", ""},
      {"0", "abc 5", "abc", "5.000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.range);
    MicroFixture f;
    ConfigScreen& screen = f.Start("G8YM2.def");
    Build(screen, {{10, c.type}, {14, c.range}, {12, "5"}});
    EXPECT_EQ(ItemBox(screen, "14_0").Text(), c.low);
    EXPECT_EQ(ItemBox(screen, "14_100").Text(), c.high);
    EXPECT_EQ(screen.Image.Value(1, 14), c.range) << "an end's box stores nothing";
    EXPECT_EQ(ItemBox(screen, "12_0").Text(), "5.000");
    EXPECT_EQ(ItemBox(screen, "12_100").Text(), "");
  }
}

// The first number of the stored text picks the row, so "3 4" shows row 3. A number without a row,
// a negative one or an empty text shows nothing, while the list is still filled in full.
TEST(MicroItemsTest, TypesStoredAsRowNumbersShowTheRowsName) {
  const struct {
    const char* stored;
    const char* shown;
  } kCases[] = {{"3 4", "User's TC"}, {"0", "K"}, {"7", ""}, {"-1", ""}, {"", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    MicroFixture f;
    ConfigScreen& screen = f.Start("G8YM2.def");
    Build(screen, {{10, c.stored}, {11, c.stored}, {82, "4800"}});
    const ComboBox& types = screen.Get<ComboBox>("Combo", 0);
    EXPECT_EQ(types.Text(), c.shown);
    EXPECT_EQ(ListEntries(types), (std::vector<std::string>{"K", "J", "DC", "User's TC", "User's RTD", "Wide"}));
    EXPECT_EQ(ListEntries(screen.Get<ComboBox>("Combo", 1)), (std::vector<std::string>{"4-20mA", "0-10V"}));
    EXPECT_EQ(screen.Get<ComboBox>("Combo", 2).Text(), "4800") << "a list of texts shows the stored one";
    EXPECT_EQ(ListEntries(screen.Get<ComboBox>("Combo", 2)), (std::vector<std::string>{"9600", "19200"}));
    // A build alone leaves these labels empty here, even when K is shown; the next test gets them
    // from a user's choice.
    for (const char* key : {"14_0", "15_Max"}) EXPECT_EQ(ItemUnitLabel(screen, key).Caption(), "") << key;
  }
}

TEST(MicroItemsTest, AChosenTypeLabelsTheInputRowsWithItsUnit) {
  const struct {
    const char* type;
    int unit_button;
    const char* unit;
  } kCases[] = {{"DC", kDegF, "mV"}, {"K", kDegF, "deg C"}, {"J", kDegC, "deg C"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    MicroFixture f;
    ConfigScreen& screen = f.Start("G8YM2.def");
    // Starting from row 3 makes each of the three choices a real change of type.
    Build(screen, {{10, "3 4"}, {21, c.unit_button == kDegF ? "deg F" : "deg C"}});
    UserChooseEntry(screen, 0, c.type);
    // DC brings its own unit from its row. K and J have none there and are labelled deg C, even
    // when the stored temperature unit is deg F.
    for (const char* key : {"14_0", "14_100", "15_Min", "15_Max"})
      EXPECT_EQ(ItemUnitLabel(screen, key).Caption(), c.unit) << key;
  }
}

// Tab 3 never follows its flag: the linearizer models enable it while linearization is not off,
// the sensor-table models while the type list shows their user table. The other tabs follow their
// flags unless a flag is exactly "False".
TEST(MicroItemsTest, TheTableTabFollowsTheModelAndTheOtherTabsTheirFlags) {
  // The type numbers are $I10 rows: 3 is User's TC and 4 is User's RTD. For G8YV2 and G8YM2 just
  // the linearization counts, and an empty value is not off. G8YT2 needs row 3 and G8YR2 row 4, so
  // row 3 leaves the tab disabled on G8YR2. G8YX2 belongs to neither group and gets no table tab
  // even with both values set.
  const struct {
    const char* def_file;
    const char* type;
    const char* linearization;
    bool table_tab;
  } kCases[] = {
      {"G8YV2.def", "0", "", true},   {"G8YM2.def", "0", "1", true},  {"G8YV2.def", "0", "0", false},
      {"G8YT2.def", "3", "0", true},  {"G8YT2.def", "0", "", false},  {"G8YR2.def", "4", "", true},
      {"G8YR2.def", "3", "", false},  {"G8YX2.def", "3", "1", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.def_file) + " " + c.type + " " + c.linearization);
    MicroFixture f;
    // The flags probe the exact comparison: lower-case "false" for tab 1 and the empty entry for
    // tab 2 still enable their tabs, while "False" disables tab 4. Tab 3 also has "False", yet
    // four of the cases expect it enabled.
    ConfigScreen& screen = f.Start(c.def_file, MicroLines(), "True,false,,False,False,True,True,True");
    Build(screen, {{10, c.type}, {25, c.linearization}});
    // The tabs as the transfers give them back, with the lists now showing the stored types.
    screen.RunStep(ScreenStep::ApplyTabFlagsAndTableTab);
    EXPECT_EQ(screen.Tabs().TabEnabled(kTableTab), c.table_tab);
    for (int tab : {0, 1, 2, 5}) EXPECT_TRUE(screen.Tabs().TabEnabled(tab)) << tab;
    EXPECT_FALSE(screen.Tabs().TabEnabled(4));
  }
}

TEST(MicroItemsTest, TheLinearizationChoiceStoresItsCodeAndSwitchesTheTableTab) {
  for (const char* def_file : {"G8YV2.def", "G8YT2.def"}) {
    SCOPED_TRACE(def_file);
    MicroFixture f;
    ConfigScreen& screen = f.Start(def_file);
    // Type 3 and linearization 1 enable the table tab on both models, each by its own rule, so the
    // click can show which of the two rules it affects.
    Build(screen, {{10, "3"}, {25, "1"}});
    const bool tab_before = screen.Tabs().TabEnabled(kTableTab);

    UserClickOption(screen, "Opt_Lnr", 0);
    EXPECT_EQ(screen.Image.Value(1, 25), "A");
    EXPECT_TRUE(screen.DataModified);
    // Switching linearization off closes the tab on the linearizer model. On G8YT2 the tab depends
    // on the input type, which the click leaves alone. The std::string makes this a comparison of
    // contents and not of pointers.
    EXPECT_EQ(screen.Tabs().TabEnabled(kTableTab), def_file == std::string("G8YV2.def") ? false : tab_before);
  }
}

TEST(MicroItemsTest, TheOptionGroupsShowTheStoredChoiceWithoutCountingAsAnEdit) {
  std::vector<ItemLine> groups;
  // Keeps just the lines with a frame, so the option groups are built without any list or box
  // around them.
  for (const ItemLine& line : MicroLines())
    if (!line.frame.empty()) groups.push_back(line);
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YM2.def", groups);
  // Cleared before the build and not after it, because the last check is that selecting the
  // buttons during the build does not raise the flag.
  screen.DataModified = false;
  // Stored texts are matched with the second column of the sections: "Up" is in row 2 of $I24 and
  // selects button 2, and "0" is in the row of $I25 whose code is A.
  ItemFixture::BuildWith(screen, {{21, "K"}, {23, "ON"}, {24, "Up"}, {25, "0"}});
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", 2).Value());
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Cjc", 1).Value());
  EXPECT_TRUE(screen.Get<OptionButton>("optBurn", 2).Value());
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 0).Value());
  // The burnout captions come from the third column of $I24. The captions checked next do not come
  // from their sections, whose rows read OFF and ON or 0 and 1.
  EXPECT_EQ(screen.Get<OptionButton>("optBurn", 1).Caption(), "Downscale");
  EXPECT_EQ(screen.Get<OptionButton>("Opt_Cjc", 0).Caption(), "無");
  EXPECT_EQ(screen.Get<OptionButton>("Opt_Lnr", 1).Caption(), "有");
  EXPECT_EQ(screen.Image.Value(1, 25), "A") << "the linearization's click stores its code";
  EXPECT_EQ(screen.Image.Value(1, 21), "K");
  EXPECT_FALSE(screen.DataModified);
}

TEST(MicroItemsTest, AReadOnlyBurnoutKeepsOnlyTheChosenButtonEnabled) {
  std::vector<ItemLine> lines = MicroLines();
  for (ItemLine& line : lines)
    if (line.item == "24") {
      line.last_button = "2";
      line.read_only = "Y";
    }
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YM2.def", lines);
  // "Down" is row 1, so button 1 stays enabled and buttons 0 and 2 are disabled. The choice
  // remains readable but cannot be moved.
  Build(screen, {{24, "Down"}});
  for (int button : {0, 1, 2}) EXPECT_EQ(screen.Get<OptionButton>("optBurn", button).Enabled(), button == 1) << button;
  EXPECT_TRUE(screen.Get<OptionButton>("optBurn", 1).Value());
}

// Each row has its own rule for what an edit stores. The range ends leave the image alone, item 19
// keeps the number without the text after it, item 81 keeps the text as typed, and item 20 stores
// the difference from 100 with two decimals: 100.25 gives 0.25 and 98 gives -2.00. An empty text
// stays empty and is not taken as 0.
TEST(MicroItemsTest, EditsStoreWhatTheRowKeeps) {
  const struct {
    const char* key;
    const char* typed;
    int item;
    const char* stored;
  } kCases[] = {
      {"14_0", "12", 14, "0 100"},     {"15_Max", "99", 15, "0 100"}, {"19", "12.5 V", 19, "12.5"},
      {"81", "12.5 V", 81, "12.5 V"},  {"20", "100.25", 20, "0.25"},  {"20", "98", 20, "-2.00"},
      {"20", "", 20, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.typed);
    MicroFixture f;
    ConfigScreen& screen = f.Start("G8YM2.def");
    Build(screen, {{14, "0 100"}, {15, "0 100"}, {20, "1"}});
    TextBox& box = ItemBox(screen, c.key);
    // The box is marked before typing, so that the colour check at the end tells whether the edit
    // removed the mark.
    MarkTextInvalid(screen, box.Index(), 1);
    UserTypeInto(screen, box.Index(), c.typed);
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);
    // The flag is raised for range ends too, although their edit leaves the stored text as it was.
    EXPECT_TRUE(screen.DataModified);
    // An edit clears the invalid mark except on the item 15 box, which stays marked.
    EXPECT_EQ(box.BackColor(), c.item == 15 ? ItemColors::kInvalidBack : ItemColors::kNormalBack);
  }
}

TEST(MicroItemsTest, TheFineSpanShowsAsItsPercentageSoThatABuildKeepsIt) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YM2.def");
  // The box shows 100 plus the stored value, so -2 appears as 98.00, and the build rewrites the
  // stored text in two decimals.
  Build(screen, {{20, "-2"}});
  EXPECT_EQ(ItemBox(screen, "20").Text(), "98.00");
  EXPECT_EQ(screen.Image.Value(1, 20), "-2.00");
  // A second build starts from the image the first one left. If it stored the shown 98.00 without
  // taking 100 off again, the value would drift with every build.
  Build(screen, {});
  EXPECT_EQ(ItemBox(screen, "20").Text(), "98.00");
  EXPECT_EQ(screen.Image.Value(1, 20), "-2.00");
}

TEST(MicroItemsTest, ABoxThatNoRowNamesInPlainDecimalsIgnoresItsEdits) {
  MicroFixture f;
  // "05" and 5 are the same number but not the same text. Filling the box accepts it, so "7" is
  // shown, while an edit looks for a row naming "5", finds none and changes neither the image nor
  // the flag.
  ConfigScreen& screen = f.Start("G8YM2.def", {{.item = "30", .text_box = "05"}});
  Build(screen, {{30, "7"}});
  EXPECT_EQ(screen.Get<TextBox>("Text", 5).Text(), "7");
  UserTypeInto(screen, 5, "8");
  EXPECT_EQ(screen.Image.Value(1, 30), "7");
  EXPECT_FALSE(screen.DataModified);
}

TEST(MicroItemsTest, ATypeChoiceGivesBothRangesTheTypesDefaults) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YM2.def");
  // The old ranges differ from the defaults of both chosen types, so leftover values would be
  // noticed.
  Build(screen, {{10, "0"}, {11, "0"}, {14, "1 2"}, {15, "1 2"}, {12, "1 2"}, {13, "1 2"}});

  UserChooseEntry(screen, 0, "Wide");
  // A user's choice stores the type's name, whereas the values given to the build are row numbers.
  EXPECT_EQ(screen.Image.Value(1, 10), "Wide");
  EXPECT_EQ(screen.Image.Value(1, 14), "0 1300");
  EXPECT_EQ(screen.Image.Value(1, 15), "0 1300");
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "0.000");
  EXPECT_EQ(ItemBox(screen, "14_100").Text(), "1300.000");
  EXPECT_EQ(ItemBox(screen, "15_Max").Text(), "1300.000");
  EXPECT_TRUE(screen.DataModified);

  UserChooseEntry(screen, 1, "0-10V");
  EXPECT_EQ(screen.Image.Value(1, 12), "0 10");
  EXPECT_EQ(screen.Image.Value(1, 13), "0 10");
  EXPECT_EQ(ItemBox(screen, "13_Max").Text(), "10.000");
  EXPECT_EQ(ItemUnitLabel(screen, "12_0").Caption(), "V");
  EXPECT_EQ(ItemUnitLabel(screen, "42_0").Caption(), "") << "output 2 has no type";
}

TEST(MicroItemsTest, ATypeInNoRowKeepsItsTextAndIsNoEdit) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YM2.def");
  Build(screen, {{11, "0"}, {12, "4 20"}});
  ComboBox& outputs = screen.Get<ComboBox>("Combo", 1);
  // Adds an entry that has no row in $I11, so the choice finds no defaults. The text is stored,
  // but the range of item 12 is left alone and the modified flag stays down.
  outputs.AddItem("Other");
  UserChooseEntry(screen, 1, "Other");
  EXPECT_EQ(screen.Image.Value(1, 11), "Other");
  EXPECT_EQ(screen.Image.Value(1, 12), "4 20");
  EXPECT_FALSE(screen.DataModified);
}

// On a temperature model shown in deg F, a type choice first returns the unit to deg C.
TEST(MicroItemsTest, AnInputTypeChoiceReturnsTheUnitToDegC) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YT2.def");
  Build(screen, {{10, "0"}, {14, "100 200"}, {15, "0 100"}, {21, "deg C"}, {4, "37"}});
  // Brings the screen to deg F first: 100 x 9 / 5 + 32 = 212, and 37 becomes 98.6.
  UserClickOption(screen, "optTempUnit", kDegF);
  ASSERT_EQ(ItemBox(screen, "14_0").Text(), "212");
  ASSERT_EQ(ItemBox(screen, "04").Text(), "98.6");
  // Cleared after the unit click, so that the last flag check speaks for the type choice alone.
  screen.DataModified = false;

  UserChooseEntry(screen, 0, "User's TC");
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", kDegC).Value());
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  // The order matters: the unit goes back to deg C before the new type's defaults are written.
  // Converted afterwards, the default -200 would become about -128.9. The monitor value in item 04
  // has no default, so it shows the conversion itself.
  EXPECT_EQ(screen.Image.Value(1, 14), "-200 1800");
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "-200.000");
  EXPECT_EQ(ItemBox(screen, "04").Text(), "37") << "converted back: 98.6 x 5 / 9 - 17.8, to one decimal";
  for (const char* key : {"14_0", "14_100", "15_Min", "15_Max", "04"})
    EXPECT_EQ(ItemUnitLabel(screen, key).Caption(), "deg C") << key;
  EXPECT_TRUE(screen.Tabs().TabEnabled(kTableTab));
  EXPECT_EQ(screen.ActiveTable, ActiveTableKind::kUserTc);
  EXPECT_EQ(screen.Tabs().TabCaption(kTableTab), "TC TBL");
  EXPECT_TRUE(screen.DataModified);

  UserChooseEntry(screen, 0, "K");
  EXPECT_FALSE(screen.Tabs().TabEnabled(kTableTab));
  EXPECT_EQ(screen.ActiveTable, ActiveTableKind::kUserTc) << "the tab keeps its table, disabled";
}

TEST(MicroItemsTest, TheTemperatureUnitConvertsTheShownTemperaturesOnTheTemperatureModels) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YT2.def");
  Build(screen, {{10, "0"}, {14, "100 200"}, {21, "deg C"}, {4, ""}});
  ASSERT_EQ(ItemBox(screen, "14_0").Text(), "100.000");

  UserClickOption(screen, "optTempUnit", kDegF);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  // Converted numbers are written without padding zeros, unlike the "100.000" that the build
  // shows.
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "212");
  EXPECT_EQ(ItemBox(screen, "14_100").Text(), "392");
  EXPECT_EQ(ItemBox(screen, "04").Text(), "32") << "an empty box converts as 0";
  EXPECT_EQ(ItemBox(screen, "04").BackColor(), ItemColors::kReadOnlyBack) << "greyed again after the edit";
  EXPECT_EQ(ItemUnitLabel(screen, "15_Min").Caption(), "deg F");
  // The way back uses the rounded offset 17.8: 212 x 5 / 9 - 17.8 is about 99.98, which gives 100
  // at one decimal.
  UserClickOption(screen, "optTempUnit", kDegC);
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "100");

  screen.UploadRunning = true;
  // While an upload is marked as running, a unit click just takes the mark down: the image keeps
  // deg C and the boxes keep their numbers, although button 2 was clicked. The mark therefore
  // swallows a single click, and the next one converts again, from the unit still stored in the
  // image.
  UserClickOption(screen, "optTempUnit", 2);
  EXPECT_FALSE(screen.UploadRunning);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "100");
  UserClickOption(screen, "optTempUnit", kDegF);
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "212");
}

TEST(MicroItemsTest, TheTemperatureUnitChangesNothingOnTheOtherModels) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YV2.def");
  Build(screen, {{10, "0"}, {14, "100 200"}, {21, "deg C"}});
  // On this model the click neither converts the boxes nor stores the new unit; the image still
  // holds deg C.
  UserClickOption(screen, "optTempUnit", kDegF);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "100.000");
}

TEST(MicroItemsTest, TheOutputScaleTakesTheFirstOutputTypesRange) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YM2.def");
  // No value is given for item 11, and the stored scales differ from every $I11 range, so the "4
  // 20" expected below has to come from the first row of that section.
  Build(screen, {{12, "1 2"}, {13, "3 4"}});
  screen.RunStep(ScreenStep::ShowOutputScaleLabels);
  EXPECT_EQ(screen.Image.Value(1, 12), "4 20");
  EXPECT_EQ(screen.Image.Value(1, 13), "4 20");
  EXPECT_EQ(ItemBox(screen, "12_0").Text(), "4.000");
  EXPECT_EQ(ItemBox(screen, "13_Max").Text(), "20.000");
  EXPECT_EQ(ItemUnitLabel(screen, "13_Min").Caption(), "V");
}

TEST(MicroItemsTest, TheOutputScaleIsLockedOnTheMicroModels) {
  // The lock needs both a model that has it and a stored output type: G2YV stays open with a type,
  // and G8YM2 stays open without one. Item 11 has no line in this layout, so its value comes from
  // the build alone.
  const struct {
    const char* def_file;
    const char* output;
    bool locked;
    const char* shown;
  } kCases[] = {{"G8YM2.def", "0", true, "4"}, {"G8YX.def", "0", true, "4"}, {"G2YV.def", "0", false, "4"},
                {"G8YM2.def", "", false, "x"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.def_file) + " " + c.output);
    MicroFixture f;
    // Definition row 0 has no value box by the lookup's rule.
    ConfigScreen& screen = f.Start(
        c.def_file,
        {{.item = "02"}, {.item = "12", .text_box = "2", .unit = "mA"}, {.item = "13", .text_box = "3", .unit = "mA"}});
    // The values are stored with their unit, and the box shows the number without it: "4mA"
    // appears as "4".
    Build(screen, {{11, c.output}, {12, "4mA"}, {13, "20mA"}});
    // With no output type stored, the box must keep a text written to it.
    if (!*c.output) ItemBox(screen, "12").SetText("x");
    EXPECT_EQ(ItemBox(screen, "12").Text(), c.shown);
    EXPECT_EQ(ItemBox(screen, "12").Locked(), c.locked);
    EXPECT_EQ(ItemBox(screen, "13").BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
  }
}


// The model list's choice builds the item screen and then empties the value image.
TEST(MicroItemsTest, AModelChoiceBuildsTheItemScreen) {
  MicroFixture f;
  // There is no Build call here; choosing the model has to bring up the controls by itself.
  ConfigScreen& screen = f.Start("G8YT2.def");
  EXPECT_TRUE(screen.Get<ComboBox>("Combo", 0).Visible());
  EXPECT_EQ(screen.Image.Value(1, 12), "") << "the scale defaults were cleared with the image";
  EXPECT_FALSE(screen.DataModified);
}

// OPEN of a file in deg F over the same model shown in deg C: the build's unit choice relabels and
// converts nothing, so the boxes and SAVE keep the file's numbers.
TEST(MicroItemsTest, OpeningAFileInAnotherUnitShowsAndSavesItsNumbers) {
  MicroFixture f;
  ConfigScreen& screen = f.Start("G8YT2.def");
  // The screen starts in deg C with the same type, so opening the file really changes the selected
  // unit. If that selection converted, 32 would show as 89.6.
  Build(screen, {{10, "0"}, {14, "0 100"}, {15, "-200 1370"}, {21, "deg C"}});
  WriteCp932File(f.DataPath("fahrenheit.cfg"),
                 ConfigLines("G8YT2.def",
                             {"\"1\",\"10\",\"0 1\"", "\"1\",\"14\",\"32.000 212.000\"",
                              "\"1\",\"15\",\"-328.000 2498.000\"", "\"1\",\"21\",\"deg F\""},
                             "", {""}));
  f.ClickOpen(screen, f.DataPath("fahrenheit.cfg"));
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", kDegF).Value());
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "32.000");
  EXPECT_EQ(ItemBox(screen, "15_Max").Text(), "2498.000");
  EXPECT_EQ(ItemUnitLabel(screen, "14_100").Caption(), "deg F");
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");

  f.ClickSave(screen, f.DataPath("saved.cfg"));
  // The saved file is decoded to UTF-8 before the search. The expected lines carry the file's own
  // three decimals, so a conversion or a new number format would both be noticed.
  const std::string saved = Cp932ToUtf8(FileBytes(f.DataPath("saved.cfg")));
  EXPECT_NE(saved.find("\"1\",\"14\",\"32.000 212.000\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"1\",\"15\",\"-328.000 2498.000\""), std::string::npos) << saved;
}

// The micro model's items as its device names them; the range's second row is not read.
std::vector<ItemLine> UploadedMicroLines() {
  // Two hidden lines come before the visible items and are read from the device as well; the rest
  // of the layout stays that of MicroLines.
  std::vector<ItemLine> lines = {{.group = "00", .item = "99", .upload = "Y", .shown = "N"},
                                 {.item = "00", .upload = "Y", .shown = "N", .device_name = "Status 1"}};
  const std::pair<const char*, const char*> kNames[] = {{"10", "Input Type"},   {"11", "Output1 Type"},
                                                        {"41", "Output2 Type"}, {"14_0", "Input Scale"},
                                                        {"15_Min", "Input Range"}, {"21", "Temp Unit"}};
  // Each line is copied, so it can be changed without touching the source list. Items without an
  // entry in kNames are added unchanged and get no device name.
  for (ItemLine line : MicroLines()) {
    for (const auto& [key, name] : kNames)
      if (line.item == key) {
        line.upload = "Y";
        line.device_name = name;
      }
    lines.push_back(line);
  }
  return lines;
}

struct MicroUploadFixture : UploadFixture {
  ConfigScreen& Start() {
    // The model is added just when the list lacks it, which keeps a second entry of the same name
    // out.
    if (RowOfModel("G8YT2.def") < 0) AddFirstSeriesModel("G8YT2.def", ScreenId::g8QyConfig);
    ConfigScreen& screen = StartOnModel(ScreenId::g8QyConfig, MicroDefinition(UploadedMicroLines(), kEveryTab),
                                        "G8YT2.def");
    // The user table's read is not part of these cases.
    screen.Upload.UploadUserTable = [] { return true; };
    return screen;
  }
};

// A device in deg F: the rebuild's unit choice converts nothing, the input range is shown in the
// device's unit, and the user's next unit click converts again.
TEST(MicroItemsTest, AnUploadInDegFShowsTheDevicesNumbersAndLeavesTheUnitClickWorking) {
  MicroUploadFixture f;
  ConfigScreen& screen = f.Start();
  // The device keeps a type as its row number followed by a second number, and the first picks the
  // row: "0 1" is K.
  f.device->store().SetValue("01", "10", "0 1");
  f.device->store().SetValue("01", "11", "0 3");
  f.device->store().SetValue("01", "41", "0 9");
  f.device->store().SetValue("01", "14", "32 212");
  f.device->store().SetValue("01", "21", "deg F");

  f.Upload(screen);
  ASSERT_EQ(f.headless.messages.Log().back(), test_support::BoxOf(MsgUploadComplete));
  EXPECT_FALSE(screen.UploadRunning);
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", kDegF).Value());
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  // The test sets no item 15 on the device. The expected ends are K's -200 and 1370 in deg F: -200
  // x 9 / 5 + 32 = -328 and 1370 x 9 / 5 + 32 = 2498.
  EXPECT_EQ(ItemBox(screen, "15_Min").Text(), "-328");
  EXPECT_EQ(ItemBox(screen, "15_Max").Text(), "2498");
  EXPECT_EQ(ItemUnitLabel(screen, "15_Min").Caption(), "deg F");

  // This click converts only if the upload has taken its mark down; with the mark still up, the
  // click would be used up by clearing it, and the image would stay at deg F.
  UserClickOption(screen, "optTempUnit", kDegC);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  EXPECT_EQ(ItemBox(screen, "15_Min").Text(), "-200");
  EXPECT_EQ(ItemBox(screen, "15_Max").Text(), "1370");
}

TEST(MicroItemsTest, AnUploadThatFailsHalfWayLeavesTheUnitClickWorking) {
  MicroUploadFixture f;
  ConfigScreen& screen = f.Start();
  Build(screen, {{10, "0"}, {14, "100 200"}, {21, "deg C"}});
  // Silence on this item ends the upload after it has begun, so the mark must also be taken down
  // on the failing path.
  f.line.InjectFault("I15_Min", 0, devsim::Silence());

  f.Upload(screen);
  EXPECT_NE(f.headless.messages.Log().back(), test_support::BoxOf(MsgUploadComplete));
  EXPECT_FALSE(screen.UploadRunning);

  UserClickOption(screen, "optTempUnit", kDegF);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  // The box still held 100 from the build, so a working click gives 212; a swallowed one would
  // leave the number as it was.
  EXPECT_EQ(ItemBox(screen, "14_0").Text(), "212");
}

}  // namespace micro_items_test
}  // namespace virdal
