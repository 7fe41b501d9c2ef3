// Edits on the later compact screens: typed values, list rules, option clicks, the fifth
// generation's input types and the second generation's cut-out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "items/cut_out.h"
#include "items/item_colors.h"
#include "shell/fifth_compact_screen.h"
#include "support/item_fixture.h"
#include "support/later_compact_fixture.h"
#include "support/upload_fixture.h"
#include "transfer/blank_fields.h"
#include "transfer/send_list.h"

namespace virdal {
namespace later_compact_edits_test {

using test_support::ItemLine;
using test_support::LaterCompactFixture;
using test_support::ListEntries;
using test_support::UserChooseEntry;
using test_support::UserClickOption;
using test_support::UserTypeInto;

// Drives edits on the compact configuration screens from the user's side and checks what reaches
// the item image, the DataModified flag and the dependent controls. A test makes a fixture for one
// screen, describes definition rows and list sections through ShowModel, loads stored values with
// BuildWith where it needs them, then types, chooses or clicks through the test_support helpers.
// Sections are flat lists of strings: an entry such as "$I05" opens a section, and the
// comma-separated rows after it belong to it until the next such entry. Several tests clear
// DataModified by hand, so that what they read afterwards comes from the last edit alone.
std::string BoxText(const ConfigScreen& screen, int box) { return screen.Get<TextBox>("Text", box).Text(); }
std::string UnitCaption(const ConfigScreen& screen, int label) { return screen.Get<Label>("lbl_unit", label).Caption(); }

TEST(LaterCompactEditsTest, ATypedValueReachesTheImageInTheScreensForm) {
  struct Case {
    ScreenId id;
    // Goes into the row's unit column. "$in" and "$ou" are placeholders there, not units to be
    // shown as written.
    std::string unit;
    // Reaches only screens that have a cbo_unit list; there it decides which unit is joined to the
    // typed number.
    std::string unit_list_text;
    std::string typed;
    std::string stored;
  };
  // The second, fourth and fifth generations keep just the number when the row has a unit, so
  // "12.5 kHz" becomes "12.5"; with an empty unit column the text stays whole. The third joins
  // number and unit again: "kHz" directly behind the number, "Hz" after a blank, and the row's own
  // "V" turns 2.45 into "2.45V". An empty box stores an empty string with no unit behind it, even
  // while the list says Hz.
  const Case cases[] = {
      {ScreenId::g2QyConfig_V2, "Hz", "", "12.5 kHz", "12.5"},
      {ScreenId::g2QyConfig_V4, "Hz", "", "12.5 kHz", "12.5"},
      {ScreenId::g2QyConfig_V5, "$in", "", "12.5 kHz", "12.5"},
      {ScreenId::g2QyConfig_V5, "", "", "12.5 kHz", "12.5 kHz"},
      {ScreenId::g2QyConfig_V3, "Hz", "kHz", "12.5", "12.5kHz"},
      {ScreenId::g2QyConfig_V3, "Hz", "Hz", "12.5", "12.5 Hz"},
      {ScreenId::g2QyConfig_V3, "$ou", "", "12.5 mA", "12.5"},
      {ScreenId::g2QyConfig_V3, "V", "", "2.45", "2.45V"},
      {ScreenId::g2QyConfig_V2, "Hz", "", "", ""},
      {ScreenId::g2QyConfig_V3, "Hz", "Hz", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(IdentityOf(c.id).name) + " [" + c.unit + "] " + c.typed);
    LaterCompactFixture f(c.id);
    // Box 12 on the screens that have it, 5 on the third generation.
    const int box = c.id == ScreenId::g2QyConfig_V3 ? 5 : 12;
    ConfigScreen& screen = f.ShowModel({{.item = "12", .text_box = std::to_string(box), .unit_list = "0", .unit = c.unit}});
    // Starting from "7" makes the cases that end in an empty string prove that typing emptied the
    // item, not that it was empty all along.
    screen.Image.SetValue(1, 12, "7");
    // Find gives a null pointer on a screen without the list, so the step is skipped there. The
    // text has to be set before the typing, because the stored value is put together from it.
    if (auto* list = screen.Find<ComboBox>("cbo_unit", 0)) list->SetText(c.unit_list_text);
    // With "1" in the box first, the text typed next is a real change in each case, the empty ones
    // included.
    UserTypeInto(screen, box, "1");
    UserTypeInto(screen, box, c.typed);
    EXPECT_EQ(screen.Image.Value(1, 12), c.stored);
    EXPECT_TRUE(screen.DataModified);
  }

  // A box of a two-part item marks the data modified and stores nothing.
  LaterCompactFixture f(ScreenId::g2QyConfig_V2);
  // Both rows are parts of item 9, whose stored form is the 100 % part, a blank, then the 0 %
  // part. Storing the typed 5 directly would replace the whole pair "100 0" with one number.
  ConfigScreen& screen = f.ShowModel({{.item = "09_0", .text_box = "11"}, {.item = "09_100", .text_box = "12"}});
  screen.Image.SetValue(1, 9, "100 0");
  UserTypeInto(screen, 11, "5");
  EXPECT_EQ(screen.Image.Value(1, 9), "100 0");
  EXPECT_TRUE(screen.DataModified);
}

TEST(LaterCompactEditsTest, AListChoiceWritesWhatItsRuleSaysAndRedrawsTheDependentRows) {
  // The second generation: input type and output write their scales, drawn in their boxes.
  {
    LaterCompactFixture f(ScreenId::g2QyConfig_V2);
    ConfigScreen& screen = f.ShowModel(
        {{.item = "05", .combo = "2", .key = "$I05"},
         {.item = "09_100", .text_box = "12", .unit_label = "12", .unit = "$in"},
         {.item = "09_0", .text_box = "11", .unit_label = "11", .unit = "$in"},
         {.item = "02", .combo = "3", .key = "$I02"}},
        {"$I05", "0,Pulse,10,1000,0,Hz", "1,Freq,20, 50 ,x,kHz", "$I02", "0,x,a,Pulse", "1,y,b,Frequency"});
    // "Freq" finds row 1 of "$I05". Its third and fourth fields are the 0 % and 100 % scales, and
    // item 9 holds the 100 % part first, so 20 and " 50 " end up as "50 20" with the blanks
    // trimmed. Box 12 shows the 50, box 11 the 20, and "$in" resolves to the row's last field,
    // kHz.
    UserChooseEntry(screen, 2, "Freq");
    EXPECT_EQ(screen.Image.Value(1, 5), "1");
    EXPECT_EQ(screen.Image.Value(1, 9), "50 20");
    EXPECT_EQ(BoxText(screen, 12), "50");
    EXPECT_EQ(BoxText(screen, 11), "20");
    EXPECT_EQ(UnitCaption(screen, 12), "kHz");
    // This list shows the fourth field of its rows, so "Frequency" leads to row 1, and that row's
    // code is what item 2 receives.
    UserChooseEntry(screen, 3, "Frequency");
    EXPECT_EQ(screen.Image.Value(1, 2), "1");
  }
  // The fourth and fifth generations: the range writes 11, 14 and 15 and redraws their rows; the
  // fourth also the label of 13.
  for (const ScreenId id : {ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5}) {
    SCOPED_TRACE(IdentityOf(id).name);
    LaterCompactFixture f(id);
    ConfigScreen& screen = f.ShowModel({{.item = "11", .combo = "1", .key = "$I11"},
                                        {.item = "13", .text_box = "12", .unit_label = "12", .unit = "$in"},
                                        {.item = "14", .text_box = "13", .unit_label = "13", .unit = "$in"},
                                        {.item = "15", .text_box = "14", .unit_label = "14", .unit = "$in"}},
                                       {"$I11", "0,r0,0-5V,0,5,,V", "1,r1,0-10mV,0,10,,mV"});
    // Gives item 13 a value its box does not show yet. If the choice redrew that row too, "x"
    // would appear in box 12 and the last check would fail.
    screen.Image.SetValue(1, 13, "x");
    // The chosen text is the third field of row 1. The second field, r1, goes to item 11, the
    // fourth and fifth, 0 and 10, to items 14 and 15, and the last is the unit for the "$in"
    // labels.
    UserChooseEntry(screen, 1, "0-10mV");
    EXPECT_EQ(screen.Image.Value(1, 11), "r1");
    EXPECT_EQ(screen.Image.Value(1, 14), "0");
    EXPECT_EQ(screen.Image.Value(1, 15), "10");
    EXPECT_EQ(BoxText(screen, 13), "0");
    EXPECT_EQ(BoxText(screen, 14), "10");
    EXPECT_EQ(UnitCaption(screen, 14), "mV");
    EXPECT_EQ(UnitCaption(screen, 12), id == ScreenId::g2QyConfig_V4 ? "mV" : "") << "the label of 13";
    EXPECT_EQ(BoxText(screen, 12), "") << "box 13 is not redrawn";
  }
}

// A list text in no row of the rule's section changes nothing; the third generation has stored
// the text itself before.
TEST(LaterCompactEditsTest, AListTextInNoRowWritesNothingAndLeavesTheDataUnmodified) {
  struct Case {
    ScreenId id;
    ItemLine row;
    std::vector<std::string> sections;
    int item;
    // Loaded before the choice and expected unchanged after it. The third generation's case uses
    // "zz", the very text that is chosen, because that screen stores a list's text itself.
    std::string stored;
  };
  const Case cases[] = {
      {ScreenId::g2QyConfig_V2, {.item = "13", .combo = "2", .key = "$I13"}, {"$I13", "1,1ms"}, 13, "1"},
      {ScreenId::g2QyConfig_V4, {.item = "08", .combo = "2", .key = "$I08"}, {"$I08", "0,s0,S0"}, 8, "s0"},
      {ScreenId::g2QyConfig_V3, {.item = "35", .combo = "1", .key = "$I35"}, {"$I35", "0,A1,4,20"}, 35, "zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IdentityOf(c.id).name);
    LaterCompactFixture f(c.id);
    ConfigScreen& screen = f.ShowModel({c.row}, c.sections);
    const int combo = std::stoi(c.row.combo);
    LaterCompactFixture::BuildWith(screen, {{c.item, c.stored}});
    // Cleared after the build so that the final check speaks for the choice alone.
    screen.DataModified = false;
    auto& list = screen.Get<ComboBox>("Combo", combo);
    // The user can pick only what the list holds, so the text is added by hand; it stands in no
    // row of the section, and the rule's lookup finds nothing.
    list.AddItem("zz");
    UserChooseEntry(screen, combo, "zz");
    EXPECT_EQ(screen.Image.Value(1, c.item), c.stored);
    EXPECT_FALSE(screen.DataModified);
  }
}

TEST(LaterCompactEditsTest, TheThirdGenerationsInputCodeAndUnitListChoices) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V3);
  // The section for item 40 holds three near twins, "b", "B " with a trailing blank, and "B", so a
  // comparison that ignored case or trimmed blanks would be noticed.
  ConfigScreen& screen =
      f.ShowModel({{.item = "40", .combo = "0", .key = "$I40"},
                   {.item = "10", .key = "$I10", .frame = "5"},
                   {.item = "12", .text_box = "5", .unit_label = "4", .unit_list = "0", .unit = "Hz"}},
                  {"$I40", "0,A", "1,b", "2,B ", "3,B", "$I10", "0,L", "1,H"});
  auto& frame = screen.Get<Frame>("Frame", 5);
  // "B" comes first so that the frame is showing when "b" is chosen: the second step then has to
  // hide it again, not merely leave it hidden.
  for (const auto& [text, shown] : std::vector<std::pair<std::string, bool>>{{"B", true}, {"b", false}, {"A", false}}) {
    UserChooseEntry(screen, 0, text);
    EXPECT_EQ(screen.Image.Value(1, 40), text);
    EXPECT_EQ(frame.Visible(), shown) << "[" << text << "]";
  }

