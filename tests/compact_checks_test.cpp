#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "items/item_colors.h"
#include "linearizer/linearizer_profile.h"
#include "support/row_check_fixture.h"
#include "transfer/check_driver.h"

namespace virdal {
namespace compact_checks_test {

using test_support::Judged;
using test_support::kInverted;
using test_support::kNormal;
using test_support::kUnjudged;
using test_support::RowCheckFixture;

// The value box of each checked item on both screens; the second output only on the universal one.
test_support::KeyBoxes BoxesOf(ScreenId id) {
  test_support::KeyBoxes boxes = {{"02", 1}, {"12", 2}, {"13", 3}, {"14", 4}, {"15", 5}, {"19", 6}, {"20", 7}};
  if (id == ScreenId::g2UnivConfig) boxes.insert({{"42", 8}, {"43", 9}});
  return boxes;
}

// The screen with a row for every checked key.
struct CompactCheckFixture : RowCheckFixture {
  explicit CompactCheckFixture(ScreenId id) : RowCheckFixture(id, BoxesOf(id)) {}
};

// Marks the rows of the keys as not to be checked.
void UnmarkRows(ConfigScreen& screen, const std::vector<std::string>& keys) {
  for (int row = 0; row < screen.Definition.Profile.data_rows; ++row)
    if (std::find(keys.begin(), keys.end(), screen.Definition.Data.Cell(row, 1)) != keys.end())
      screen.Definition.Data.SetCell(row, 20, "N");
}

void ChooseTemperatureUnit(ConfigScreen& screen, int button) { screen.Get<OptionButton>("optTempUnit", button).SetValue(true); }

const std::vector<std::string> kTemperatureTypes = {
    "$I10", "0,TC K,-200,1200,50", "1,User's Define,0,100,10", "2,DC V,0,100,10", "3,POT,0,100,10"};
const std::vector<std::string> kOutputTypes = {"$I11", "0,4-20mA,4,20,16", "1,Reverse,4,20,-16", "2,Wide,0,100,1"};

// A thermocouple type of -200 to 1200 deg C with a least span of 50, judged in the unit shown.
TEST(CompactChecksTest, TemperatureInputLimitsFollowTheShownUnitUnrounded) {
  const struct {
    int unit_button;
    const char* low;
    const char* high;
    bool low_valid;
    bool high_valid;
  } kCases[] = {
      {0, "-200", "1200", true, true},    {0, "-201", "1200", false, true},  {1, "-328", "2192", true, true},
      {1, "-329", "2192", false, true},   {1, "0", "89", false, false},      {1, "0", "90", true, true},
      {1, "-328", "2192.1", true, false}, {2, "73.2", "1473.2", true, true}, {2, "73.1", "1473.3", false, false},
      {2, "100", "149.9", false, false},  {2, "150", "100", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("button ") + std::to_string(c.unit_button) + ": " + c.low + " to " + c.high);
    CompactCheckFixture f(ScreenId::g2QyConfig);
    ConfigScreen& screen = f.Prepare(kTemperatureTypes, {{10, "TC K"}, {14, c.low}, {15, c.high}}, "G2YT2.def");
    ChooseTemperatureUnit(screen, c.unit_button);
    f.CheckEveryRow(screen);
    EXPECT_EQ(f.ColorsOfKey(screen, "14"), Judged(c.low_valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "15"), Judged(c.high_valid));
  }
}

// The input type's kind: a reversed scale passes the span step except on a potentiometer; the user
// table types pass whatever the scale; a model or input group of no kind fails.
TEST(CompactChecksTest, TheInputScaleIsJudgedByTheModelsOrGroupsKind) {
  const std::vector<std::string> kUniversalSections = {
      "$I00",   "0,DC,$I10DC",    "1,Thermocouple,$I10TC", "2,RTD,$I10RTD", "3,Potentiometer,$I10PM",
      "$I10DC", "0,DC V,0,100,10", "$I10TC",               "0,TC K,-200,1200,50",
      "1,User's TC,0,0,0",        "$I10RTD",               "0,Pt100,-200,850,50", "1,User's RTD,0,0,0",
      "$I10PM", "0,POT,0,100,10"};
  const struct {
    ScreenId id;
    const char* def_file;
    const char* group;
    const char* type;
    const char* low;
    const char* high;
    bool valid;
  } kCases[] = {
      {ScreenId::g2QyConfig, "G2YV.def", "", "DC V", "100", "0", true},
      {ScreenId::g2QyConfig, "G8YT.def", "", "TC K", "100", "0", true},
      {ScreenId::g2QyConfig, "G2YM2.def", "", "POT", "100", "0", false},
      {ScreenId::g2QyConfig, "G2YM2.def", "", "POT", "0", "100", true},
      {ScreenId::g2QyConfig, "G2YR.def", "", "User's Define", "-5000", "-5000", true},
      {ScreenId::g2QyConfig, "G2YV.def", "", "User's Define", "-5000", "-5000", false},
      {ScreenId::g2QyConfig, "G2YX.def", "", "DC V", "0", "100", false},
      {ScreenId::g2QyConfig, "G2YV.def", "", "AC V", "0", "100", false},
      {ScreenId::g2UnivConfig, "", "DC", "DC V", "100", "0", true},
      {ScreenId::g2UnivConfig, "", "Thermocouple", "TC K", "1200", "-200", true},
      {ScreenId::g2UnivConfig, "", "Potentiometer", "POT", "100", "0", false},
      {ScreenId::g2UnivConfig, "", "Thermocouple", "User's TC", "-5000", "-5000", true},
      {ScreenId::g2UnivConfig, "", "RTD", "User's RTD", "-5000", "-5000", true},
      {ScreenId::g2UnivConfig, "", "RTD", "User's TC", "0", "100", false},
      {ScreenId::g2UnivConfig, "", "Thermistor", "DC V", "0", "100", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.def_file) + c.group + " " + c.type + ": " + c.low + " to " + c.high);
    CompactCheckFixture f(c.id);
    const bool universal = c.id == ScreenId::g2UnivConfig;
    ConfigScreen& screen = f.Prepare(universal ? kUniversalSections : kTemperatureTypes,
                                     {{0, c.group}, {10, c.type}, {14, c.low}, {15, c.high}}, c.def_file);
    f.CheckEveryRow(screen);
    EXPECT_EQ(f.ColorsOfKey(screen, "14"), Judged(c.valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "15"), Judged(c.valid));
  }
}

// The output scales: the signed span against the type's least span, each end against the limits.
TEST(CompactChecksTest, OutputScalesTakeTheSignedSpanAndEachEndAlone) {
  const struct {
    const char* type;
    const char* low;
    const char* high;
    bool low_valid;
    bool high_valid;
  } kCases[] = {
      {"4-20mA", "4", "20", true, true},   {"4-20mA", "20", "4", false, false}, {"Reverse", "20", "4", true, true},
      {"4-20mA", "3.9", "20", false, true}, {"Wide", "50", "100.5", true, false}, {"Wide", "", "100", false, true},
      {"Other", "4", "20", false, false},  {" 4-20mA ", "4", "20", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.low + " to " + c.high);
    CompactCheckFixture f(ScreenId::g2UnivConfig);
    std::vector<std::string> sections = kOutputTypes;
    sections.insert(sections.end(), {"$I41", "0,4-20mA,4,20,16", "1,Reverse,4,20,-16", "2,Wide,0,100,1"});
    ConfigScreen& screen = f.Prepare(sections, {{11, c.type}, {12, c.low}, {13, c.high}, {41, c.type},
                                                {42, c.low}, {43, c.high}});
    f.CheckEveryRow(screen);
    EXPECT_EQ(f.ColorsOfKey(screen, "12"), Judged(c.low_valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "13"), Judged(c.high_valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "42"), Judged(c.low_valid));
    EXPECT_EQ(f.ColorsOfKey(screen, "43"), Judged(c.high_valid));
  }
}

// Fine zero and fine span (stored as its difference from 100) within -5 to 5; the tag's length and
// characters.
TEST(CompactChecksTest, FineAdjustmentsAndTheTag) {
  const struct {
    int item;
    const char* value;
    bool valid;
  } kCases[] = {
      {19, "5.00", true},        {19, "-5", true},       {19, "5.01", false},       {19, "", false},
      {20, "5.00", true},        {20, "-5.01", false},   {2, "ABCDEFGHIJ", true},   {2, "ABCDEFGHIJK", false},
      {2, "TAG全", false},       {2, "A\tB", false},     {2, "     ", true},        {2, " ABCDEFGHIJ ", true},
  };
  for (ScreenId id : {ScreenId::g2QyConfig, ScreenId::g2UnivConfig})
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::to_string(c.item) + " [" + c.value + "]");
      CompactCheckFixture f(id);
      ConfigScreen& screen = f.Prepare({}, {{c.item, c.value}});
      const std::string key = (c.item < 10 ? "0" : "") + std::to_string(c.item);
      f.CheckEveryRow(screen);
      EXPECT_EQ(f.ColorsOfKey(screen, key), Judged(c.valid));
    }
}

