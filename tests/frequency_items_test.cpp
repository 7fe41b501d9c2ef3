/*
 * Checks how a frequency model's item rows move between the value image and the controls. In one
 * direction a test puts a stored text into the image, builds the controls and reads what they
 * show; in the other it types, chooses a unit or clicks an option and reads what the image then
 * holds. A quantity is stored as one text, such as 1.5kHz, but shown as a number in a box with the
 * unit beside it, so most cases turn on where that text is split or joined. The image has to be
 * filled before the build, which shows what it finds there.
 */
#include "items/frequency_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_colors.h"
#include "items/item_screen.h"
#include "support/frequency_lines.h"
#include "support/item_fixture.h"

namespace virdal {
namespace frequency_items_test {

using test_support::AlarmLine;
using test_support::AlarmSection;
using test_support::FrequencyDefinition;
using test_support::FrequencyItemLine;
using test_support::ItemFixture;
using test_support::ItemLine;
using test_support::StartOnFrequencyModel;
using test_support::UserChooseUnit;
using test_support::UserTypeInto;

// The box in which the row from FrequencyItemLine shows item 08; its unit list is number 0.
constexpr int kValueBox = 3;

// Item 08 of the fixture's lines built from the stored value, as after an UPLOAD or an OPEN.
void BuildWithItem8(ConfigScreen& screen, const std::string& value) {
  screen.Image.SetValue(1, 8, value);
  BuildItemControls(screen);
}

ComboBox& UnitList(const ConfigScreen& screen) { return screen.Get<ComboBox>("cbo_unit", 0); }

// A stored value shows its number in the value box and its unit in the row's unit list; the unit
// label keeps the row's unit. A row without a unit shows its value whole.
TEST(FrequencyItemsTest, AStoredValueIsSplitIntoNumberAndUnit) {
  // The split depends on the row's own unit. A bare 12 takes the row's Hz. In a kHz row 2mHz is
  // not split: the box shows it whole while the list stands at kHz. With a fixed unit, 100ms shows
  // 100 and leaves the unit to the label.
  const struct {
    const char* unit_column;
    bool unit_list;
    const char* stored;
    const char* shown;
    const char* shown_unit;
  } kCases[] = {
      {"Hz", true, "1.5kHz", "1.5", "kHz"}, {"Hz", true, "250 Hz", "250", "Hz"},  {"Hz", true, "0.5mHz", "0.5", "mHz"},
      {"Hz", true, "12", "12", "Hz"},       {"kHz", true, "2mHz", "2mHz", "kHz"}, {"ms", false, "100ms", "100", ""},
      {"", false, "10kHz", "10kHz", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.unit_column) + " " + c.stored);
    ItemLine line = FrequencyItemLine();
    line.unit = c.unit_column;
    // Without a list number the row has no unit list, and the list control is expected to be
    // hidden.
    if (!c.unit_list) line.unit_list.clear();
    ItemFixture f;
    ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({line}));
    BuildWithItem8(screen, c.stored);
    EXPECT_EQ(screen.Get<TextBox>("Text", kValueBox).Text(), c.shown);
    EXPECT_EQ(UnitList(screen).Visible(), c.unit_list);
    // A row without a list has no chosen unit to compare, so its empty shown_unit is not looked
    // at.
    if (c.unit_list) {
      EXPECT_EQ(UnitList(screen).Text(), c.shown_unit);
    }
    const Label& label = screen.Get<Label>("lbl_unit", 1);
    // An empty unit column hides the label; the caption is compared just when the label is
    // visible.
    EXPECT_EQ(label.Visible(), *c.unit_column != '\0');
    if (label.Visible()) {
      EXPECT_EQ(label.Caption(), c.unit_column);
    }
  }
}