  LaterCompactFixture::BuildWith(screen, {{12, "12.5kHz"}});
  screen.DataModified = false;
  // Entry 1 is Hz, so the number 12.5 is stored again with a blank and the new unit. The image
  // follows a choice made in code as well, but only the user's own choice below marks the data as
  // modified.
  screen.Get<ComboBox>("cbo_unit", 0).SetListIndex(1);
  EXPECT_EQ(screen.Image.Value(1, 12), "12.5 Hz");
  EXPECT_FALSE(screen.DataModified) << "a choice made in code";
  test_support::UserChooseText(screen.Get<ComboBox>("cbo_unit", 0), "mHz");
  EXPECT_EQ(screen.Image.Value(1, 12), "12.5mHz");
  EXPECT_TRUE(screen.DataModified);
}

TEST(LaterCompactEditsTest, TheUsersLinearizationClickStoresItsCodeAndSetsTheTableTab) {
  struct Case {
    ScreenId id;
    ItemLine row;
    std::vector<std::string> section;
    int item;
    std::string off, on;
  };
  // The second generation stores the row's number, "0" or "1", while the third stores its text,
  // "OFF" or "ON".
  const Case cases[] = {
      {ScreenId::g2QyConfig_V2, {.item = "61", .frame = "3"}, {"$I61", "0,OFF,x,y", "1,ON,x,y"}, 61, "0", "1"},
      {ScreenId::g2QyConfig_V3, {.item = "42", .frame = "3"}, {"$I42", "0,OFF", "1,ON"}, 42, "OFF", "ON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IdentityOf(c.id).name);
    LaterCompactFixture f(c.id);
    ConfigScreen& screen = f.ShowModel({c.row}, c.section);
    // Showing the model must not count as an edit; otherwise the check after the click would prove
    // nothing.
    EXPECT_FALSE(screen.DataModified);
    // ON is clicked before OFF, so the second click has an enabled tab to disable and a stored ON
    // to replace.
    UserClickOption(screen, "Opt_Lnr", 1);
    EXPECT_EQ(screen.Image.Value(1, c.item), c.on);
    EXPECT_TRUE(screen.Tabs().TabEnabled(3));
    EXPECT_TRUE(screen.DataModified);
    UserClickOption(screen, "Opt_Lnr", 0);
    EXPECT_EQ(screen.Image.Value(1, c.item), c.off);
    EXPECT_FALSE(screen.Tabs().TabEnabled(3));
  }
}

// The third generation's supply voltage and filter switches keep the user's choice in their items;
// the supply voltage's choice stays across a model change.
TEST(LaterCompactEditsTest, TheThirdGenerationsSwitchesStoreTheUsersChoice) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V3);
  ConfigScreen& screen = f.ShowModel({{.item = "10", .frame = "5"}, {.item = "36", .frame = "1"}},
                                     {"$I10", "0,L", "1,H", "$I36", "0,0", "1,1"});
  // The button captions are the screen's own wording: the sections hold "H" and "1" for these
  // choices, while the buttons read ">= 6V" and "ON".
  EXPECT_EQ(screen.Get<OptionButton>("Opt_DecrPress", 1).Caption(), ">= 6V");
  EXPECT_EQ(screen.Get<OptionButton>("Opt_FilterLSW", 1).Caption(), "ON");
  // "B" in item 40 is the value under which the third generation shows the frame of item 10, where
  // the supply voltage is chosen.
  LaterCompactFixture::BuildWith(screen, {{40, "B"}});
  UserClickOption(screen, "Opt_DecrPress", 1);
  EXPECT_EQ(screen.Image.Value(1, 10), "H");
  UserClickOption(screen, "Opt_FilterLSW", 1);
  EXPECT_EQ(screen.Image.Value(1, 36), "1");
  EXPECT_TRUE(screen.DataModified);

