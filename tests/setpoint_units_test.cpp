/*
 * Checks how alarm setpoints and hysteresis widths change between percent of the input range and
 * engineering units. The first test calls the conversion directly over a table of ranges; the
 * other two click the unit buttons as a user would. Items 14 and 15 hold the low and high end of
 * the range, items 26 and 27 the setpoint and width of alarm 1, items 29 and 30 those of alarm 2,
 * and items 38 and 39 the stored unit of each alarm.
 */
#include "items/setpoint_units.h"

#include <gtest/gtest.h>

#include <string>

#include "files/definition_lookups.h"
#include "support/universal_input_fixture.h"

namespace virdal {
namespace setpoint_units_test {

using test_support::ItemBox;
using test_support::ItemUnitLabel;
using test_support::UniversalInputFixture;
using test_support::UserClickOption;
using test_support::UserTypeInto;

// Both values serve as the from and to arguments of the conversion and as button indexes within
// the optSetpointUnit groups, so they have to follow the order of the buttons.
constexpr int kPercent = 0;
constexpr int kEngineering = 1;

// The conversion takes a row of the definition, not an item number; the items used here are looked
// up in group 01.
int RowOf(const ConfigScreen& screen, const std::string& item) {
  return FindItemRow(screen.Definition.Data, "01", item);
}

// Setpoints move with the scale's low end, hysteresis widths only with its span; a zero span
// converts nothing.
TEST(SetpointUnitsTest, ConvertSetpointUnitScalesByTheInputRange) {
  // With the range -50 to 150 the span is 200: setpoint item 29 at 25 % gives -50 + 0.25 * 200 =
  // 0.00, while width item 30 at 50 gives 50 / 200 * 100 = 25.00 % without the low end. Text that
  // is no number counts as 0, a tiny negative result prints without a minus sign, and a zero span
  // leaves the text 50 without added decimals.
  const struct {
    const char* low;
    const char* high;
    const char* item;
    const char* value;
    int from;
    int to;
    const char* converted;
  } kCases[] = {
      {"0", "200", "26", "50", kPercent, kEngineering, "100.00"},
      {"0", "200", "27", "10", kPercent, kEngineering, "20.00"},
      {"-50", "150", "29", "25", kPercent, kEngineering, "0.00"},
      {"-50", "150", "29", "150", kEngineering, kPercent, "100.00"},
      {"-50", "150", "30", "50", kEngineering, kPercent, "25.00"},
      {"0", "300", "26", "-0.001", kEngineering, kPercent, "0.00"},
      {"0", "200", "26", "abc", kPercent, kEngineering, "0.00"},
      {"100", "100", "26", "50", kPercent, kEngineering, "50"},
  };
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("range ") + c.low + ".." + c.high + ", item " + c.item + " " + c.value);
    // One screen serves all the cases, so range and value are set anew before each conversion.
    UniversalInputFixture::BuildWith(screen, {{14, c.low}, {15, c.high}, {std::stoi(c.item), c.value}});
    ConvertSetpointUnit(screen, RowOf(screen, c.item), c.from, c.to);
    EXPECT_EQ(ItemBox(screen, c.item).Text(), c.converted);
    EXPECT_EQ(screen.Image.Value(1, std::stoi(c.item)), c.converted);
  }
}

// The build shows the stored unit with the stored values; the user's click on the other button
// converts the alarm's setpoint and hysteresis, shows them with their unit and stores the unit.
TEST(SetpointUnitsTest, OnlyTheUsersChoiceConvertsTheAlarmsValues) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  UniversalInputFixture::BuildWith(screen, {{10, "mV-1: 0-5V"},
                                            {14, "0"},
                                            {15, "200"},
                                            {26, "50"},
                                            {27, "10"},
                                            {29, "40"},
                                            {38, "AL1SET %"},
                                            {39, "AL2SET %"}});
  // Item 38 alone changes here and item 26 still reads 50: a build takes the values as already
  // being in the stored unit.
  UniversalInputFixture::BuildWith(screen, {{38, "AL1SET REAL"}});
  EXPECT_TRUE(screen.Get<OptionButton>("optSetpointUnit_1", kEngineering).Value());
  EXPECT_EQ(ItemBox(screen, "26").Text(), "50");
  EXPECT_EQ(ItemUnitLabel(screen, "26").Caption(), "V");

  // Back to percent, so that the click below is a real change of unit.
  UniversalInputFixture::BuildWith(screen, {{38, "AL1SET %"}});
  EXPECT_EQ(ItemUnitLabel(screen, "26").Caption(), "%");
  // Cleared so that the check after the click shows the click itself marking the data as changed.
  screen.DataModified = false;
  UserClickOption(screen, "optSetpointUnit_1", kEngineering);
  EXPECT_EQ(screen.Image.Value(1, 38), "AL1SET REAL");
  EXPECT_EQ(ItemBox(screen, "26").Text(), "100.00");
  EXPECT_EQ(ItemBox(screen, "27").Text(), "20.00");
  EXPECT_EQ(screen.Image.Value(1, 26), "100.00");
  EXPECT_EQ(ItemUnitLabel(screen, "26").Caption(), "V");
  EXPECT_EQ(ItemUnitLabel(screen, "27").Caption(), "V");
  EXPECT_EQ(ItemBox(screen, "29").Text(), "40") << "alarm 2 keeps its unit";
  EXPECT_EQ(ItemUnitLabel(screen, "29").Caption(), "%");
  EXPECT_TRUE(screen.DataModified);

  // A second click on the chosen button leaves the values as they are.
  UserClickOption(screen, "optSetpointUnit_1", kEngineering);
  // A repeated conversion would take 100 and 20 as percentages and give 200.00 and 40.00.
  EXPECT_EQ(ItemBox(screen, "26").Text(), "100.00");
  EXPECT_EQ(ItemBox(screen, "27").Text(), "20.00");

  // The way back divides by the span, 100 / 200 * 100, and keeps the two decimals that the built
  // value 50 did not have.
  UserClickOption(screen, "optSetpointUnit_1", kPercent);
  EXPECT_EQ(screen.Image.Value(1, 38), "AL1SET %");
  EXPECT_EQ(ItemBox(screen, "26").Text(), "50.00");
  EXPECT_EQ(ItemBox(screen, "27").Text(), "10.00");
  EXPECT_EQ(ItemUnitLabel(screen, "26").Caption(), "%");
}

// After the load's NEW the setpoint units hold their defaults: the user's first choice is stored and
// converts the values typed since.
TEST(SetpointUnitsTest, TheFirstChoiceOnAFreshScreenIsStoredAndConverts) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  EXPECT_EQ(screen.Image.Value(1, 39), "AL2SET %");
  UserTypeInto(screen, ItemBox(screen, "14").Index(), "0");
  UserTypeInto(screen, ItemBox(screen, "15").Index(), "200");
  UserTypeInto(screen, ItemBox(screen, "29").Index(), "50");
  UserTypeInto(screen, ItemBox(screen, "30").Index(), "5");
  // 50 % of the span 200 gives 100.00 and the width of 5 % gives 10.00.
  UserClickOption(screen, "optSetpointUnit_2", kEngineering);
  EXPECT_EQ(screen.Image.Value(1, 39), "AL2SET REAL");
  EXPECT_EQ(ItemBox(screen, "29").Text(), "100.00");
  EXPECT_EQ(ItemBox(screen, "30").Text(), "10.00");
}

}  // namespace setpoint_units_test
}  // namespace virdal
