// The item screens of the later compact generations (second to fifth): values in their stored forms,
// lists, option groups and unit labels as the build shows them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "items/item_screen.h"
#include "monitor/adjustment_buttons.h"
#include "support/definition_lines.h"
#include "support/later_compact_fixture.h"
#include "support/item_fixture.h"
#include "support/scratch_folder.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace later_compact_items_test {

using test_support::LaterCompactFixture;
using test_support::ItemLine;
using test_support::ConfigLines;
using test_support::FileBytes;
using test_support::ListEntries;
using test_support::OpenFixture;
using test_support::UploadFixture;
using test_support::WriteCp932File;

using Values = test_support::Group1Values;

// Checks how building the item controls turns stored values into boxes, lists, option buttons and
// unit labels, and what the image holds afterwards. Rows and sections come from ShowModel or a
// written definition file, and BuildWith loads pairs of item number and stored string before the
// controls are drawn. Several tests run many values through one screen, so a case can also show
// that nothing is left over from the one before it. Two tests reach the same build by the user's
// way, through opening a file and through UPLOAD.
std::string BoxText(const ConfigScreen& screen, int box) { return screen.Get<TextBox>("Text", box).Text(); }
std::string UnitCaption(const ConfigScreen& screen, int label) { return screen.Get<Label>("lbl_unit", label).Caption(); }
const ComboBox& List(const ConfigScreen& screen, int combo) { return screen.Get<ComboBox>("Combo", combo); }

// The boxes of the rows of two-part items, trims, threshold and a numbers-only row on the
// second, fourth and fifth generation.
TEST(LaterCompactItemsTest, StoredValuesShowInTheirBoxesAndTheBuildLeavesThemAsStored) {
  // Holds only the box numbers that differ between the three generations; the trims in 13 and 14
  // and the ROM and tag in 0 and 1 are in the same place on each.
  struct Boxes {
    ScreenId id;
    int threshold, scale_100, scale_0, number_only;
  };
  const Boxes screens[] = {
      {ScreenId::g2QyConfig_V2, 6, 12, 11, 2},
      {ScreenId::g2QyConfig_V4, 10, 15, 16, 5},
      {ScreenId::g2QyConfig_V5, 10, 15, 16, 5},
  };
  struct Case {
    // Pairs of item number and stored string. The first pair's string also labels a failure, so no
    // case may leave the list empty.
    Values stored;
    // Boxes 13, 14 (trims), threshold, scale 100 %, scale 0 %, ROM, tag, numbers-only.
    std::vector<std::string> shown;
  };
  // Trims are stored as fractions and shown in percent: "0.005 1" gives 0.50 and 100.00. An empty
  // item 28 shows 0 and 100, yet "0.01" alone shows 1.00 and 0.00, so a missing second part is not
  // treated like an empty item. An empty threshold shows 0, and "x" is shown as it stands.
  const Case cases[] = {
      {{{28, ""}, {30, ""}, {9, ""}, {90, ""}, {31, ""}}, {"0", "100", "0", "", "", "", "", ""}},
      {{{28, "0.005 1"}, {30, "2.5"}, {9, "100 0"}, {90, "1.00 TAG A"}, {31, "12.5 V"}},
       {"0.50", "100.00", "2.5", "100", "0", "1.00", "TAG A", "12.5"}},
      {{{28, "0.01"}, {30, "x"}, {9, "100"}, {90, "1.00"}, {31, "V"}},
       {"1.00", "0.00", "x", "100", "", "1.00", "", "V"}},
      {{{28, "0.0125 0.985"}, {9, "-5 15"}}, {"1.25", "98.50", "0", "-5", "15", "", "", ""}},
  };
  for (const Boxes& boxes : screens) {
    SCOPED_TRACE(IdentityOf(boxes.id).name);
    LaterCompactFixture f(boxes.id);
    // Items 28, 09 and 90 are spread over two rows each, so one stored string feeds two boxes.
    // "1.00 TAG A" is divided at its first blank only, which keeps the blank inside the tag. Item
    // 31 is the row that shows its number alone: "12.5 V" gives 12.5, while "V", having no number,
    // stays whole.
    ConfigScreen& screen = f.ShowModel({{.item = "28_zero", .text_box = "13"},
                                        {.item = "28_span", .text_box = "14"},
                                        {.item = "30", .text_box = std::to_string(boxes.threshold)},
                                        {.item = "09_100", .text_box = std::to_string(boxes.scale_100)},
                                        {.item = "09_0", .text_box = std::to_string(boxes.scale_0)},
                                        {.item = "90_rom", .text_box = "0"},
                                        {.item = "90_tag", .text_box = "1"},
                                        {.item = "31",
                                         .text_box = std::to_string(boxes.number_only),
                                         .unit = "V",
                                         .unit_mark = "VAL"}});
    for (const Case& c : cases) {
      // The last case stores only items 28 and 9. Without the clearing, the threshold, tag and
      // number of the case before it would still be in the image and show in their boxes.
      screen.Image.Clear();
      LaterCompactFixture::BuildWith(screen, c.stored);
      const std::vector<std::string> shown = {
          BoxText(screen, 13),       BoxText(screen, 14), BoxText(screen, boxes.threshold), BoxText(screen, boxes.scale_100),
          BoxText(screen, boxes.scale_0), BoxText(screen, 0), BoxText(screen, 1), BoxText(screen, boxes.number_only)};
      EXPECT_EQ(shown, c.shown) << c.stored[0].second;
      for (const auto& [item, value] : c.stored) {
        // These two items are left out of the comparison. The others must keep their stored form,
        // for example "0.005 1" and not the 0.50 that the box shows.
        if (item == 30 || item == 31) continue;
        EXPECT_EQ(screen.Image.Value(1, item), value) << "item " << item;
      }
    }
  }
}