  screen.DataModified = false;
  // Selecting the model again resets the filter switch to its unchosen state but leaves the supply
  // voltage button as the user set it.
  screen.lst_TypeSelect_Click();
  EXPECT_TRUE(screen.Get<OptionButton>("Opt_DecrPress", 1).Value());
  EXPECT_FALSE(screen.Get<OptionButton>("Opt_FilterLSW", 1).Value());
}

// The fifth generation's input types: list 3 "$I07" decides lists 2 and 5, items 08 and 09 and the
// threshold's controls.
std::vector<ItemLine> FifthInputRows() {
  return {{.item = "07", .combo = "3", .key = "$I07"},   {.item = "11", .combo = "2", .key = "$I11"},
          {.item = "08", .combo = "5", .key = "$I08"},
          {.item = "09", .text_box = "10", .condition = "Y", .send_slot = "3"},
          {.item = "13", .text_box = "5", .unit_label = "5"}, {.item = "14", .text_box = "6", .unit_label = "6"}};
}
// Eight ranges and seven sensitivities are the full lists against which narrowing is counted. The
// codes " s0 " and " s4 " carry blanks, so the expected "s0" and "s4" also show that codes are
// trimmed before they are stored.
std::vector<std::string> FifthInputSections() {
  return {"$I07", "0,P,Pulse,Pulse", "1,V,Voltage,Voltage", "2,C,Contact,Contact", "3,O,Open,Open",
          "4,R,RS-422,RS-422", "$I11", "0,r0,R0", "1,r1,R1", "2,r2,R2", "3,r3,R3", "4,r4,R4", "5,r5,R5",
          "6,r6,R6", "7,r7,R7", "$I08", "0, s0 ,S0", "1,s1,S1", "2,s2,S2", "3,s3,S3", "4, s4 ,S4",
          "5,s5,S5", "6,s6,S6"};
}

