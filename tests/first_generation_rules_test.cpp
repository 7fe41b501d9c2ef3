/*
 * Plays a user choosing list entries on an item screen and checks what the choice does to other
 * items. Each test starts a model on its own fixture, brings the boxes into a state that the rule
 * has to change, makes the choice, and then compares two places: the controls, for text, lock and
 * colour, and the value image, which holds the text stored for an item. The two can differ, since
 * an unused item may show an empty box while the image holds a marker word.
 */
#include "items/first_generation_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_colors.h"
#include "support/first_generation_lines.h"

namespace virdal {
namespace first_generation_rules_test {

using test_support::ChosenUnitLine;
using test_support::ItemFixture;
using test_support::kScaleHighBox;
using test_support::kScaleLowBox;
using test_support::kFilteredBoxes;
using test_support::OpenFixture;
using test_support::TemperatureModel;
using test_support::UnitCaption;
using test_support::UserChooseEntry;
using test_support::UserTypeInto;

constexpr int kLinearizerTab = 3;

// A value box's text, and whether it is locked in the locked colour or editable in the normal ones.
void ExpectBox(const ConfigScreen& screen, int text_box, const std::string& text, bool locked) {
  const TextBox& box = screen.Get<TextBox>("Text", text_box);
  // The checks here are EXPECT, so a wrong box does not end the caller's loop, and the box number
  // in the message tells which pass failed.
  EXPECT_EQ(box.Text(), text) << "box " << text_box;
  EXPECT_EQ(box.Locked(), locked) << "box " << text_box;
  EXPECT_EQ(box.BackColor(), locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack) << "box " << text_box;
}

TEST(FirstGenerationRulesTest, TheFilterSwitchesTheItemsOfTheFilterTab) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnInstalledModel("QHW.def");
  // The boxes are filled first; had they been empty already, the check for empty boxes below would
  // pass without the rule doing anything.
  for (int box : kFilteredBoxes) UserTypeInto(screen, box, "7");
  // Cleared after the typing, so that a true flag further down can come from the filter choice
  // alone.
  screen.DataModified = false;

  UserChooseEntry(screen, 2, "0:NO FILTER");
  // The position in the box list also gives the item: position 0 is item 24 and position 6 is item
  // 30, so the order of kFilteredBoxes matters here.
  for (int at = 0; at < 7; ++at) {
    ExpectBox(screen, kFilteredBoxes[at], "", true);
    // Items switched off by the filter are stored empty, not with the word NEEDLESS that the
    // linearizer and computing models store.
    EXPECT_EQ(screen.Image.Value(1, 24 + at), "") << "item " << 24 + at;
  }
  EXPECT_EQ(screen.Image.Value(1, 23), "0:NO FILTER");
  EXPECT_TRUE(screen.DataModified);