// What an edit of a value box stores: the number joined with the unit shown beside it.
TEST(FrequencyItemsTest, AnEditStoresTheNumberWithTheRowsUnit) {
  // The unit is added to a number, not to arbitrary text: abc is stored as ABC without kHz, and an
  // emptied box stores nothing rather than a lone unit. Hz picked in a list follows a blank, as in
  // 2.5 Hz, whereas a fixed Hz is joined directly, so 12abc gives 12Hz. A row with no unit keeps
  // the whole text, 12ABC.
  const struct {
    const char* what;
    const char* unit_column;
    bool unit_list;
    const char* chosen_unit;
    const char* typed;
    const char* stored;
  } kCases[] = {
      {"kHz chosen", "Hz", true, "kHz", "2.5", "2.5kHz"},
      {"Hz chosen, written after a blank", "Hz", true, "Hz", "2.5", "2.5 Hz"},
      {"a fixed unit", "%", false, "", "2.5", "2.5%"},
      {"no unit", "", false, "", "12abc", "12ABC"},
      {"Hz without a list, the numeric head", "Hz", false, "", "12abc", "12Hz"},
      {"an emptied box", "Hz", true, "kHz", "", ""},
      {"no number: kept as typed", "Hz", true, "kHz", "abc", "ABC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ItemLine line = FrequencyItemLine();
    line.unit = c.unit_column;
    if (!c.unit_list) line.unit_list.clear();
    ItemFixture f;
    ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({line}));
    // The unit is chosen before the typing, because the edit joins the number with the unit shown
    // at that moment.
    if (*c.chosen_unit) UserChooseUnit(screen, 0, c.chosen_unit);
    // A first edit puts a 9 in the box, so that typing an empty text is a real change; the flag is
    // then cleared so that the second edit has to set it.
    UserTypeInto(screen, kValueBox, "9");
    screen.DataModified = false;
    UserTypeInto(screen, kValueBox, c.typed);
    EXPECT_EQ(screen.Image.Value(1, 8), c.stored);
    EXPECT_TRUE(screen.DataModified);
  }
}

TEST(FrequencyItemsTest, TypedLettersBecomeCapitals) {
  ItemFixture f;
  // One row has a unit and a unit list, the other is a plain text row in box 1; capitals are
  // expected in both.
  ConfigScreen& screen =
      StartOnFrequencyModel(f, FrequencyDefinition({FrequencyItemLine(), {.item = "02", .text_box = "1"}}));
  UserTypeInto(screen, kValueBox, "1k");
  UserTypeInto(screen, 1, "tag-a1");
  // The box keeps the typed K as a letter; it is not taken as a choice of kHz.
  EXPECT_EQ(screen.Get<TextBox>("Text", kValueBox).Text(), "1K");
  EXPECT_EQ(screen.Get<TextBox>("Text", 1).Text(), "TAG-A1");
  EXPECT_EQ(screen.Image.Value(1, 2), "TAG-A1");
}

// A unit chosen in the list is joined to the box's text as it stands; the number is not converted.
TEST(FrequencyItemsTest, AUnitChoiceRewritesTheStoredUnitOnly) {
  // Going from 1.5kHz to mHz leaves 1.5 in the box, so the stored quantity itself changes. An
  // empty value stays empty, since a unit without a number is not stored.
  const struct {
    const char* stored;
    const char* chosen;
    const char* after;
    const char* shown;
  } kCases[] = {
      {"1.5kHz", "mHz", "1.5mHz", "1.5"},
      {"1.5kHz", "Hz", "1.5 Hz", "1.5"},
      {"250 Hz", "kHz", "250kHz", "250"},
      {"", "kHz", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.stored) + " to " + c.chosen);
    ItemFixture f;
    ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({FrequencyItemLine()}));
    // The build has to come before the choice, which joins the new unit to the text already in the
    // box.
    BuildWithItem8(screen, c.stored);
    UserChooseUnit(screen, 0, c.chosen);
    EXPECT_EQ(screen.Image.Value(1, 8), c.after);
    EXPECT_EQ(screen.Get<TextBox>("Text", kValueBox).Text(), c.shown);
  }
}

// A list box offers its section's entries only in the mode "N"; "Y" locks it grey.
TEST(FrequencyItemsTest, AListBoxFollowsItsReadOnlyMode) {
  // The empty mode is a case of its own: the list gets no entries, as with "Y", but it stays
  // unlocked and in the normal colour.
  const struct {
    const char* mode;
    std::vector<std::string> entries;
    bool locked;
  } kCases[] = {
      {"N", {"0:A", "", "2:C", "", "", "", "", ""}, false},
      {"", {}, false},
      {"Y", {}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("mode \"") + c.mode + '"');
    ItemFixture f;
    // In the section lines, the number before the first comma is the row and the rest is its text.
    // Row 1 is given empty and rows 3 to 7 are not given, yet the list still has eight rows, so
    // 2:C stays at index 2.
    ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({{.item = "23",
                                                                          .number_label = "14",
                                                                          .title_label = "13",
                                                                          .combo = "0",
                                                                          .key = "$I23",
                                                                          .read_only = c.mode}},
                                                                        {"$I23", "0,0:A", "1,", "2,2:C"}));
    auto& list = screen.Get<ComboBox>("Combo", 0);
    // Starts in the invalid colour, so that the last check shows the build putting the normal one
    // back.
    list.SetForeColor(ItemColors::kInvalidFore);
    screen.Image.SetValue(1, 23, "2:C");
    BuildItemControls(screen);
    std::vector<std::string> entries;
    // Blank rows are collected too, because their positions are part of what is compared.
    for (int row = 0; row < list.ListCount(); ++row) entries.push_back(list.List(row));
    EXPECT_EQ(entries, c.entries);
    EXPECT_TRUE(list.Visible());
    // The stored text shows even in the modes that leave the list without entries, so it does not
    // depend on finding a matching row.
    EXPECT_EQ(list.Text(), "2:C");
    EXPECT_EQ(list.Locked(), c.locked);
    EXPECT_EQ(list.BackColor(), c.locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
    EXPECT_EQ(list.ForeColor(), ItemColors::kNormalFore);
  }
}