// Serves both as the expected row of the table and as the reading taken from the screen, so the
// two can be compared field by field.
struct FifthControls {
  std::size_t ranges, sensitivities;
  std::string sensitivity_text;
  bool in_use;
  std::string item08, item09;
};

// The enabled state is read from the sensitivity list alone; the test compares the other threshold
// controls with the same expectation separately.
FifthControls ControlsOf(const ConfigScreen& screen) {
  return {ListEntries(screen.Get<ComboBox>("Combo", 2)).size(),
          ListEntries(screen.Get<ComboBox>("Combo", 5)).size(),
          screen.Get<ComboBox>("Combo", 5).Text(),
          screen.Get<ComboBox>("Combo", 5).Enabled(),
          screen.Image.Value(1, 8),
          screen.Image.Value(1, 9)};
}

TEST(LaterCompactEditsTest, TheFifthGenerationsInputTypeRulesDecideListsItemsAndControls) {
  struct Case {
    std::string type;
    std::string sensitivity_shown;
    FifthControls expected;
  };
  // Pulse, Voltage and Open cut the sensitivities to S4 and store "s4"; Voltage also cuts the
  // ranges from 8 to 4. Contact and an unknown type offer the full lists and empty item 08. RS-422
  // keeps the full lists too, but stores "s0" and "0" and takes the threshold controls out of use.
  const Case cases[] = {
      {"Pulse", "S2", {8, 1, "S4", true, "s4", "7"}},
      {"Voltage", "S2", {4, 1, "S4", true, "s4", "7"}},
      {"Contact", "S2", {8, 7, "", true, "", "7"}},
      {"Open", "", {8, 1, "S4", true, "s4", "7"}},
      {"RS-422", "S2", {8, 7, "", false, "s0", "0"}},
      {"Other", "", {8, 7, "", true, "", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " [" + c.sensitivity_shown + "]");
    LaterCompactFixture f(ScreenId::g2QyConfig_V5);
    auto& screen = static_cast<g2QyConfig_V5&>(f.ShowModel(FifthInputRows(), FifthInputSections()));
    // Type "C" narrows nothing, so both lists are full before the rule runs and a shorter list
    // afterwards is the rule's work.
    LaterCompactFixture::BuildWith(screen, {{8, "s2"}, {9, "7"}, {7, "C"}});
    // The type is set as text and not picked as an entry, because "Other" stands in no row and
    // could not be chosen.
    screen.Get<ComboBox>("Combo", 3).SetText(c.type);
    screen.Get<ComboBox>("Combo", 5).SetText(c.sensitivity_shown);
    screen.check_input_type();
    const FifthControls shown = ControlsOf(screen);
    EXPECT_EQ(shown.ranges, c.expected.ranges);
    EXPECT_EQ(shown.sensitivities, c.expected.sensitivities);
    EXPECT_EQ(shown.sensitivity_text, c.expected.sensitivity_text);
    EXPECT_EQ(shown.in_use, c.expected.in_use);
    EXPECT_EQ(shown.item08, c.expected.item08);
    EXPECT_EQ(shown.item09, c.expected.item09);
    const std::uint32_t back = c.expected.in_use ? ItemColors::kNormalBack : ItemColors::kReadOnlyBack;
    EXPECT_EQ(screen.Get<ComboBox>("Combo", 5).BackColor(), back);
    EXPECT_EQ(screen.Get<TextBox>("Text", 10).BackColor(), back);
    EXPECT_EQ(screen.Get<TextBox>("Text", 10).Enabled(), c.expected.in_use);
    EXPECT_EQ(screen.Get<Frame>("Frame", 1).Enabled(), c.expected.in_use);
    EXPECT_EQ(screen.Get<CommandButton>("cmdThresholdStart").Enabled(), c.expected.in_use);
  }
}

TEST(LaterCompactEditsTest, ChoosingTheFifthTypeAndLeavingItAgain) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V5);
  ConfigScreen& screen = f.ShowModel(FifthInputRows(), FifthInputSections());
  // Each item the fifth type empties or overwrites gets a value first, so an empty result cannot
  // come from an item that was never filled.
  LaterCompactFixture::BuildWith(screen, {{7, "C"}, {8, "s2"}, {9, "7"}, {11, "r2"}, {13, "1"}, {14, "2"}, {15, "3"}});
  UserChooseEntry(screen, 3, "RS-422");
  EXPECT_EQ(screen.Image.Value(1, 7), "R");
  for (int item : {11, 13, 14, 15}) EXPECT_EQ(screen.Image.Value(1, item), "") << item;
  EXPECT_EQ(UnitCaption(screen, 5), "");
  EXPECT_EQ(screen.Image.Value(1, 8), "s0");
  EXPECT_EQ(screen.Image.Value(1, 9), "0");
  EXPECT_FALSE(screen.Get<TextBox>("Text", 10).Enabled());
  // The box the user cannot reach is no blank field.
  UserTypeInto(screen, 5, "1");
  UserTypeInto(screen, 6, "2");
  EXPECT_FALSE(CheckBlankTexts(screen, 17));
  EXPECT_TRUE(f.headless.messages.Log().empty());
  // Although its box is disabled, item 09 still takes its place in the send list, with the "0" the
  // type has set.
  EXPECT_EQ(BuildSendList(screen).Cell(3, SendColumn::kValueToSend), "0");

  // Leaving the type gives the controls back but not the earlier value: item 08 held "s2" before
  // and is now empty.
  UserChooseEntry(screen, 3, "Contact");
  EXPECT_TRUE(screen.Get<TextBox>("Text", 10).Enabled());
  EXPECT_TRUE(screen.Get<ComboBox>("Combo", 5).Enabled());
  EXPECT_TRUE(screen.Get<Frame>("Frame", 1).Enabled());
  EXPECT_TRUE(screen.Get<CommandButton>("cmdThresholdStart").Enabled());
  EXPECT_EQ(screen.Image.Value(1, 8), "");
}