  screen.DataModified = false;
  UserChooseEntry(screen, 2, "1:DIGITAL FILTER");
  // Switching the filter on again unlocks the boxes but does not bring back the 7 typed before.
  for (int box : kFilteredBoxes) ExpectBox(screen, box, "", false);
  EXPECT_TRUE(screen.DataModified);
}

// A new input type on a temperature model: the unit goes back to deg C, converting every
// temperature shown, then the scale takes the type's limits (trimmed).
TEST(FirstGenerationRulesTest, ATemperatureTypeChosenUnderDegFSetsDegCAndTheTypesLimits) {
  // The first case uses the installed definition; the second builds one with an extra temperature
  // row. A null further_row_after means there is no such row to check.
  const struct {
    const char* what;
    bool installed;
    // Item 16, in box 7 with unit label 2, marked as a temperature: its value after the choice.
    const char* further_row_after;
  } kCases[] = {{"QK.def as installed", true, nullptr},
                {"with a further temperature row and blanks around the limits", false, "100"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ItemFixture f;
    ConfigScreen& screen = c.installed ? f.StartOnInstalledModel("QK.def")
                                       : f.StartOnModel("QK.def", TemperatureModel({ChosenUnitLine("16", "7", "2")}));
    // The values are in deg F: 32 is 0 deg C, 3200 is 1760 deg C, and 212 is (212 - 32) * 5 / 9 =
    // 100 deg C.
    ItemFixture::BuildWith(screen, {{10, "Tc-1:  (PR)"}, {21, "deg F"}, {14, "32"}, {15, "3200"}, {16, "212"}});
    auto& low = screen.Get<TextBox>("Text", kScaleLowBox);
    // The invalid colour and the disabled frame are set by hand, so that the checks below show the
    // choice resetting both.
    low.SetForeColor(ItemColors::kInvalidFore);
    screen.Get<Frame>("Frame", 1).SetEnabled(false);
    screen.DataModified = false;

    UserChooseEntry(screen, 0, "Tc-2: K(CA)");
    EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", 0).Value());
    EXPECT_EQ(UnitCaption(screen, 0), "deg C");
    EXPECT_EQ(UnitCaption(screen, 1), "deg C");
    // Conversion alone would leave 0 and 1760 in the scale; -200 and 1372 show that the type's
    // limits are written over the converted values.
    ExpectBox(screen, kScaleLowBox, "-200", false);
    ExpectBox(screen, kScaleHighBox, "1372", false);
    EXPECT_EQ(low.ForeColor(), ItemColors::kNormalFore);
    EXPECT_TRUE(screen.Get<Frame>("Frame", 1).Enabled());
    const std::vector<std::string> image = {screen.Image.Value(1, 10), screen.Image.Value(1, 14),
                                            screen.Image.Value(1, 15), screen.Image.Value(1, 21)};
    EXPECT_EQ(image, (std::vector<std::string>{"Tc-2: K(CA)", "-200", "1372", "deg C"}));
    EXPECT_TRUE(screen.DataModified);
    if (!c.further_row_after) continue;
    EXPECT_EQ(UnitCaption(screen, 2), "deg C");
    // This row is converted like the scale but does not take the type's limits, so it keeps the
    // 100 that 212 deg F comes to.
    ExpectBox(screen, 7, c.further_row_after, false);
    EXPECT_EQ(screen.Image.Value(1, 16), c.further_row_after);
  }
}

TEST(FirstGenerationRulesTest, OnQlbTheLinearizerFunctionLeavesScaleAndUnitUnusedAndUsesTheTable) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnInstalledModel("QLB.def");
  // The tab has to start disabled, or finding it enabled after the choice would prove nothing.
  ASSERT_FALSE(screen.Tabs().TabEnabled(kLinearizerTab));

  UserChooseEntry(screen, 0, "FX: Linearizer");
  ExpectBox(screen, kScaleLowBox, "", true);
  ExpectBox(screen, kScaleHighBox, "", true);
  // The boxes are empty while the image says NEEDLESS, so an unused item can be told from one
  // whose value is still to be entered.
  for (int item : {14, 15, 21}) EXPECT_EQ(screen.Image.Value(1, item), "NEEDLESS") << "item " << item;
  EXPECT_FALSE(screen.Get<Frame>("Frame", 1).Enabled());
  EXPECT_TRUE(screen.Tabs().TabEnabled(kLinearizerTab));
  EXPECT_TRUE(screen.DataModified);

  // Going back to a sensor type undoes the choice: its limits replace NEEDLESS, the unit frame
  // opens and the tab closes.
  UserChooseEntry(screen, 0, "RB-1: Pt100");
  ExpectBox(screen, kScaleLowBox, "-200", false);
  ExpectBox(screen, kScaleHighBox, "850", false);
  EXPECT_EQ(screen.Image.Value(1, 14), "-200");
  EXPECT_EQ(screen.Image.Value(1, 15), "850");
  EXPECT_TRUE(screen.Get<Frame>("Frame", 1).Enabled());
  EXPECT_FALSE(screen.Tabs().TabEnabled(kLinearizerTab));
}

// QH and QHC: some input types leave three items unused; any other type frees them empty, in the
// boxes and in the image alike, so that the values the device needs are asked for.
TEST(FirstGenerationRulesTest, TheComputingModelsMarkOrFreeTheItemsTheTypeUses) {
  const struct {
    const char* model;
    const char* free_type;
    const char* other_free_type;
    const char* unused_type;
    std::vector<int> switched_items;
    int kept_item;
  } kCases[] = {
      {"QH.def", "3:X1*X2", "4:X1/X2", "2:X1-X2", {21, 24, 25}, 26},
      {"QHC.def", "2:X1*X2", "3:X1/X2", "1:X1+X2+X3", {21, 25, 26}, 24},
  };
  // Items 21 and 24 to 26 stand in boxes 22 and 25 to 27.
  const auto box_of = [](int item) { return item == 21 ? 22 : item + 1; };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    ItemFixture f;
    ConfigScreen& screen = f.StartOnInstalledModel(c.model);
    // A type that uses the items comes first, so that the boxes are editable when 1.5 is typed
    // into them.
    UserChooseEntry(screen, 0, c.free_type);
    for (int item : {21, 24, 25, 26}) UserTypeInto(screen, box_of(item), "1.5");

    // A change between two types that both use the items still empties the switched ones; the kept
    // item holds its 1.5 through this and the next choice.
    UserChooseEntry(screen, 0, c.other_free_type);
    for (int item : c.switched_items) {
      ExpectBox(screen, box_of(item), "", false);
      EXPECT_EQ(screen.Image.Value(1, item), "") << "item " << item;
    }
    ExpectBox(screen, box_of(c.kept_item), "1.5", false);
    EXPECT_EQ(screen.Image.Value(1, c.kept_item), "1.5");

    UserChooseEntry(screen, 0, c.unused_type);
    for (int item : c.switched_items) {
      ExpectBox(screen, box_of(item), "", true);
      EXPECT_EQ(screen.Image.Value(1, item), "NEEDLESS") << "item " << item;
    }
    EXPECT_EQ(screen.Image.Value(1, c.kept_item), "1.5");

    // On leaving the unused type, NEEDLESS has to go from the image as well, or the word would
    // stay behind as the item's value under an editable box.
    UserChooseEntry(screen, 0, c.free_type);
    for (int item : c.switched_items) {
      ExpectBox(screen, box_of(item), "", false);
      EXPECT_EQ(screen.Image.Value(1, item), "") << "item " << item;
    }
  }
}