// The third generation splits a frequency from its unit into the box and the row's unit controls.
TEST(LaterCompactItemsTest, TheThirdGenerationShowsAFrequencyApartFromItsUnit) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V3);
  // The rows differ in their unit controls: item 12 has a label and a list, item 13 a label but no
  // unit column, item 14 an output unit on a label, and item 43 an output unit without a label.
  ConfigScreen& screen = f.ShowModel(
      {{.item = "12", .text_box = "5", .unit_label = "4", .unit_list = "0", .unit = "Hz"},
       {.item = "13", .text_box = "6", .unit_label = "5"},
       {.item = "14", .text_box = "7", .unit_label = "6", .unit = "$ou"},
       {.item = "35", .combo = "1", .key = "$I35"},
       {.item = "43", .text_box = "8", .unit = "$ou"}},
      {"$I35", "0,A1,4.000V,20.000V,x,V", "1,A2,1,5,x,mA"});
  // The number written into the box is stored again with the unit the list shows.
  const struct {
    // What goes into item 12, followed by what the box, the unit list and the image must hold once
    // the build is done.
    std::string frequency, box, unit, stored;
  } cases[] = {{"50 Hz", "50", "Hz", "50 Hz"},
               {"2.5kHz", "2.5", "kHz", "2.5kHz"},
               {"300mHz", "300", "mHz", "300mHz"},
               {"50", "50", "Hz", "50 Hz"}};
  for (const auto& c : cases) {
    LaterCompactFixture::BuildWith(screen, {{12, c.frequency}});
    EXPECT_EQ(BoxText(screen, 5), c.box) << c.frequency;
    EXPECT_EQ(UnitCaption(screen, 4), "Hz") << "the build writes the unit column last";
    EXPECT_EQ(screen.Get<ComboBox>("cbo_unit", 0).Text(), c.unit) << c.frequency;
    // The bare "50" comes back as "50 Hz". It runs after the mHz case, so the Hz in the list
    // cannot be a leftover of the previous value.
    EXPECT_EQ(screen.Image.Value(1, 12), c.stored);
  }

  // An empty value empties box and unit controls; the build then puts the unit column back on the
  // label only.
  screen.Image.SetValue(1, 12, "");
  // Draws this one box without the rest of the build, which is the only way to see the label
  // empty: a full build ends by writing the unit column into it again.
  ShowItemTextValue(screen, 0, 5);
  EXPECT_EQ(BoxText(screen, 5), "");
  EXPECT_EQ(UnitCaption(screen, 4), "");
  EXPECT_EQ(screen.Get<ComboBox>("cbo_unit", 0).Text(), "");
  BuildItemControls(screen);
  EXPECT_EQ(UnitCaption(screen, 4), "Hz");
  EXPECT_EQ(screen.Get<ComboBox>("cbo_unit", 0).Text(), "");

  // Without a unit column a value shows whole, a unit after its number included; an output-unit
  // row its whole value; with the output chosen, item 43 shows its number without an output's unit
  // (the device may answer another output's), and a value in a unit no output has whole.
  LaterCompactFixture::BuildWith(screen, {{13, "1.5kHz"}, {14, "4 mA"}, {35, "A2"}, {43, "4.000mA"}});
  EXPECT_EQ(BoxText(screen, 6), "1.5kHz");
  EXPECT_EQ(BoxText(screen, 7), "4 mA");
  // "$ou" follows item 35: A2 selects the second row of "$I35", whose last field is mA.
  EXPECT_EQ(UnitCaption(screen, 6), "mA");
  EXPECT_EQ(BoxText(screen, 8), "4.000");
  // A2's own unit is mA, so the V taken off here belongs to the other row, A1. The kHz in the next
  // step is in neither row and therefore stays with its number.
  LaterCompactFixture::BuildWith(screen, {{35, "A2"}, {43, "4.000V"}});
  EXPECT_EQ(BoxText(screen, 8), "4.000");
  LaterCompactFixture::BuildWith(screen, {{35, "A2"}, {43, "4.000kHz"}});
  EXPECT_EQ(BoxText(screen, 8), "4.000kHz");
  // With no output chosen, even a unit that the section knows is left on the value.
  LaterCompactFixture::BuildWith(screen, {{35, ""}, {43, "4.000V"}});
  EXPECT_EQ(BoxText(screen, 8), "4.000V");
}