// UPLOAD ends with the fifth type's settings when the device reports that type.
TEST(LaterCompactEditsTest, AnUploadOfTheFifthTypeEndsWithItsSettings) {
  std::vector<ItemLine> rows = {{.group = "00", .item = "99", .upload = "Y", .shown = "N", .device_name = "ROM"}};
  // Each row is taken by value, so the upload columns added here do not touch the rows the other
  // tests use.
  for (ItemLine row : FifthInputRows()) {
    row.upload = "Y";
    row.device_name = "Item " + row.item;
    rows.push_back(row);
  }
  // "C" is the counter-case: the same device values s3 and 5 must arrive unchanged when the type
  // sets no values of its own.
  for (const auto& [type, fifth] : std::vector<std::pair<std::string, bool>>{{"R", true}, {"C", false}}) {
    SCOPED_TRACE(type);
    test_support::UploadFixture f;
    ConfigScreen& screen =
        f.StartOnModel(ScreenId::g2QyConfig_V5, test_support::DefinitionFile(rows, FifthInputSections()));
    f.device->store().SetValue("01", "07", type);
    f.device->store().SetValue("01", "08", "s3");
    f.device->store().SetValue("01", "09", "5");
    f.Upload(screen);
    // Stops the case if UPLOAD did not finish, since the values below would then say nothing about
    // its last step.
    ASSERT_EQ(f.headless.messages.Log().back(), test_support::BoxOf(MsgUploadComplete));
    EXPECT_EQ(screen.Image.Value(1, 8), fifth ? "s0" : "s3");
    EXPECT_EQ(screen.Image.Value(1, 9), fifth ? "0" : "5");
    EXPECT_EQ(screen.Get<ComboBox>("Combo", 5).Enabled(), !fifth);
    EXPECT_EQ(screen.Get<Frame>("Frame", 1).Enabled(), !fifth);
    EXPECT_EQ(screen.Get<CommandButton>("cmdThresholdStart").Enabled(), !fifth);
  }
}