// A row not marked for checking, and a locked box, are neither judged nor repainted; a box an
// earlier CHECK inverted is normal again once its value passes.
TEST(CompactChecksTest, UnmarkedAndLockedRowsKeepTheirColoursAndAPassClearsTheInversion) {
  CompactCheckFixture f(ScreenId::g2QyConfig);
  ConfigScreen& screen = f.Prepare({}, {{19, "99"}, {20, "99"}, {2, "FAR TOO LONG A TAG"}});
  UnmarkRows(screen, {"19", "12", "13", "14", "15"});
  screen.Get<TextBox>("Text", 1).SetLocked(true);

  EXPECT_FALSE(f.CheckEveryRow(screen));
  EXPECT_EQ(f.ColorsOfKey(screen, "19"), kUnjudged);
  EXPECT_EQ(f.ColorsOfKey(screen, "02"), kUnjudged);
  EXPECT_EQ(f.ColorsOfKey(screen, "20"), kInverted);

  screen.Image.SetValue(1, 20, "0");
  EXPECT_TRUE(f.CheckEveryRow(screen));
  EXPECT_EQ(f.ColorsOfKey(screen, "20"), kNormal);
}

// CHECK through the button with the program's rules, no table in use: exactly the bad boxes
// inverted and one message, or the completion message when all pass.
TEST(CompactChecksTest, CheckPaintsTheBadBoxesAndShowsOneMessage) {
  for (ScreenId id : {ScreenId::g2QyConfig, ScreenId::g2UnivConfig}) {
    SCOPED_TRACE(IdentityOf(id).name);
    CompactCheckFixture f(id);
    ConfigScreen& screen =
        f.Prepare(kOutputTypes, {{2, "TAG"}, {11, "4-20mA"}, {12, "4"}, {13, "20"}, {19, "6"}, {20, "-6"}});
    // Only the output scale and the fine adjustments are marked for checking on this model.
    UnmarkRows(screen, {"02", "14", "15", "42", "43"});
    screen.Get<OptionButton>("Opt_Lnr", 0).SetValue(true);
    screen.Tabs().SetTabEnabled(LinearizerProfileOf(id).tab, false);

    cmdCheck_Click(screen);
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{test_support::kInvalidDataBox});
    for (const char* key : {"19", "20"}) EXPECT_EQ(f.ColorsOfKey(screen, key), kInverted) << key;
    for (const char* key : {"12", "13"}) EXPECT_EQ(f.ColorsOfKey(screen, key), kNormal) << key;

    f.headless.messages.ClearLog();
    screen.Image.SetValue(1, 19, "-5");
    screen.Image.SetValue(1, 20, "5");
    cmdCheck_Click(screen);
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{test_support::kCheckCompleteBox});
    for (const char* key : {"19", "20"}) EXPECT_EQ(f.ColorsOfKey(screen, key), kNormal) << key;
  }
}

}  // namespace compact_checks_test
}  // namespace virdal