TEST(LaterCompactItemsTest, ListsShowTheStoredChoiceInEachGenerationsForm) {
  struct Case {
    ScreenId id;
    std::vector<ItemLine> rows;
    std::vector<std::string> sections;
    Values stored;
    // Index of the list to look at; the rows of a case may fill several lists, and only this one
    // is compared.
    int combo;
    std::string text;
    // The complete list, including the empty entries that remain when the section has fewer rows
    // than the list has places.
    std::vector<std::string> entries;
  };
  // In "$I13" the number is the stored code and starts at 1; in "$I20" it starts at 0. The list
  // for "$I02" shows the fourth field, not the second.
  const std::vector<std::string> v2_sections = {"$I13", "1,1ms", "2,2ms", "3,5ms", "4,10ms", "5,20ms", "6,50ms",
                                                "7,100ms", "8,200ms", "$I20", "0,4-20mA,x,100,0,mA",
                                                "1,0-10V,x,100,0,V", "2,0-5V,x,5,1,V", "$I02", "0,0,a,Pulse",
                                                "1,1,b,Frequency"};
  const std::vector<ItemLine> v2_rows = {{.item = "13", .combo = "0", .key = "$I13"},
                                         {.item = "20", .combo = "1", .key = "$I20"},
                                         {.item = "02", .combo = "2", .key = "$I02"}};
  const std::vector<std::string> sampling = {"1ms", "2ms", "5ms", "10ms", "20ms", "50ms", "100ms", "200ms"};
  const std::vector<std::string> outputs = {"4-20mA", "0-10V", "0-5V"};
  const std::vector<std::string> v4_sections = {"$I21", "0,A,4-20mA", "1,B,0-10V", "2,C,0-5V"};
  const std::vector<ItemLine> v4_rows = {{.item = "21", .combo = "1", .key = "$I21"}};
  // Item 20 is looked up by the number before the blank, so "2 5" shows 0-5V, while "x" and "1.5"
  // match no row and show nothing. The fourth generation looks for the second field: "B" gives
  // 0-10V, but the text "0-10V" itself is no code and leaves the list blank. Two rows in a list of
  // five places leave three empty entries.
  const Case cases[] = {
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{13, "1"}}, 0, "1ms", sampling},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{13, "8"}}, 0, "200ms", sampling},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{13, "9"}}, 0, "", sampling},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{13, "0"}}, 0, "", sampling},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{20, "2 5"}}, 1, "0-5V", outputs},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{20, "x"}}, 1, "", outputs},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{20, "1.5"}}, 1, "", outputs},
      {ScreenId::g2QyConfig_V2, v2_rows, v2_sections, {{2, "1"}}, 2, "Frequency", {"Pulse", "Frequency", "", "", ""}},
      {ScreenId::g2QyConfig_V4, v4_rows, v4_sections, {{21, ""}}, 1, "", outputs},
      {ScreenId::g2QyConfig_V4, v4_rows, v4_sections, {{21, "B"}}, 1, "0-10V", outputs},
      {ScreenId::g2QyConfig_V4, v4_rows, v4_sections, {{21, "0-10V"}}, 1, "", outputs},
      {ScreenId::g2QyConfig_V4, v4_rows, {"$I21", "0,A,4-20mA", "1,B,0-10V"}, {{21, "A"}}, 1, "4-20mA",
       {"4-20mA", "0-10V", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.id).name) + " " + c.stored[0].second);
    LaterCompactFixture f(c.id);
    ConfigScreen& screen = f.ShowModel(c.rows, c.sections);
    LaterCompactFixture::BuildWith(screen, c.stored);
    EXPECT_EQ(List(screen, c.combo).Text(), c.text);
    EXPECT_EQ(ListEntries(List(screen, c.combo)), c.entries);
    // A value that matches no row, such as "9" for the sampling time, shows as blank but must
    // survive in the image.
    EXPECT_EQ(screen.Image.Value(1, c.stored[0].first), c.stored[0].second);
  }
}

