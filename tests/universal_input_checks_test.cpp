// The CHECK rules of the universal-input screen, row by row on the installed definition, and the
// run of CHECK over its rows.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/universal_input_checks.h"
#include "support/box_colors.h"
#include "support/check_screen_fixture.h"
#include "support/universal_input_fixture.h"
#include "transfer/check_driver.h"

namespace virdal {
namespace universal_input_checks_test {

using test_support::BoxColors;
using test_support::ColorsOf;
using test_support::ItemBox;
using test_support::ItemField;
using test_support::kInvalidDataBox;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::PaintUnjudged;
using test_support::UniversalInputFixture;

using Values = std::vector<std::pair<int, std::string>>;

// Values every rule accepts: a type K thermocouple on 0 to 200 deg C, output "mV-0:" on 0 to 1000,
// alarm 1 in the input's unit, alarm 2 in percent.
const Values kValidValues = {
    {2, "TAG-01"},      {10, "Tc-2: K(CA)"}, {21, "deg C"},       {14, "0"},   {15, "200"},  {23, "OFF"},
    {24, "UPSCALE"},    {11, "mV-0:"},       {12, "0"},           {13, "1000"}, {19, "0"},   {20, "100"},
    {31, "NORMAL"},     {25, "NONE"},        {38, "AL1SET REAL"}, {84, "EXC1 ON"}, {80, "0"}, {82, "2"},
    {26, "100"},        {27, "10"},          {28, "NONE"},        {39, "AL2SET %"}, {85, "EXC2 ON"},
    {29, "50"},         {30, "5"},           {81, "0"},           {83, "2"},
};

// The changes go in behind the valid values, so an item that is changed stands in the list twice.
// The cases rely on the later entry being the one that holds: {26, "231"} has to win over {26,
// "100"}. The screen comes from the fixture, which callers keep alive while they use it.
ConfigScreen& BuildOnInstalledDefinition(UniversalInputFixture& f, const Values& changes) {
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  Values values = kValidValues;
  values.insert(values.end(), changes.begin(), changes.end());
  UniversalInputFixture::BuildWith(screen, values);
  // Painted after the values are in and before any row is judged, so a box that still has these
  // colors afterwards was painted by no rule.
  for (int box : screen.Indices("Text")) PaintUnjudged(screen, box);
  return screen;
}

// The rows in table order, as CHECK judges them; true when all passed.
bool CheckEveryRow(ConfigScreen& screen) {
  bool valid = true;
  // The rule is called before "&& valid" is looked at. With the operands the other way round, the
  // first refused row would stop the later rows from being judged and painted.
  for (int row = 0; row < screen.Definition.Data.rows(); ++row)
    valid = UniversalInputChecks::ValidateItemValue(screen, row) && valid;
  return valid;
}

// Items are looked up by their text in the definition ("02", "14"), while Values names them by
// number (2, 14). The definition's text index column gives the box to read.
BoxColors ColorsOfItem(const ConfigScreen& screen, const std::string& item) {
  return ColorsOf(screen, ItemField(screen, item, DefinitionColumn::kTextIndex));
}

// The limits follow from the valid values and the chosen unit. In deg F the low limit is -200 x 9
// / 5 + 32 = -328 and the least span of 10 becomes 18; in K the limit is -200 + 273.2 = 73.2. An
// alarm in the input's unit may pass the scale by 15 percent of its span: 0 to 200 allows
// setpoints from -30 to 230, and a hysteresis up to 230.
TEST(UniversalInputChecksTest, EachRowIsJudgedByItsItemsRule) {
  const struct {
    const char* what;
    Values changes;
    // Only the boxes listed here are compared. A case that expects a refusal must list at least
    // one inverted box, and a case that lists only normal ones claims that the whole screen
    // passes. The narrow span cases also lower alarm 1 to 5 and 1, since a setpoint of 100 would
    // not fit a scale of 0 to 10.
    std::vector<std::pair<std::string, BoxColors>> colors;
  } kCases[] = {
      {"all valid", {}, {{"02", kNormal}, {"14", kNormal}, {"15", kNormal}, {"12", kNormal}, {"26", kNormal}}},
      {"deg F: the limit -200 is -328", {{21, "deg F"}, {14, "-328"}}, {{"14", kNormal}}},
      {"deg F: below -328", {{21, "deg F"}, {14, "-328.1"}}, {{"14", kInverted}, {"15", kNormal}}},
      {"K: the limit -200 is 73.2", {{21, "K"}, {14, "73.2"}, {15, "500"}}, {{"14", kNormal}}},
      {"K: below 73.2", {{21, "K"}, {14, "73.1"}, {15, "500"}}, {{"14", kInverted}}},
      {"above the high limit", {{15, "1372.1"}}, {{"14", kNormal}, {"15", kInverted}}},
      {"span exactly the least span", {{14, "0"}, {15, "10"}, {26, "5"}, {27, "1"}}, {{"14", kNormal}, {"15", kNormal}}},
      {"span short by a hundredth", {{14, "0"}, {15, "9.99"}, {26, "5"}, {27, "1"}}, {{"14", kInverted}, {"15", kNormal}}},
      {"deg F: least span 18", {{21, "deg F"}, {14, "0"}, {15, "17.99"}}, {{"14", kInverted}}},
      {"unknown temperature type", {{10, "Tc-X: none"}}, {{"14", kInverted}, {"15", kInverted}}},
      {"potentiometer 0 to 100", {{10, "POT: Potentiometer"}, {14, "0"}, {15, "100"}}, {{"14", kNormal}, {"15", kNormal}}},
      {"potentiometer 50 to 50", {{10, "POT: Potentiometer"}, {14, "50"}, {15, "50"}},
       {{"14", kInverted}, {"15", kInverted}}},
      {"potentiometer 0 to 100.5", {{10, "POT: Potentiometer"}, {14, "0"}, {15, "100.5"}},
       {{"14", kInverted}, {"15", kInverted}}},
      {"free millivolt type within its limits", {{10, "mV-Z:"}, {14, "-10000"}, {15, "10000"}}, {{"14", kNormal}}},
      {"free millivolt type beyond them", {{10, "mV-Z:"}, {14, "-10001"}}, {{"14", kInverted}}},
      {"output span short", {{12, "-10000"}, {13, "-9901"}}, {{"12", kInverted}, {"13", kNormal}}},
      {"output span exactly the least", {{12, "-10000"}, {13, "-9900"}}, {{"12", kNormal}, {"13", kNormal}}},
      {"output above its limit", {{13, "10000.5"}}, {{"13", kInverted}}},
      {"engineering setpoint -30", {{26, "-30"}}, {{"26", kNormal}}},
      {"engineering setpoint 230", {{26, "230"}}, {{"26", kNormal}}},
      {"engineering setpoint 231", {{26, "231"}}, {{"26", kInverted}}},
      {"engineering hysteresis 230", {{27, "230"}}, {{"27", kNormal}}},
      {"engineering hysteresis 230.1", {{27, "230.1"}}, {{"27", kInverted}}},
      {"percent setpoint 115", {{38, "AL1SET %"}, {26, "115"}}, {{"26", kNormal}}},
      {"percent hysteresis 115.5", {{38, "AL1SET %"}, {27, "115.5"}}, {{"27", kInverted}}},
      {"alarm 2 in percent: setpoint 116", {{29, "116"}}, {{"29", kInverted}}},
      {"alarm 2 in engineering unit: 230", {{39, "AL2SET REAL"}, {29, "230"}}, {{"29", kNormal}}},
      {"zero adjustment 15", {{19, "15"}}, {{"19", kNormal}}},
      {"zero adjustment -15.01", {{19, "-15.01"}}, {{"19", kInverted}}},
      {"span adjustment 85", {{20, "85"}}, {{"20", kNormal}}},
      {"span adjustment 115.01", {{20, "115.01"}}, {{"20", kInverted}}},
      {"on-delay 1", {{82, "1"}, {83, "1"}}, {{"82", kInverted}, {"83", kInverted}}},
      {"power-on timer 60.5", {{80, "60.5"}, {81, "0"}}, {{"80", kInverted}, {"81", kNormal}}},
      {"empty checked row", {{81, ""}}, {{"81", kInverted}}},
      {"tag of eleven characters", {{2, "ABCDEFGHIJK"}}, {{"02", kInverted}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case, so that no value or color of the case before is carried over.
    UniversalInputFixture f;
    ConfigScreen& screen = BuildOnInstalledDefinition(f, c.changes);
    bool all_normal = true;
    const bool valid = CheckEveryRow(screen);
    for (const auto& [item, colors] : c.colors) {
      EXPECT_EQ(ColorsOfItem(screen, item), colors) << "item " << item;
      all_normal = all_normal && colors == kNormal;
    }
    // Ties the result to the colors: CHECK must fail exactly when a listed box is inverted, so a
    // rule that paints a box but returns true is caught, and so is an unlisted row that fails in a
    // case meant to pass.
    EXPECT_EQ(valid, all_normal);
  }
}

// The low end's row inverts the high end's box for too small a span; that row repaints it.
TEST(UniversalInputChecksTest, ATooSmallSpanInvertsTheNextBoxUntilItsRowComes) {
  UniversalInputFixture f;
  ConfigScreen& screen = BuildOnInstalledDefinition(f, {{14, "0"}, {15, "9.99"}});
  const int low_row = FindItemRow(screen.Definition.Data, "01", "14");
  // The span 9.99 - 0 is under the least span of 10, so this one call paints both ends. The rows
  // are judged singly here because a full run would already have repainted item 15.
  EXPECT_FALSE(UniversalInputChecks::ValidateItemValue(screen, low_row));
  EXPECT_EQ(ColorsOfItem(screen, "14"), kInverted);
  EXPECT_EQ(ColorsOfItem(screen, "15"), kInverted);
  // The high end passes on its own, so after a full run only item 14 is left inverted. The failure
  // lives on in the result of the low row, not in the color of item 15.
  EXPECT_TRUE(UniversalInputChecks::ValidateItemValue(screen, FindItemRow(screen.Definition.Data, "01", "15")));
  EXPECT_EQ(ColorsOfItem(screen, "15"), kNormal);
}

// A locked box and a row not marked for checking are neither judged nor painted: the output scale
// of a fixed output type, the millivolt type's fixed input scale, the monitor values.
TEST(UniversalInputChecksTest, LockedBoxesAndUncheckedRowsStayUnpainted) {
  UniversalInputFixture f;
  // The scales hold -99999 and 99999, far beyond the limits of the free types, so a rule that
  // judged them by those limits would show.
  ConfigScreen& screen = BuildOnInstalledDefinition(
      f, {{11, "V-1: 0-5V"}, {12, "-99999"}, {10, "mV-1: 0-5V"}, {14, "-99999"}, {15, "99999"}, {4, "x"}});
  // The output and input types chosen above must have locked these boxes; otherwise the colors
  // below would say nothing about locked ones.
  ASSERT_TRUE(ItemBox(screen, "12").Locked());
  ASSERT_TRUE(ItemBox(screen, "14").Locked());
  EXPECT_TRUE(CheckEveryRow(screen));
  for (const char* item : {"12", "13", "14", "15", "04", "34"}) EXPECT_EQ(ColorsOfItem(screen, item), kUnjudged) << item;
}

// A millivolt type with a fixed scale passes whatever its scale, also when its boxes are free.
TEST(UniversalInputChecksTest, AFixedMillivoltScalePassesWhateverItHolds) {
  UniversalInputFixture f;
  // Both ends hold the same value, which leaves no span. Alarm 1 is set to percent so that its
  // setpoint of 100 is not measured against that empty scale and the result depends on the input
  // rows.
  ConfigScreen& screen = BuildOnInstalledDefinition(f, {{10, "mV-1: 0-5V"}, {14, "-99999"}, {15, "-99999"}, {38, "AL1SET %"}});
  // Unlocked after the build, since the fixed type locks them. A locked box would be skipped and
  // stay unjudged, and the normal color expected below shows that the row was judged.
  for (const char* item : {"14", "15"}) ItemBox(screen, item).SetLocked(false);
  EXPECT_TRUE(CheckEveryRow(screen));
  EXPECT_EQ(ColorsOfItem(screen, "14"), kNormal);
}

// CHECK judges rows 0 to 36 with the bar at row x 100 / 36 after each, and one message for all
// the inverted boxes.
TEST(UniversalInputChecksTest, CheckRunsEveryRowWithTheBarAndOneMessage) {
  UniversalInputFixture f;
  // Two rows fail for different reasons, 231 above the limit of 230 and an on-delay of 1, so that
  // a message for each failure would show up as two.
  ConfigScreen& screen = BuildOnInstalledDefinition(f, {{26, "231"}, {82, "1"}});
  // The boxes no row fills (the monitor values) hold something, so that no box is blank.
  for (int box : screen.Indices("Text"))
    if (auto& text = screen.Get<TextBox>("Text", box); text.Text().empty()) text.SetText("0");
  auto& bar = screen.Get<ProgressBar>("ProgressBar");
  std::vector<double> before_row;
  CheckRoutines routines = CheckRoutinesOf(ScreenId::UnivConfig);
  // The original rule is kept apart before the member is replaced; calling routines.ValidateRow
  // from inside the new function would call itself without end.
  const auto judge = routines.ValidateRow;
  routines.ValidateRow = [&](ScreenState& s, int row) {
    // Read before the row is judged, so each entry is the bar as the row before left it. The value
    // after the last row is not recorded.
    before_row.push_back(bar.Value());
    return judge(s, row);
  };
  f.headless.messages.ClearLog();

  cmdCheck_Click(screen, routines);
  std::vector<double> expected = {0};
  // With the starting 0 this makes 37 entries, one for each row from 0 to 36. The second is 0 as
  // well, since row 0 leaves the bar at 0, and the last is 35 x 100 / 36, about 97.2. The cast
  // matters because the comparison is exact and 100 / 36 as a float differs from the double.
  for (int row = 0; row < 36; ++row) expected.push_back(static_cast<float>(row * 100.0 / 36));
  EXPECT_EQ(before_row, expected);
  EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{kInvalidDataBox});
  EXPECT_EQ(ColorsOfItem(screen, "26"), kInverted);
  EXPECT_EQ(ColorsOfItem(screen, "82"), kInverted);
  // Normal, not unjudged: the row after the refused setpoint was still judged.
  EXPECT_EQ(ColorsOfItem(screen, "27"), kNormal);
}

}  // namespace universal_input_checks_test
}  // namespace virdal
