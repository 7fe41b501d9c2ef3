/*
 * Drives the g2QyConfig and g2UnivConfig screens through simulated typing, list choices and option
 * clicks, and compares the screen's image of item values with what its controls show. A test
 * writes a definition from item rows and sections, shows the screen, puts starting values into the
 * image and usually rebuilds the controls from it. DataModified is cleared after this setup and
 * before the action under test, so its value afterwards tells whether that action counted as an
 * edit. The last tests carry the same rules through SAVE, OPEN and UPLOAD, where a rebuild must
 * not convert numbers a second time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "files/definition_lookups.h"
#include "items/item_colors.h"
#include "items/item_events.h"
#include "support/definition_lines.h"
#include "support/family_fixture.h"
#include "support/open_fixture.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace compact_item_edits_test {

using test_support::FamilyFixture;
using test_support::ItemLine;
using test_support::OpenFixture;
using test_support::UploadFixture;

// Keeps the order of the items, so a row's position in the definition is its position in the list
// a test passes in.
std::vector<std::string> Lines(const std::vector<ItemLine>& items) {
  std::vector<std::string> lines;
  for (const ItemLine& item : items) lines.push_back(item.Line());
  return lines;
}

// The definition has to be written before Show, which builds the screen from it. The fixture is
// passed in by the test and must stay alive as long as the returned screen is used.
ConfigScreen& ShowModel(FamilyFixture& f, const std::vector<ItemLine>& items,
                        const std::vector<std::string>& sections = {}) {
  f.WriteDefinition(Lines(items), "", sections);
  return f.Show();
}

// Runs the build step again on a screen already shown. Tests that write the image directly call
// this afterwards, so that the controls take up the new values.
void Rebuild(ConfigScreen& screen) { screen.RunStep(ScreenStep::BuildItemControls); }

// Goes through UserType rather than SetText, because the edit has to arrive as a user's. The
// result is asserted so that a refused edit is not mistaken for a handler that stored nothing. A
// failed assertion leaves this helper alone; the calling test runs on.
void UserTypes(ConfigScreen& screen, int text_box, const std::string& text) {
  auto& box = screen.Get<TextBox>("Text", text_box);
  OpenFixture::Show(box);
  ASSERT_TRUE(box.UserType(text));
}

// The click counterpart of UserTypes: the button must accept the click, and a failure likewise
// ends the helper but not the test. Code that needs a click caused by the program uses SetValue
// instead.
void UserClicks(ConfigScreen& screen, const std::string& group, int index) {
  auto& button = screen.Get<OptionButton>(group, index);
  OpenFixture::Show(button);
  ASSERT_TRUE(button.UserClick());
}

// Copies the list so that one comparison covers the texts, their order and their number; an empty
// list gives an empty vector.
std::vector<std::string> Entries(const ComboBox& box) {
  std::vector<std::string> entries;
  for (int row = 0; row < box.ListCount(); ++row) entries.push_back(box.List(row));
  return entries;
}

// The entry numbers 0, 1 and 2 are also the indexes of the optTempUnit buttons, and the names are
// what item 21 stores in the image.
const std::vector<std::string> kTemperatureUnits = {"$I21", "0,deg C,deg C,", "1,deg F,deg F,", "2,K,K,"};

// Takes the first list by value, so the shared section constants stay unchanged. The second list
// follows the first, which keeps each section header directly above its own entries.
std::vector<std::string> With(std::vector<std::string> sections, const std::vector<std::string>& more) {
  sections.insert(sections.end(), more.begin(), more.end());
  return sections;
}

// What an edit stores: the number without a typed unit where the row has one (the box keeps what
// was typed), item 81 of the universal input as typed, the fine span as its difference from 100.
TEST(CompactItemEditsTest, TypedValuesReachTheImageWithoutTheirUnit) {
  // The same item 14 text loses its unit or keeps it depending on the row: with "mV" the image
  // gets "25.0", with no unit it gets "25.0 mV". Text without a number, such as "abc", stores an
  // empty value. For item 20, 100.5 - 100 is stored as "0.50" and 98 - 100 as "-2.00", but an
  // empty box stays empty and does not become -100.00.
  const struct {
    ScreenId id;
    std::string item;
    std::string unit;
    std::string typed;
    std::string stored;
  } kCases[] = {
      {ScreenId::g2QyConfig, "14", "mV", "25.0 mV", "25.0"},  {ScreenId::g2QyConfig, "14", "mV", "abc", ""},
      {ScreenId::g2QyConfig, "14", "", "25.0 mV", "25.0 mV"}, {ScreenId::g2UnivConfig, "14", "$in", "1.5V", "1.5"},
      {ScreenId::g2UnivConfig, "81", "H", "7F", "7F"},        {ScreenId::g2QyConfig, "20", "%", "100.5", "0.50"},
      {ScreenId::g2UnivConfig, "20", "%", "98", "-2.00"},     {ScreenId::g2QyConfig, "20", "%", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item + "/" + c.typed);
    FamilyFixture f(c.id);
    ConfigScreen& screen = ShowModel(f, {{.item = c.item, .text_box = "4", .unit = c.unit}});
    // The starting "9" matches none of the expected results, so a handler that left the image
    // alone would fail in each case, including those that store an empty value.
    screen.Image.SetValue(1, std::stoi(c.item), "9");
    Rebuild(screen);
    // Starts from the colour of an invalid entry, so the later check proves that typing itself
    // puts the normal colour back, even after "abc".
    screen.Get<TextBox>("Text", 4).SetBackColor(ItemColors::kInvalidBack);
    screen.DataModified = false;
    UserTypes(screen, 4, c.typed);
    EXPECT_EQ(screen.Image.Value(1, std::stoi(c.item)), c.stored);
    EXPECT_EQ(screen.Get<TextBox>("Text", 4).Text(), c.typed);
    EXPECT_EQ(screen.Get<TextBox>("Text", 4).BackColor(), ItemColors::kNormalBack);
    EXPECT_TRUE(screen.DataModified);
  }
}

// Items 14 and 15 are the scale ends; their "$in" makes the label follow the unit of the chosen
// input type. Items 04 and 07 are the read-only monitor values, item 21 holds the temperature unit
// and item 22 the input resistance. The box and label numbers here are the ones the tests look up.
const std::vector<ItemLine> kScaleRows = {
    {.item = "10", .combo = "0", .key = "$I10"},
    {.item = "14", .text_box = "2", .unit_label = "1", .unit = "$in"},
    {.item = "15", .text_box = "6", .unit_label = "2", .unit = "$in"},
    {.item = "04", .text_box = "17", .unit_label = "3", .read_only = "Y"},
    {.item = "07", .text_box = "7", .unit_label = "4", .unit = "%", .read_only = "Y"},
    {.item = "21", .frame = "1"},
    {.item = "22", .text_box = "3", .read_only = "Y"},
};
// The third and fourth fields are the default scale ends. Those of Tc-K carry blanks on purpose: "
// -200 " has to reach the image as "-200". Its unit field is empty, and its scale is labelled with
// the chosen temperature unit instead.
const std::vector<std::string> kFirstGenerationTypes = {
    "$I10",
    "0,DC mA,4,20,1,mA,,,Y",
    "1,Tc-K, -200 , 1370 ,100,,,,Y",
};

// Choosing an input type goes back to deg C, then writes the type's default scale, shown under
// its unit; the input resistance starts again at 100.00. A type in no row stores only its text.
TEST(CompactItemEditsTest, AnInputTypeChoiceWritesItsDefaultsInDegreesCelsius) {
  FamilyFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = ShowModel(f, kScaleRows, With(kFirstGenerationTypes, kTemperatureUnits));
  // Starting from a type in mA with deg F chosen makes both later changes visible: the unit goes
  // back to deg C and the labels change from the current's unit to a temperature.
  screen.Image.SetValue(1, 10, "DC mA");
  screen.Image.SetValue(1, 21, "deg F");
  Rebuild(screen);
  ASSERT_TRUE(screen.Get<OptionButton>("optTempUnit", 1).Value());
  // The typed 5, 50 and 250 must be replaced by the choice below. Box 3 has to accept typing while
  // the type is DC mA, although its row is marked read-only; after the change to Tc-K it is
  // expected to be locked.
  UserTypes(screen, 2, "5");
  UserTypes(screen, 6, "50");
  UserTypes(screen, 3, "250");
  screen.DataModified = false;

  auto& list = screen.Get<ComboBox>("Combo", 0);
  OpenFixture::Show(list);
  ASSERT_TRUE(list.UserChoose(1));

  // The order of the two steps shows in the numbers. If the defaults were written while deg F
  // still held, the return to deg C would convert -200 to about -128.9; "-200" proves that the
  // unit changed first.
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", 0).Value());
  EXPECT_EQ(screen.Image.Value(1, 14), "-200");
  EXPECT_EQ(screen.Image.Value(1, 15), "1370");
  EXPECT_EQ(screen.Get<TextBox>("Text", 2).Text(), "-200");
  EXPECT_EQ(screen.Get<TextBox>("Text", 6).Text(), "1370");
  EXPECT_EQ(screen.Get<Label>("lbl_unit", 1).Caption(), "deg C");
  EXPECT_EQ(screen.Get<Label>("lbl_unit", 2).Caption(), "deg C");
  EXPECT_EQ(screen.Image.Value(1, 22), "100.00");
  EXPECT_TRUE(screen.Get<TextBox>("Text", 3).Locked());
  EXPECT_TRUE(screen.DataModified);

  screen.DataModified = false;
  // No list entry has this text, so UserChoose cannot reach it. The test sets the text and calls
  // the click handler itself; the scale then keeps the values of the previous type.
  list.SetText("Nowhere");
  Combo_Click(screen, 0);
  EXPECT_EQ(screen.Image.Value(1, 10), "Nowhere");
  EXPECT_EQ(screen.Image.Value(1, 14), "-200");
  EXPECT_FALSE(screen.DataModified);
}

// A unit change converts the scale ends and the monitor values shown in a temperature unit and
// relabels them; the monitor values stay grey; a label without a temperature unit is relabelled only.
TEST(CompactItemEditsTest, TemperatureUnitChangesConvertTheScaleAndMonitorValues) {
  // The pairs cover both directions between deg C and deg F, and kelvin as source and as target. 0
  // K gives 0 - 273.2 = -273.2, then -273.2 * 1.8 + 32 = -459.76, shown as "-459.8"; an unrounded
  // offset of 273.15 would end in -459.7. In the last pair 32 deg F is 0 deg C and so 273.2 K.
  const struct {
    int from;
    int to;
    std::string low;
    std::string high;
    std::string low_after;
    std::string high_after;
  } kCases[] = {
      {0, 1, "0", "100", "32", "212"},
      {1, 0, "32", "212", "0", "100"},
      {2, 1, "0", "0", "-459.8", "-459.8"},
      {1, 2, "32", "32", "273.2", "273.2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.from) + ">" + std::to_string(c.to));
    FamilyFixture f(ScreenId::g2QyConfig);
    ConfigScreen& screen = ShowModel(f, kScaleRows, With(kFirstGenerationTypes, kTemperatureUnits));
    const std::string units[] = {"deg C", "deg F", "K"};
    // With Tc-K the scale labels show a temperature unit, which is what makes items 14 and 15
    // subject to conversion.
    screen.Image.SetValue(1, 10, "Tc-K");
    screen.Image.SetValue(1, 21, units[c.from]);
    screen.Image.SetValue(1, 14, c.low);
    screen.Image.SetValue(1, 15, c.high);
    screen.Image.SetValue(1, 7, "12");
    Rebuild(screen);
    ASSERT_EQ(screen.Get<Label>("lbl_unit", 1).Caption(), units[c.from]);
    ASSERT_EQ(screen.Get<TextBox>("Text", 2).Text(), c.low) << "the build converts nothing";
    ASSERT_EQ(screen.Get<Label>("lbl_unit", 4).Caption(), units[c.from]) << "the build relabels";
    // The build has just put the temperature unit on this label. Setting it back to "%" creates
    // the case of a monitor value that is no temperature: its 12 must survive the click while its
    // label still changes.
    screen.Get<Label>("lbl_unit", 4).SetCaption("%");
    screen.DataModified = false;

    UserClicks(screen, "optTempUnit", c.to);

    EXPECT_EQ(screen.Image.Value(1, 21), units[c.to]);
    EXPECT_EQ(screen.Image.Value(1, 14), c.low_after);
    EXPECT_EQ(screen.Image.Value(1, 15), c.high_after);
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 1).Caption(), units[c.to]);
    EXPECT_EQ(screen.Get<Label>("lbl_unit", 4).Caption(), units[c.to]);
    EXPECT_EQ(screen.Image.Value(1, 7), "12") << "no temperature unit on its label";
    // These are the boxes of the read-only items 04 and 07; rewriting them must not give them the
    // normal colour of an edited box.
    for (int box : {17, 7}) EXPECT_EQ(screen.Get<TextBox>("Text", box).BackColor(), ItemColors::kReadOnlyBack);
    EXPECT_TRUE(screen.DataModified);
  }
}

// While UPLOAD rebuilds the screen a unit click stores and converts nothing; it only clears the
// flag, and the next click works.
TEST(CompactItemEditsTest, AUnitClickDuringUploadOnlyClearsTheFlag) {
  FamilyFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = ShowModel(f, kScaleRows, With(kFirstGenerationTypes, kTemperatureUnits));
  screen.Image.SetValue(1, 10, "Tc-K");
  screen.Image.SetValue(1, 21, "deg C");
  screen.Image.SetValue(1, 14, "100");
  Rebuild(screen);
  // Sets the flag by hand instead of running an UPLOAD. The choice below is made with SetValue, as
  // a rebuild would make it, and the cleared flag shows that the click handler did run.
  screen.UploadRunning = true;
  screen.Get<OptionButton>("optTempUnit", 1).SetValue(true);
  EXPECT_FALSE(screen.UploadRunning);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
  EXPECT_EQ(screen.Image.Value(1, 14), "100");

  // Button 1 is already on although the image still says deg C, so the test goes to button 0
  // before choosing deg F. That first click must convert nothing: if it took 100 for deg F, it
  // would store about 37.8, and the second click would end near 100 instead of at 212.
  UserClicks(screen, "optTempUnit", 0);
  UserClicks(screen, "optTempUnit", 1);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  EXPECT_EQ(screen.Image.Value(1, 14), "212");
}

// An option click stores its row's name; the user's click is an edit, the build's choice is not.
TEST(CompactItemEditsTest, OptionClicksStoreTheirRowsName) {
  // The number in front of each name is the index of the button that stores it, so button 2 of
  // optBurn stores "Up".
  const std::vector<std::string> burnout = {"$I24", "0,Off,,", "1,Down,,", "2,Up,,"};
  const std::vector<std::string> switches = {"$I16", "0,SW off,,", "1,SW on,,", "$I23", "0,Cjc off,,", "1,Cjc on,,"};
  const struct {
    ScreenId id;
    std::string group;
    int item;
    int frame;
    int button;
    std::string stored;
  } kCases[] = {
      {ScreenId::g2QyConfig, "optBurn", 24, 2, 2, "Up"},
      {ScreenId::g2QyConfig, "Opt_FiltSW", 16, 3, 1, "SW on"},
      {ScreenId::g2UnivConfig, "optBurn", 24, 4, 2, "Up"},
      {ScreenId::g2UnivConfig, "Opt_Cjc", 23, 2, 1, "Cjc on"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.group);
    FamilyFixture f(c.id);
    // The switches list holds two sections of three lines each. Item 16 takes positions 0 to 2 and
    // item 23 positions 3 to 5, so the definition contains just the section of the row under test.
    const std::vector<std::string> sections = c.group == "optBurn"
                                                  ? burnout
                                                  : std::vector<std::string>(switches.begin() + (c.item == 16 ? 0 : 3),
                                                                             switches.begin() + (c.item == 16 ? 3 : 6));
    ConfigScreen& screen = ShowModel(f, {{.item = std::to_string(c.item), .frame = std::to_string(c.frame)}}, sections);
    screen.Image.SetValue(1, c.item, c.stored);
    // Cleared before the rebuild, unlike in the typing test, because here the build's own choice
    // of a button is checked for not counting as an edit.
    screen.DataModified = false;
    Rebuild(screen);
    EXPECT_TRUE(screen.Get<OptionButton>(c.group, c.button).Value());
    EXPECT_FALSE(screen.DataModified);

    // The build has already chosen the button under test. Moving to button 0 first makes the
    // second click a real change, and the image must leave the old name before it can return to
    // it.
    UserClicks(screen, c.group, 0);
    EXPECT_NE(screen.Image.Value(1, c.item), c.stored);
    screen.DataModified = false;
    UserClicks(screen, c.group, c.button);
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);
    EXPECT_TRUE(screen.DataModified);
  }
}

// The universal input's sections: four kinds, their types, the linearization.
const std::vector<std::string> kUniversalSections = {
    "$I00",
    "0,DC,$I10DC",
    "1,TC,$I10TC",
    "2,RTD,$I10RTD",
    "3,PM,$I10PM",
    "$I10DC",
    "0,DC 4-20mA,4,20,1,mA,,,Y",
    "1,DC 0-10V,0,10,1,V,,,N",
    "$I10TC",
    "0,Tc-K,-200,1370,100,,,,Y",
    "1,User's TC,-100,400,10,,,,Y",
    "$I10RTD",
    "0,Pt100,-200,850,10,,,,Y",
    "1,User's RTD, -50 , 250 ,10,,,,Y",
    "$I10PM",
    "0,POT A,0,100,1,%,,,Y",
    "1,,0,100,1,%,,,Y",
    "2,POT B,0,100,1,%,,,Y",
    "$I25",
    "0,Lnr off,,",
    "1,Lnr on,,",
};
// The order matters: the OPEN test replaces the row at position 5, which is item 23. Item 07 names
// a number label, a title label, a text box and a unit label, so hiding it concerns several
// controls. The rows with condition "Y" are those an input kind can show or hide.
const std::vector<ItemLine> kUniversalRows = {
    {.item = "00", .combo = "2", .key = "$I00"},
    {.item = "10", .combo = "0", .key = "$I10"},
    {.item = "14", .text_box = "4", .unit_label = "2", .unit = "$in"},
    {.item = "15", .text_box = "5", .unit_label = "3", .unit = "$in"},
    {.item = "21", .frame = "1", .condition = "Y"},
    {.item = "23", .frame = "2", .condition = "Y"},
    {.item = "24", .number_label = "18", .frame = "4", .condition = "Y"},
    {.item = "25", .frame = "3", .condition = "Y"},
    {.item = "07", .number_label = "7", .title_label = "7", .text_box = "11", .unit_label = "4", .condition = "Y"},
};

// Looks in group "01" only, the group whose values the tests read from the image with 1 as first
// argument.
int RowOfItem(const ConfigScreen& screen, const std::string& item) {
  return FindItemRow(screen.Definition.Data, "01", item);
}

// Reads the flag from the screen's live definition data, not from the rows the test wrote, because
// the rule of an input kind changes it there. The item must have a row in group 01.
std::string DownloadFlag(const ConfigScreen& screen, const std::string& item) {
  return screen.Definition.Data.Cell(RowOfItem(screen, item), 20);
}

// Choosing an input kind refills the type list with the kind's offered types, shows and flags the
// kind's items and, for thermocouples and RTDs, starts the linearization again from "without".
TEST(CompactItemEditsTest, AnInputKindChoiceSwitchesItsItems) {
  // The expected lists also check which types are offered: "DC 0-10V" ends in N and is left out,
  // and so is the PM entry without a name. In the letters, "YNYNN" for RTD means that items 21 and
  // 24 are shown while 23, 25 and 07 are hidden. "Other" has no section of types, so its list ends
  // up empty and the items stay as they were.
  const struct {
    std::string kind;
    std::vector<std::string> types;
    // Items 21, 23, 24, 25 and 07 shown; "" when they stay as built.
    std::string shown;
    bool linearization_reset;
  } kCases[] = {
      {"DC", {"DC 4-20mA"}, "NNNYN", false},
      {"TC", {"Tc-K", "User's TC"}, "YYYNY", true},
      {"RTD", {"Pt100", "User's RTD"}, "YNYNN", true},
      {"PM", {"POT A", "POT B"}, "NNYYN", false},
      {"Other", {}, "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    FamilyFixture f(ScreenId::g2UnivConfig);
    ConfigScreen& screen = ShowModel(f, kUniversalRows, kUniversalSections);
    // Appends the kind so that it can be chosen as the last entry, even "Other", which section
    // $I00 does not list.
    screen.Get<ComboBox>("Combo", 2).AddItem(c.kind);
    // A stored type and a linearization that is switched on give the choice something to keep or
    // to reset. Without them, a reset for TC and RTD would look the same as no reset for DC and
    // PM.
    screen.Image.SetValue(1, 10, "Tc-K");
    screen.Image.SetValue(1, 25, "Lnr on");
    screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    screen.DataModified = false;

    auto& kinds = screen.Get<ComboBox>("Combo", 2);
    OpenFixture::Show(kinds);
    ASSERT_TRUE(kinds.UserChoose(kinds.ListCount() - 1));

    EXPECT_EQ(Entries(screen.Get<ComboBox>("Combo", 0)), c.types);
    // Refilling the type list must not store a type: the image keeps "Tc-K" even for a kind that
    // does not offer it, until a type is chosen.
    EXPECT_EQ(screen.Image.Value(1, 10), "Tc-K");
    const struct {
      const char* item;
      const Control* control;
    } kItems[] = {{"21", &screen.Get<Frame>("Frame", 1)},
                  {"23", &screen.Get<Frame>("Frame", 2)},
                  {"24", &screen.Get<Frame>("Frame", 4)},
                  {"25", &screen.Get<Frame>("Frame", 3)},
                  {"07", &screen.Get<TextBox>("Text", 11)}};
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
      SCOPED_TRACE(kItems[i].item);
      const bool shown = c.shown.empty() || c.shown[i] == 'Y';
      EXPECT_EQ(kItems[i].control->Visible(), shown);
      // Item 07 is the exception: its flag stays "Y" even when its box is hidden. With DC, for
      // example, item 23 is hidden and gets "N", while item 07 is hidden and keeps "Y".
      EXPECT_EQ(DownloadFlag(screen, kItems[i].item),
                std::string(kItems[i].item) == "07" || c.shown.empty() ? "Y" : std::string(1, c.shown[i]));
    }
    // The labels have to follow the frame or box of their item: label 18 belongs to item 24, the
    // third letter, and label 7 to item 07, the fifth.
    EXPECT_EQ(screen.Get<Label>("lbl_Item", 18).Visible(), c.shown.empty() || c.shown[2] == 'Y');
    EXPECT_EQ(screen.Get<Label>("Label", 7).Visible(), c.shown.empty() || c.shown[4] == 'Y');
    EXPECT_EQ(screen.Get<OptionButton>("Opt_Lnr", 0).Value(), c.linearization_reset);
    EXPECT_EQ(screen.Image.Value(1, 25), c.linearization_reset ? "Lnr off" : "Lnr on");
    EXPECT_TRUE(screen.DataModified);
  }
}

// Choosing an input type of the kind writes its default scale and chooses the table of the table tab.
TEST(CompactItemEditsTest, AUniversalInputTypeChoosesItsTable) {
  // A marker caption that no table uses, so a tab still carrying it was not touched.
  const std::string kUnchanged = "unchanged";
  // The two last cases differ in more than the name. A known kind with an unknown type is no edit,
  // while an unknown kind counts as one; in both the scale keeps 1 and 2 and the table tab is left
  // alone. The scale of User's RTD is padded with blanks in its section and is expected without
  // them.
  const struct {
    std::string kind;
    std::string type;
    // The table tab's caption afterwards, and the table it holds.
    std::string caption;
    ActiveTableKind table;
    std::string low;
    std::string high;
    bool modified;
  } kCases[] = {
      {"RTD", "User's RTD", TextRtdTable(), ActiveTableKind::kUserRtd, "-50", "250", true},
      {"RTD", "Pt100", TextLinearizer(), ActiveTableKind::kLinearizer, "-200", "850", true},
      {"TC", "User's TC", TextTcTable(), ActiveTableKind::kUserTc, "-100", "400", true},
      {"DC", "DC 4-20mA", TextLinearizer(), ActiveTableKind::kLinearizer, "4", "20", true},
      {"RTD", "Nowhere", kUnchanged, ActiveTableKind::kNone, "1", "2", false},
      {"Other", "Pt100", kUnchanged, ActiveTableKind::kNone, "1", "2", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind + "/" + c.type);
    FamilyFixture f(ScreenId::g2UnivConfig);
    ConfigScreen& screen = ShowModel(f, kUniversalRows, With(kUniversalSections, kTemperatureUnits));
    // The kind comes from the image here, not from a choice in the kind list, so the type handler
    // has to find the right section from the stored value of item 00.
    screen.Image.SetValue(1, 0, c.kind);
    screen.Image.SetValue(1, 14, "1");
    screen.Image.SetValue(1, 15, "2");
    Rebuild(screen);
    // Set after the rebuild, so that caption, table and flag at the end can be traced to the type
    // choice alone.
    screen.Tabs().SetTabCaption(3, kUnchanged);
    screen.ActiveTable = ActiveTableKind::kNone;
    screen.DataModified = false;
    screen.Get<ComboBox>("Combo", 0).SetText(c.type);
    Combo_Click(screen, 0);
    EXPECT_EQ(screen.Image.Value(1, 10), c.type);
    EXPECT_EQ(screen.Image.Value(1, 14), c.low);
    EXPECT_EQ(screen.Image.Value(1, 15), c.high);
    EXPECT_EQ(screen.Tabs().TabCaption(3), c.caption);
    EXPECT_EQ(screen.ActiveTable, c.table);
    // A user table opens the table tab for editing, while the linearizer disables it. Where no
    // table was chosen, the state of the tab is not checked.
    if (c.table != ActiveTableKind::kNone) {
      EXPECT_EQ(screen.Tabs().TabEnabled(3), c.table != ActiveTableKind::kLinearizer);
    }
    EXPECT_EQ(screen.DataModified, c.modified);
  }
}

// After OPEN of a file of the RTD kind the kind's rule holds; the rule is no edit. An item whose row
// names no frame still gets its download column.
TEST(CompactItemEditsTest, OpeningAFileAppliesItsInputKind) {
  FamilyFixture f(ScreenId::g2UnivConfig);
  std::vector<ItemLine> rows = kUniversalRows;
  // Exchanges the row of item 23 for one without a frame. The new row goes to the end, so position
  // 5 still holds the old one when it is erased.
  rows.push_back({.item = "23", .condition = "Y"});
  rows.erase(rows.begin() + 5);
  ConfigScreen& screen = ShowModel(f, rows, kUniversalSections);
  // No row names this frame any more, so the test hides it itself; the check below then shows that
  // the rule does not bring it back.
  screen.Get<Frame>("Frame", 2).SetVisible(false);
  screen.Image.SetValue(1, 0, "RTD");
  Rebuild(screen);
  screen.DataModified = false;
  // Runs the step by itself, without opening a file. For RTD it must give the same result as
  // choosing the kind: items 21 and 24 shown, 23, 25 and 07 hidden, and the linearization set to
  // off, all without marking the data as modified.
  screen.RunStep(ScreenStep::ApplyInputTypeAfterOpen);
  EXPECT_TRUE(screen.Get<Frame>("Frame", 1).Visible());
  EXPECT_TRUE(screen.Get<Frame>("Frame", 4).Visible());
  EXPECT_FALSE(screen.Get<Frame>("Frame", 2).Visible());
  EXPECT_FALSE(screen.Get<Frame>("Frame", 3).Visible());
  EXPECT_FALSE(screen.Get<TextBox>("Text", 11).Visible());
  EXPECT_EQ(DownloadFlag(screen, "21"), "Y");
  EXPECT_EQ(DownloadFlag(screen, "23"), "N");
  EXPECT_EQ(DownloadFlag(screen, "25"), "N");
  EXPECT_EQ(screen.Image.Value(1, 25), "Lnr off");
  EXPECT_FALSE(screen.DataModified);
}

// Binary mode keeps line ends as they are in the file, which a comparison byte for byte needs. A
// file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file saved in deg F, opened over the same model showing deg C: the rebuild shows the file's
// numbers under "deg F" (the build's unit choice converts nothing), and a SAVE writes the file again
// byte for byte.
TEST(CompactItemEditsTest, OpeningADegreesFahrenheitFileKeepsItsNumbers) {
  OpenFixture f;
  const std::string model = OpenFixture::FirstModelOf(ScreenId::g2QyConfig);
  f.WriteDefinition(model, test_support::DefinitionFile(
                               {
                                   {.item = "10", .combo = "0", .key = "$I10"},
                                   {.item = "14", .text_box = "2", .unit_label = "1", .unit = "$in"},
                                   {.item = "15", .text_box = "6", .unit_label = "2", .unit = "$in"},
                                   {.item = "21", .frame = "1", .default_option = "0"},
                               },
                               With(kFirstGenerationTypes, kTemperatureUnits)));
  ConfigScreen& screen = f.StartOn(model);
  ASSERT_TRUE(screen.Get<OptionButton>("optTempUnit", 0).Value());
  auto& list = screen.Get<ComboBox>("Combo", 0);
  OpenFixture::Show(list);
  // Entry 1 is Tc-K, whose defaults are -200 and 1370 in deg C. The click on deg F turns them into
  // -200 * 1.8 + 32 = -328 and 1370 * 1.8 + 32 = 2498, the numbers that go into the file.
  ASSERT_TRUE(list.UserChoose(1));
  UserClicks(screen, "optTempUnit", 1);
  ASSERT_EQ(screen.Image.Value(1, 14), "-328");
  ASSERT_EQ(screen.Image.Value(1, 15), "2498");
  f.ClickSave(screen, f.DataPath("fahrenheit.cfg"));
  // Returning to deg C makes the screen differ from the file in both unit and numbers, so opening
  // it has to change the chosen button during the rebuild.
  UserClicks(screen, "optTempUnit", 0);
  ASSERT_EQ(screen.Image.Value(1, 14), "-200");
  screen.DataModified = false;
  f.headless.messages.ClearLog();

  f.ClickOpen(screen, f.DataPath("fahrenheit.cfg"));

  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", 1).Value());
  // A conversion caused by the rebuild's unit choice would show here: -328 taken for deg C would
  // become -558.4.
  EXPECT_EQ(screen.Get<TextBox>("Text", 2).Text(), "-328");
  EXPECT_EQ(screen.Get<TextBox>("Text", 6).Text(), "2498");
  EXPECT_EQ(screen.Get<Label>("lbl_unit", 1).Caption(), "deg F");
  EXPECT_EQ(screen.Image.Value(1, 14), "-328");
  EXPECT_EQ(screen.Image.Value(1, 15), "2498");
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  EXPECT_FALSE(screen.DataModified);
  f.ClickSave(screen, f.DataPath("again.cfg"));
  EXPECT_EQ(ReadBytes(f.DataPath("again.cfg")), ReadBytes(f.DataPath("fahrenheit.cfg")));
}

// UPLOAD from a device set up in deg F: the rebuild shows the device's numbers under "deg F" and its
// unit choice converts nothing; the user's next click converts again, also after an UPLOAD that
// stopped at a silent item before the rebuild.
TEST(CompactItemEditsTest, UploadShowsTheDevicesUnitAndTheNextClickConverts) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent at item 24" : "complete");
    UploadFixture f;
    // A temperature model, which the device names as the list does.
    f.AddFirstSeriesModel("G2YT.def", ScreenId::g2QyConfig);
    ConfigScreen& screen =
        f.StartOnModel(ScreenId::g2QyConfig,
                       test_support::DefinitionFile(
                           {
                               {.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM"},
                               {.item = "10", .upload = "Y", .combo = "0", .key = "$I10", .device_name = "Input Type"},
                               {.item = "14",
                                .upload = "Y",
                                .text_box = "2",
                                .unit_label = "1",
                                .unit = "$in",
                                .device_name = "In Scale 0%"},
                               {.item = "21", .upload = "Y", .frame = "1", .device_name = "Temp Unit"},
                               {.item = "24", .upload = "Y", .shown = "N", .device_name = "Burnout"},
                           },
                           With(kFirstGenerationTypes, kTemperatureUnits)),
                       "G2YT.def");
    // Replaces the linearizer part of UPLOAD with a function that reports success, so that the
    // outcome depends on the item rows alone.
    screen.Upload.UploadLinearizer = [] { return true; };
    screen.Image.SetValue(1, 10, "Tc-K");
    screen.Image.SetValue(1, 14, "0");
    screen.Image.SetValue(1, 21, "deg C");
    Rebuild(screen);
    // The device holds -328 in deg F while the screen shows 0 in deg C, so the box and the unit
    // button tell whether the rebuild took place.
    f.device->store().SetValue("01", "10", "Tc-K");
    f.device->store().SetValue("01", "14", "-328");
    f.device->store().SetValue("01", "21", "deg F");
    if (silent) f.line.InjectFault("I24", 0, devsim::Silence());
    screen.DataModified = false;

    f.Upload(screen);

    // The flag must be down on both paths. If the stopped UPLOAD left it set, the next unit click
    // would merely clear it and convert nothing.
    EXPECT_FALSE(screen.UploadRunning);
    const int shown_unit = silent ? 0 : 1;
    EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", shown_unit).Value());
    if (!silent) {
      EXPECT_EQ(screen.Get<TextBox>("Text", 2).Text(), "-328");
      EXPECT_EQ(screen.Image.Value(1, 14), "-328");
      EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
      EXPECT_EQ(screen.Get<Label>("lbl_unit", 1).Caption(), "deg F");
    }
    const std::string before = screen.Get<TextBox>("Text", 2).Text();
    UserClicks(screen, "optTempUnit", 2);
    EXPECT_EQ(screen.Image.Value(1, 21), "K");
    // After a complete UPLOAD, -328 deg F is -200 deg C and so 73.2 K. After the stopped one the
    // box still shows the old 0 in deg C, which gives 273.2 K.
    EXPECT_EQ(screen.Get<TextBox>("Text", 2).Text(), silent ? "273.2" : "73.2") << "from " << before;
  }
}

}  // namespace compact_item_edits_test
}  // namespace virdal