// The fifth generation's input type narrows its input ranges and sensitivities.
TEST(LaterCompactItemsTest, TheFifthGenerationsInputTypeNarrowsItsRangeAndSensitivityLists) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V5);
  ConfigScreen& screen = f.ShowModel({{.item = "07", .combo = "3", .key = "$I07"},
                                      {.item = "11", .combo = "2", .key = "$I11"},
                                      {.item = "08", .combo = "5", .key = "$I08"}},
                                     {"$I07", "0,P,Pulse,Pulse", "1,V,Voltage,Voltage", "2,C,Contact,Contact",
                                      "3,O,Open collector,Open collector", "4,R,RS-422,RS-422", "$I11", "0,r0,R0",
                                      "1,r1,R1", "2,r2,R2", "3,r3,R3", "4,r4,R4", "5,r5,R5", "6,r6,R6", "7,r7,R7",
                                      "$I08", "0,s0,S0", "1,s1,S1", "2,s2,S2", "3,s3,S3", "4,s4,S4", "5,s5,S5",
                                      "6,s6,S6"});
  // Types are given as stored codes, with the text list 3 must show for them; "x" is in no row and
  // counts as a type that narrows nothing.
  const struct {
    std::string type;
    std::string shown;
    std::size_t ranges, sensitivities;
  } cases[] = {{"V", "Voltage", 4, 1}, {"C", "Contact", 8, 7}, {"P", "Pulse", 8, 1}, {"x", "", 8, 7}};
  for (const auto& c : cases) {
    // R3 is the last of the four ranges left under Voltage and S4 the only sensitivity left under
    // Voltage and Pulse, so both stored choices can still be shown in each case. Contact after
    // Voltage also shows that the shortened lists are filled up again.
    LaterCompactFixture::BuildWith(screen, {{7, c.type}, {11, "r3"}, {8, "s4"}});
    EXPECT_EQ(List(screen, 3).Text(), c.shown);
    EXPECT_EQ(ListEntries(List(screen, 2)).size(), c.ranges) << c.type;
    EXPECT_EQ(ListEntries(List(screen, 5)).size(), c.sensitivities) << c.type;
    EXPECT_EQ(List(screen, 2).Text(), "R3");
    EXPECT_EQ(List(screen, 5).Text(), "S4");
  }
  // The last case narrowed nothing, so the whole list must be back in section order and not only
  // in the right number.
  EXPECT_EQ(ListEntries(List(screen, 5)), (std::vector<std::string>{"S0", "S1", "S2", "S3", "S4", "S5", "S6"}));
}