TEST(LaterCompactEditsTest, TheCutOutIsSetOrDisabled) {
  LaterCompactFixture f(ScreenId::g2QyConfig_V2);
  ConfigScreen& screen = f.ShowModel({{.item = "11", .text_box = "2"}});
  auto& box = screen.Get<TextBox>("Text", 2);
  screen.ShowDetailInfo(true);

  // Disabling first gives the set button something to undo: the lock, the grey background and the
  // text.
  test_support::OpenFixture::Click(screen, "cmdDisableCutOut");
  test_support::OpenFixture::Click(screen, "cmdSetCutOut");
  EXPECT_FALSE(box.Locked());
  EXPECT_EQ(box.BackColor(), ItemColors::kNormalBack);
  EXPECT_EQ(box.ForeColor(), ItemColors::kNormalFore);
  EXPECT_EQ(box.Text(), "0");
  EXPECT_EQ(screen.Image.Value(1, 11), "0");

  screen.DataModified = false;
  test_support::OpenFixture::Click(screen, "cmdDisableCutOut");
  EXPECT_TRUE(box.Locked());
  EXPECT_EQ(box.BackColor(), ItemColors::kReadOnlyBack);
  // Box and image differ on purpose here: the user reads a word, while the item stores -10.
  EXPECT_EQ(box.Text(), "Disable");
  EXPECT_EQ(screen.Image.Value(1, 11), "-10");
  EXPECT_TRUE(screen.DataModified);
}

}  // namespace later_compact_edits_test
}  // namespace virdal
