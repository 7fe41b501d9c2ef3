/*
 * Tests three QyConfigChecks rules that judge a pair of boxes holding a low and a high value.
 * ValidateInputScale takes items 14 and 15 against the limits and least span of a temperature
 * type, or against the three-span rule for a voltage type; ValidateScaleByRangeTable takes the
 * same boxes against the chosen range; ValidateFineAdjust compares items 19 and 20. Each run
 * prepares an installed model, may lock a box, calls the rule and then compares the returned flag
 * and both box colors. One locked box makes each rule pass with neither box painted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/qyconfig_checks.h"
#include "support/check_fixture.h"

namespace virdal {
namespace qyconfig_scale_checks_test {

using test_support::CheckFixture;
using test_support::ExpectColors;
using test_support::ItemBox;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;

// The installed QK: "Tc-3: E(CRC)" has the limits -200 to 850 deg C and the least span 10.
ConfigScreen& PrepareTemperature(CheckFixture& f, const std::string& unit, const std::string& type,
                                 const std::string& low, const std::string& high) {
  // The unit comes before the type in the parameters but both are strings, so swapped arguments
  // would still compile and merely put the wrong text into items 10 and 21.
  return f.PrepareInstalled("QK.def", {{10, type}, {21, unit}, {14, low}, {15, high}});
}

// The installed QN: range lists by type, "DC-2: mA" in list 1, "DC-1: mV" in list 2, "R-1: OHM" in
// list 3, "DC-3: 0-10V" in list 0, which has no limits.
ConfigScreen& PrepareVoltage(CheckFixture& f, const std::string& type, const std::string& range,
                             const std::string& low, const std::string& high) {
  // Unlike the temperature helper, this one takes the type first. The range goes into item 11, and
  // the scale again into items 14 and 15.
  return f.PrepareInstalled("QN.def", {{10, type}, {11, range}, {14, low}, {15, high}});
}

// One row shared by all the tables here, with fields that change meaning: the second is the unit
// in the temperature rows and the input type in the range rows, and it stays empty where the test
// fixes both itself. The low and high values are items 14 and 15, or 19 and 20 for the fine
// adjustment.
struct ScaleCase {
  const char* what;
  std::string unit_or_type;
  std::string range;
  std::string low;
  std::string high;
  bool valid;
  test_support::BoxColors low_box;
  test_support::BoxColors high_box;
};

// The scale of a type with limits -200 to 850 and least span 10 deg C, in the unit shown: the deg F
// and K limits are rounded inwards to whole degrees, the least span grows by 9/5 in deg F only.
TEST(TemperatureScaleTest, TheScaleLiesWithinTheTypeLimitsInTheShownUnit) {
  // A broken limit paints only its own box, and the low one is looked at first: with -201 and 851
  // the high box stays unpainted. Too small a span paints both. In deg F the limits are exactly
  // -328 and 1562 and the least span is 10 x 9/5 = 18, so 17.9 fails. In K the lower limit 73.2
  // becomes 74, which is why 73.5 fails. The text "abc" counts as 0 and leaves a span of 5, under
  // the least 10.
  const ScaleCase kCases[] = {
      {"deg F limits", "deg F", "", "-328", "1562", true, kNormal, kNormal},
      {"deg F below", "deg F", "", "-329", "1562", false, kInverted, kUnjudged},
      {"deg F above", "deg F", "", "-328", "1563", false, kUnjudged, kInverted},
      {"deg F least span 18", "deg F", "", "0", "18", true, kNormal, kNormal},
      {"deg F under the least span", "deg F", "", "0", "17.9", false, kInverted, kInverted},
      {"K limits 73.2 up, 1123.2 down", "K", "", "74", "1123", true, kNormal, kNormal},
      {"K below", "K", "", "73.5", "1123", false, kInverted, kUnjudged},
      {"K above", "K", "", "74", "1123.5", false, kUnjudged, kInverted},
      {"K least span unchanged", "K", "", "100", "109.9", false, kInverted, kInverted},
      {"deg C on the lower limit, least span", "deg C", "", "-200", "-190", true, kNormal, kNormal},
      {"deg C above", "deg C", "", "0", "850.01", false, kUnjudged, kInverted},
      {"deg C under the least span", "deg C", "", "0", "9.99", false, kInverted, kInverted},
      {"the lower limit first", "deg C", "", "-201", "851", false, kInverted, kUnjudged},
      {"no number reads as 0", "deg C", "", "abc", "5", false, kInverted, kInverted},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    ConfigScreen& screen = PrepareTemperature(f, c.unit_or_type, "Tc-3: E(CRC)", c.low, c.high);
    EXPECT_EQ(QyConfigChecks::ValidateInputScale(screen), c.valid);
    ExpectColors(screen, {{14, c.low_box}, {15, c.high_box}});
  }
}

TEST(TemperatureScaleTest, AnEmptyOrUnknownTypeAndALockedBoxPassUnpainted) {
  for (const std::string type : {"", "Tc-X"}) {
    // The brackets keep the empty type visible in a failure message.
    SCOPED_TRACE("type [" + type + "]");
    CheckFixture f;
    ConfigScreen& screen = PrepareTemperature(f, "deg C", type, "-999", "9999");
    EXPECT_TRUE(QyConfigChecks::ValidateInputScale(screen));
    ExpectColors(screen, {{14, kUnjudged}, {15, kUnjudged}});
  }
  CheckFixture f;
  ConfigScreen& screen = PrepareTemperature(f, "deg C", "Tc-3: E(CRC)", "-999", "9999");
  // The type is a known one here and the scale breaks both of its limits, so only the lock can
  // explain the pass.
  ItemBox(screen, 14).SetLocked(true);
  EXPECT_TRUE(QyConfigChecks::ValidateInputScale(screen));
  ExpectColors(screen, {{14, kUnjudged}, {15, kUnjudged}});
}

// The installed QLB's types without limits measure no temperature: any scale the device holds
// passes, while its thermocouple types are still judged.
TEST(TemperatureScaleTest, ATypeWithoutLimitsPassesAnyScaleUnpainted) {
  for (const std::string type : {"PS: Straight", "FX: Linearizer", "Sq-1:no drop", "Sq-2:drop out"}) {
    SCOPED_TRACE(type);
    CheckFixture f;
    // The scale 0 to 1000 is the same as in the thermocouple run below, which rejects it, so the
    // pass comes from the type and not from the values.
    ConfigScreen& screen = f.PrepareInstalled("QLB.def", {{10, type}, {21, "deg C"}, {14, "0"}, {15, "1000"}});
    EXPECT_TRUE(QyConfigChecks::ValidateInputScale(screen));
    ExpectColors(screen, {{14, kUnjudged}, {15, kUnjudged}});
  }
  CheckFixture f;
  ConfigScreen& screen = f.PrepareInstalled("QLB.def", {{10, "Tc-5: T(CC)"}, {21, "deg C"}, {14, "0"}, {15, "1000"}});
  // Only the high box is painted: 1000 is above the upper limit of this type, while 0 breaks no
  // limit.
  EXPECT_FALSE(QyConfigChecks::ValidateInputScale(screen));
  ExpectColors(screen, {{14, kUnjudged}, {15, kInverted}});
}

TEST(VoltageScaleTest, ThreeSpansReachTheLowEnd) {
  // Three times the span must reach the low value. From 1 to 1.3 the span is 0.3 and 3 x 0.3 = 0.9
  // falls short of 1; from 1 to 1.34 it gives 1.02 and passes.
  const ScaleCase kCases[] = {
      {"0.3 x 3 below 1", "", "", "1", "1.3", false, kInverted, kInverted},
      {"0.34 x 3 above 1", "", "", "1", "1.34", true, kNormal, kNormal},
      {"mV values are not bounded", "", "", "-500", "2000", true, kNormal, kNormal},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    // The range stays at 0-10mV for every row, yet -500 to 2000 passes: this rule does not hold
    // the scale to the chosen range, which is the task of ValidateScaleByRangeTable.
    ConfigScreen& screen = PrepareVoltage(f, "DC-1: mV", "0-10mV", c.low, c.high);
    EXPECT_EQ(QyConfigChecks::ValidateInputScale(screen), c.valid);
    ExpectColors(screen, {{14, c.low_box}, {15, c.high_box}});
  }
}

// The scale within the limits of the range shown in the range list box; types and ranges that
// name no limits are not judged.
TEST(RangeTableScaleTest, TheScaleLiesWithinTheChosenRange) {
  // Each box is judged on its own here, so 3.99 paints the low box while 20 is still accepted, and
  // both can fail at once. An empty low value is passed over without sparing the high one: 11
  // still fails against 0-10mV. The range 4-20mA is not in the list for DC-1, so nothing is
  // judged.
  const ScaleCase kCases[] = {
      {"list 1 on its limits", "DC-2: mA", "4-20mA", "4", "20", true, kNormal, kNormal},
      {"list 1 a hundredth below", "DC-2: mA", "4-20mA", "3.99", "20", false, kInverted, kNormal},
      {"list 2", "DC-1: mV", "0-10mV", "0", "10", true, kNormal, kNormal},
      {"list 2 a hundredth above", "DC-1: mV", "0-1V", "0", "1.01", false, kNormal, kInverted},
      {"list 3", "R-1: OHM", "0-2000Ω", "-0.01", "2000.01", false, kInverted, kInverted},
      {"an empty value is not judged", "DC-1: mV", "0-10mV", "", "11", false, kUnjudged, kInverted},
      {"type not in the list", "DC-9", "0-10mV", "-99", "99", true, kUnjudged, kUnjudged},
      {"range of no list of the type", "DC-1: mV", "4-20mA", "-99", "99", true, kUnjudged, kUnjudged},
      {"list without limits", "DC-3: 0-10V", "", "-99", "99", true, kUnjudged, kUnjudged},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    ConfigScreen& screen = PrepareVoltage(f, c.unit_or_type, c.range, c.low, c.high);
    EXPECT_EQ(QyConfigChecks::ValidateScaleByRangeTable(screen), c.valid);
    ExpectColors(screen, {{14, c.low_box}, {15, c.high_box}});
  }
}

TEST(RangeTableScaleTest, ALockedScaleBoxPasses) {
  CheckFixture f;
  ConfigScreen& screen = PrepareVoltage(f, "DC-1: mV", "0-10mV", "-99", "99");
  // Both values lie outside 0-10mV, and the lock on item 15 exempts item 14 too.
  ItemBox(screen, 15).SetLocked(true);
  EXPECT_TRUE(QyConfigChecks::ValidateScaleByRangeTable(screen));
  ExpectColors(screen, {{14, kUnjudged}, {15, kUnjudged}});
}

// Item 20 above item 19, both within -299.99 to 299.99.
TEST(FineAdjustTest, TheSpanLiesAboveTheZeroWithinTheLimits) {
  // The order of the two values is a matter of the pair, so equal or reversed values paint both
  // boxes, while a broken limit paints only the box that breaks it. The empty value is the one row
  // that returns false with no box painted, so the colors alone do not show that failure.
  const ScaleCase kCases[] = {
      {"equal", "", "", "5", "5", false, kInverted, kInverted},
      {"reversed", "", "", "10", "5", false, kInverted, kInverted},
      {"on the limits", "", "", "-299.99", "299.99", true, kNormal, kNormal},
      {"span 300", "", "", "0", "300", false, kNormal, kInverted},
      {"zero -300", "", "", "-300", "0", false, kInverted, kNormal},
      {"an empty value fails unpainted", "", "", "", "5", false, kUnjudged, kUnjudged},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CheckFixture f;
    ConfigScreen& screen = f.PrepareInstalled("QK.def", {{19, c.low}, {20, c.high}});
    EXPECT_EQ(QyConfigChecks::ValidateFineAdjust(screen), c.valid);
    ExpectColors(screen, {{19, c.low_box}, {20, c.high_box}});
  }
}

TEST(FineAdjustTest, ALockedBoxPasses) {
  CheckFixture f;
  ConfigScreen& screen = f.PrepareInstalled("QK.def", {{19, "5"}, {20, ""}});
  // The lock has to win over the empty value, since an empty box fails this rule in the table
  // above.
  ItemBox(screen, 20).SetLocked(true);
  EXPECT_TRUE(QyConfigChecks::ValidateFineAdjust(screen));
  ExpectColors(screen, {{19, kUnjudged}, {20, kUnjudged}});
}

}  // namespace qyconfig_scale_checks_test
}  // namespace virdal