// The third generation's item 40: a code UPLOAD read becomes its list text; a built value that is
// already a text stays; "B" shows the supply-voltage frame of item 10.
TEST(LaterCompactItemsTest, TheThirdGenerationsInputCodeAndTheFrameItDecides) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V3);
  ConfigScreen& screen = f.ShowModel({{.item = "40", .combo = "0", .key = "$I40"},
                                      {.item = "10", .key = "$I10", .frame = "5"}},
                                     {"$I40", "0,A", "1,b", "2,B ", "3,B", "$I10", "0,L", "1,H"});
  // Only while UPLOAD runs is "3" taken as a row number and replaced by "B"; otherwise it is a
  // text like any other and stays. "9" has no row and stays even during UPLOAD. The frame needs
  // exactly "B": neither "b" nor "B " with its blank shows it.
  const struct {
    std::string stored;
    bool upload_running;
    std::string shown;
    bool frame;
  } cases[] = {{"3", true, "B", true}, {"3", false, "3", false}, {"B", false, "B", true},
               {"b", false, "b", false}, {"", false, "", false}, {"9", true, "9", false},
               {"B ", false, "B ", false}};
  for (const auto& c : cases) {
    screen.UploadRunning = c.upload_running;
    LaterCompactFixture::BuildWith(screen, {{40, c.stored}});
    // Switched off again before the checks, so the flag covers a single build and the next case
    // sets its own state.
    screen.UploadRunning = false;
    EXPECT_EQ(screen.Image.Value(1, 40), c.shown) << c.stored;
    EXPECT_EQ(List(screen, 0).Text(), c.shown);
    EXPECT_EQ(screen.Get<Frame>("Frame", 5).Visible(), c.frame) << c.stored;
  }
}

// Option groups: the stored choice chosen (its click runs, tab 3 follows), a read-only row keeps
// only the chosen button; the next model's reset enables them again.
TEST(LaterCompactItemsTest, ALinearizationOptionShowsItsChoiceAndAReadOnlyRowKeepsOnlyThatButton) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V2);
  const std::vector<std::string> sections = {"$I61", "0,OFF", "1,ON"};
  // Two buttons belong to the row, 0 and 1, as last_button says, and the read-only mark is what
  // disables the one not chosen.
  ConfigScreen& screen = f.ShowModel(
      {{.item = "61", .title = "ﾘﾆｱﾗｲｽﾞ", .frame = "3", .last_button = "1", .read_only = "Y"}}, sections);
  auto& off = screen.Get<OptionButton>("Opt_Lnr", 0);
  auto& on = screen.Get<OptionButton>("Opt_Lnr", 1);
  // The stored value is the row's text and not its number; the build finds button 0 by it.
  LaterCompactFixture::BuildWith(screen, {{61, "OFF"}});
  EXPECT_TRUE(off.Value());
  EXPECT_TRUE(off.Enabled());
  EXPECT_FALSE(on.Enabled());
  EXPECT_FALSE(screen.Tabs().TabEnabled(3));
  // The captions are the screen's own words and not the section's OFF and ON, whereas the frame
  // takes its caption from the row's title.
  EXPECT_EQ(off.Caption(), "無");
  EXPECT_EQ(on.Caption(), "有");
  EXPECT_EQ(screen.Get<Frame>("Frame", 3).Caption(), "ﾘﾆｱﾗｲｽﾞ");

  // The same row without the read-only mark. Choosing the model again has to enable the button
  // that the first definition had disabled, since the screen and its controls stay the same.
  f.WriteDefinition({ItemLine{.item = "61", .frame = "3", .last_button = "1"}.Line()}, "", sections);
  screen.lst_TypeSelect_Click();
  EXPECT_TRUE(off.Enabled());
  EXPECT_TRUE(on.Enabled());
  LaterCompactFixture::BuildWith(screen, {{61, "ON"}});
  EXPECT_TRUE(on.Value());
  EXPECT_TRUE(screen.Tabs().TabEnabled(3));
  // The image was loaded with "ON" and now holds "1": choosing the button in the build runs its
  // click, which stores the row's number. As no user clicked, the data stays unmodified.
  EXPECT_EQ(screen.Image.Value(1, 61), "1") << "a click stores the row's code";
  EXPECT_FALSE(screen.DataModified);
}