TEST(FirstGenerationRulesTest, TheRangeListFollowsTheInputTypeAndTheScaleTheRange) {
  ItemFixture f;
  ConfigScreen& screen = f.StartOnInstalledModel("QN.def");
  auto& ranges = screen.Get<ComboBox>("Combo", 1);

  UserChooseEntry(screen, 0, "DC-1: mV");
  EXPECT_FALSE(ranges.Locked());
  // An ASSERT, because List(4) below needs five entries.
  ASSERT_EQ(ranges.ListCount(), 5);
  EXPECT_EQ(ranges.List(0), "0-10mV");
  EXPECT_EQ(ranges.List(4), "0-1V");
  EXPECT_EQ(UnitCaption(screen, 0), "mV");

  UserChooseEntry(screen, 1, "0-20mV");
  ExpectBox(screen, kScaleLowBox, "0", false);
  ExpectBox(screen, kScaleHighBox, "20", false);
  EXPECT_EQ(screen.Image.Value(1, 11), "0-20mV");
  EXPECT_EQ(screen.Image.Value(1, 15), "20");

  // The range sets the unit too: the label goes from mV to V although the input type is unchanged,
  // and the upper limit is 1, not 1000.
  UserChooseEntry(screen, 1, "0-1V");
  ExpectBox(screen, kScaleLowBox, "0", false);
  ExpectBox(screen, kScaleHighBox, "1", false);
  EXPECT_EQ(UnitCaption(screen, 0), "V");
  EXPECT_EQ(UnitCaption(screen, 1), "V");

  // A type whose range key is the first title has no range list.
  UserChooseEntry(screen, 0, "DC-3: 0-10V");
  EXPECT_TRUE(ranges.Locked());
  EXPECT_EQ(ranges.BackColor(), ItemColors::kReadOnlyBack);
  EXPECT_EQ(ranges.ListCount(), 0);
  // Emptying the list is not enough; the range chosen before, 0-1V, must also leave the text and
  // item 11 of the image.
  EXPECT_EQ(ranges.Text(), "");
  EXPECT_EQ(screen.Image.Value(1, 11), "");
}

}  // namespace first_generation_rules_test
}  // namespace virdal