// The alarm group reads "lower limit" and "upper limit" whatever the file says; a read-only row
// keeps only the chosen button enabled, none when the stored value is no button's.
TEST(FrequencyItemsTest, TheAlarmGroupShowsTheStoredModeWithFixedCaptions) {
  // Both arrays are indexed by button: 0 stands for LOW and 1 for HIGH. With "Y" and HIGH, button
  // 1 is chosen and is the one left enabled; with "Y" and an empty value, neither is chosen and
  // both are disabled.
  const struct {
    const char* read_only;
    const char* stored;
    bool chosen[2];
    bool enabled[2];
  } kCases[] = {
      {"N", "HIGH", {false, true}, {true, true}},
      {"Y", "HIGH", {false, true}, {false, true}},
      {"Y", "LOW", {true, false}, {true, false}},
      {"Y", "", {false, false}, {false, false}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.read_only) + " " + c.stored);
    ItemFixture f;
    ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({AlarmLine(c.read_only, "1")}, AlarmSection()));
    screen.Image.SetValue(1, 26, c.stored);
    BuildItemControls(screen);
    EXPECT_TRUE(screen.Get<Frame>("Frame", 1).Visible());
    EXPECT_EQ(screen.Get<Frame>("Frame", 1).Caption(), "警報動作");
    for (int button = 0; button < 2; ++button) {
      const auto& option = screen.Get<OptionButton>("optAlarm", button);
      EXPECT_EQ(option.Caption(), button == 0 ? "下限" : "上限");
      EXPECT_EQ(option.Value(), c.chosen[button]) << "button " << button;
      EXPECT_EQ(option.Enabled(), c.enabled[button]) << "button " << button;
    }
    // Building shows the mode without rewriting it: an empty value stays empty and is not replaced
    // by LOW.
    EXPECT_EQ(screen.Image.Value(1, 26), c.stored);
  }
}

TEST(FrequencyItemsTest, AnAlarmChoiceStoresItsValueText) {
  ItemFixture f;
  ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({AlarmLine()}, AlarmSection()));
  // Button 1 is clicked first and button 0 second, so each click changes the choice. The image
  // receives HIGH or LOW, not the captions on the buttons.
  test_support::UserClickOption(screen, "optAlarm", 1);
  EXPECT_EQ(screen.Image.Value(1, 26), "HIGH");
  test_support::UserClickOption(screen, "optAlarm", 0);
  EXPECT_EQ(screen.Image.Value(1, 26), "LOW");
}

// A read-only alarm row leaves its buttons disabled; the next model starts with them enabled.
TEST(FrequencyItemsTest, TheNextModelEnablesTheAlarmButtonsAgain) {
  ItemFixture f;
  f.AddFirstSeriesModel("QEKF.def", ScreenId::QyConfig_V2);
  // The second model's definition must be written before ChooseModel below loads it. It is the
  // same alarm row without the read-only mark.
  f.WriteDefinition("QEKF.def", FrequencyDefinition({AlarmLine()}, AlarmSection()));
  ConfigScreen& screen = StartOnFrequencyModel(f, FrequencyDefinition({AlarmLine("Y", "1")}, AlarmSection()));
  // Confirms that the first model did disable a button; otherwise the loop below would pass
  // without anything being enabled again.
  EXPECT_FALSE(screen.Get<OptionButton>("optAlarm", 0).Enabled());
  // The screen object stays the same across the change of model, so a disabled state left on its
  // buttons would carry over unless the new model resets it.
  f.ChooseModel(screen, "QEKF.def");
  for (int button = 0; button < 2; ++button)
    EXPECT_TRUE(screen.Get<OptionButton>("optAlarm", button).Enabled()) << "button " << button;
}

}  // namespace frequency_items_test
}  // namespace virdal