TEST(LaterCompactItemsTest, UnitLabelsShowTheirUnitOrWhatTheirPlaceholderStandsFor) {
  struct Case {
    ScreenId id;
    std::string unit;
    Values stored;
    std::string caption;
  };
  // Each placeholder follows one item of its generation: "$ou" item 21 and "$in" item 11 on the
  // fourth, "$ou" item 20 and "$in" item 5 on the second. For "2 mA" the 2 selects the row and the
  // label reads that row's V, not the mA stored beside it. No match gives an empty caption, and
  // "$IN" is shown as written because the placeholder is matched with its case.
  const Case cases[] = {
      {ScreenId::g2QyConfig_V4, "$ou", {{21, "C"}}, "V5"},
      {ScreenId::g2QyConfig_V4, "$ou", {{21, "D"}}, ""},
      {ScreenId::g2QyConfig_V4, "$in", {{11, "r1"}}, "mV"},
      {ScreenId::g2QyConfig_V2, "$in", {{5, ""}}, ""},
      {ScreenId::g2QyConfig_V2, "$in", {{5, "1"}}, "kHz"},
      {ScreenId::g2QyConfig_V2, "$ou", {{20, "2 mA"}}, "V"},
      {ScreenId::g2QyConfig_V2, "$IN", {{5, "1"}}, "$IN"},
      {ScreenId::g2QyConfig_V5, "Hz", {}, "Hz"},
  };
  // The unit is the last field of a row, the sixth on the second generation and the seventh on the
  // fourth. The fifth generation has an empty entry because at() throws for a missing key.
  const std::map<ScreenId, std::vector<std::string>> sections = {
      {ScreenId::g2QyConfig_V2,
       {"$I05", "0,Pulse,,,,Hz", "1,Freq,,,,kHz", "$I20", "0,4-20mA,,,,mA", "1,0-10V,,,,V10", "2,0-5V,,,,V"}},
      {ScreenId::g2QyConfig_V4,
       {"$I21", "A,A,,,,,mA", "B,B,,,,,V", "C,C,,,,,V5", "$I11", "r0,r0,,,,,V", "r1,r1,,,,,mV"}},
      {ScreenId::g2QyConfig_V5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.id).name) + " [" + c.unit + "]");
    LaterCompactFixture f(c.id);
    ConfigScreen& screen = f.ShowModel({{.item = "12", .unit_label = "12", .unit = c.unit}}, sections.at(c.id));
    LaterCompactFixture::BuildWith(screen, c.stored);
    EXPECT_EQ(UnitCaption(screen, 12), c.caption);
    // A label whose placeholder finds no unit is empty but still visible.
    EXPECT_TRUE(screen.Get<Label>("lbl_unit", 12).Visible());
  }

  // The fifth generation's label 7 reads "%" whatever its row says.
  LaterCompactFixture f(ScreenId::g2QyConfig_V5);
  ConfigScreen& screen = f.ShowModel({{.item = "12", .unit_label = "7", .unit = "V"}});
  EXPECT_EQ(UnitCaption(screen, 7), "%");
}

TEST(LaterCompactItemsTest, TheOutputsFineAdjustStepsAreSwitchedTogetherAndNothingElse) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V2);
  ConfigScreen& screen = f.ShowModel({});
  // Collects the enabled states of one row's step buttons by name, so that a whole row can be
  // compared at once and a button that goes its own way is noticed.
  const auto enabled = [&](const std::string& row) {
    std::vector<bool> states;
    for (const std::string& name : FineAdjustStepButtons(row)) states.push_back(screen.Get<CommandButton>(name).Enabled());
    return states;
  };
  // Five states each, so the comparison also fails if a row has another number of step buttons.
  const std::vector<bool> all(5, true), none(5, false);
  EXPECT_EQ(enabled("cmdOutZero"), none) << "the load disables them";
  EXPECT_EQ(enabled("cmdOutSpan"), none);
  EnableOutputZeroSteps(screen, true);
  EXPECT_EQ(enabled("cmdOutZero"), all);
  EXPECT_EQ(enabled("cmdOutSpan"), none);
  // The start button is no step button: it is enabled here and must still be enabled after the
  // steps are switched off below.
  EXPECT_TRUE(screen.Get<CommandButton>("cmdOutZeroStart").Enabled());
  // Span goes on before zero goes off, so that each row is once switched while the other has to
  // keep its state.
  EnableOutputSpanSteps(screen, true);
  EnableOutputZeroSteps(screen, false);
  EXPECT_EQ(enabled("cmdOutZero"), none);
  EXPECT_EQ(enabled("cmdOutSpan"), all);
  EXPECT_TRUE(screen.Get<CommandButton>("cmdOutZeroStart").Enabled());
}

// An opened file of the second generation shows its output's unit and saves back as it was written:
// the output as its row and unit, the scales and the tag from their boxes.
TEST(LaterCompactItemsTest, AnOpenedSecondGenerationFileSavesBackUnchanged) {
  OpenFixture f;
  const std::string model = OpenFixture::FirstModelOf(ScreenId::g2QyConfig_V2);
  // The output's unit is not a row of its own: label 15 asks for it through "$ou", and the save
  // needs it for item 20. Items 90, 09 and 26 are each put together again from two boxes.
  f.WriteDefinition(model, test_support::DefinitionFile(
                               {{.item = "90_rom", .text_box = "0"},
                                {.item = "90_tag", .text_box = "1"},
                                {.item = "20", .combo = "1", .key = "$I20"},
                                {.item = "09_100", .text_box = "12"},
                                {.item = "09_0", .text_box = "11"},
                                {.item = "26_100", .text_box = "16"},
                                {.item = "26_0", .text_box = "15", .unit_label = "15", .unit = "$ou"}},
                               {"$I20", "0,0-10V,,,,V", "1,0-5V,,,,V", "2,4-20mA,,,,mA"}));
  ConfigScreen& screen = f.StartOn(model);
  // Item 20 is written as the row number and that row's unit: row 2 of "$I20" is 4-20mA with mA,
  // hence "2 mA". The pairs for items 9 and 26 have the 100 % part first, so "20 4" belongs to
  // boxes 16 and 15.
  const std::vector<std::string> records = {"\"1\",\"9\",\"100 0\"", "\"1\",\"20\",\"2 mA\"",
                                            "\"1\",\"26\",\"20 4\"", "\"1\",\"90\",\"1.00 TAG A\""};
  const std::string opened = f.DataPath("opened.cfg");
  WriteCp932File(opened, ConfigLines(model, records, "", {""}));
  f.ClickOpen(screen, opened);
  // Checked before saving: a record that came back unchanged would prove little if the controls it
  // is built from had not shown it.
  EXPECT_EQ(List(screen, 1).Text(), "4-20mA");
  EXPECT_EQ(UnitCaption(screen, 15), "mA");
  EXPECT_EQ(BoxText(screen, 1), "TAG A");

  const std::string saved = f.DataPath("saved.cfg");
  f.ClickSave(screen, saved);
  const std::string bytes = FileBytes(saved);
  // The line end is part of the search, so a record with anything added behind it does not count
  // as found.
  for (const std::string& record : records) EXPECT_NE(bytes.find(record + "\r\n"), std::string::npos) << record;
}

// The third generation's item 40 as UPLOAD reads it: the device's code becomes the list text; an
// UPLOAD that failed leaves no later build turning a stored text into something else.
TEST(LaterCompactItemsTest, TheThirdGenerationsInputCodeReadByUploadBecomesItsListText) {
  // Item 41 stands after item 40, which lets the second half of the test break off the reading at
  // 41, when the code of 40 has been asked for already.
  const std::vector<std::string> definition = test_support::DefinitionFile(
      {{.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM Version"},
       {.item = "40", .upload = "Y", .combo = "0", .key = "$I40", .device_name = "Input Code"},
       {.item = "41", .upload = "Y", .combo = "2", .key = "$I41", .device_name = "Output Type"}},
      {"$I40", "0,A", "1,C", "2,D", "3,B", "$I41", "0,V", "1,mA"}, DefinitionLayout::B);
  {
    UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(ScreenId::g2QyConfig_V3, definition);
    // The device answers with the row number; row 3 of "$I40" carries the text "B".
    f.device->store().SetValue("01", "40", "3");
    f.Upload(screen);
    EXPECT_EQ(screen.Image.Value(1, 40), "B");
    EXPECT_EQ(List(screen, 0).Text(), "B");
    EXPECT_FALSE(screen.UploadRunning);
  }
  UploadFixture f;
  ConfigScreen& screen = f.StartOnModel(ScreenId::g2QyConfig_V3, definition);
  f.device->store().SetValue("01", "40", "3");
  // The device stays silent when asked for item 41, so UPLOAD ends with a communication error
  // instead of reaching its normal end.
  f.line.InjectFault("I41", 0, devsim::Silence());
  f.Upload(screen);
  ASSERT_EQ(f.headless.messages.Log().back(), test_support::BoxOf(MsgCommError));
  EXPECT_FALSE(screen.UploadRunning);
  // "3" is now an ordinary stored text that happens to look like a row number. If the failed
  // UPLOAD had left UploadRunning set, this build would turn it into "B".
  screen.Image.SetValue(1, 40, "3");
  BuildItemControls(screen);
  EXPECT_EQ(screen.Image.Value(1, 40), "3");
  EXPECT_EQ(List(screen, 0).Text(), "3");
}

}  // namespace later_compact_items_test
}  // namespace virdal
