// The user's edits on the universal-input screen: the input and output types, the other lists, the
// value boxes, and the temperature unit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_colors.h"
#include "items/item_validation.h"
#include "support/universal_input_fixture.h"

namespace virdal {
namespace universal_input_edits_test {

using test_support::DefinitionFile;
using test_support::ItemBox;
using test_support::ItemUnitLabel;
using test_support::UniversalInputFixture;
using test_support::UserChooseEntry;
using test_support::UserClickOption;
using test_support::UserTypeInto;

constexpr int kLinearizerTab = 3;
constexpr int kDegC = 0;
constexpr int kDegF = 1;

// A new input type: the unit goes to deg C (converting what is shown), then the scale takes the
// type's limits, its labels and locks follow, and the linearizer controls follow its mode.
TEST(UniversalInputEditsTest, ChoosingAnInputTypeSetsDegCAndTheTypesScale) {
  const struct {
    const char* type;
    const char* low;
    const char* high;
    const char* unit;
    bool locked;
    bool linearizer_tab;
    const char* y_header;
  } kCases[] = {
      {"Tc-5: T(CC)", "-200", "400", "deg C", false, false, "  Y(k)"},
      {"Tc-U: User's TC", "-200", "1800", "deg C", false, true, "  Y(k)    uV"},
      {"mV-4: 4-20mA", "4", "20", "mA", true, false, "  Y(k)     %"},
      {"POT: Potentiometer", "0", "100", "%", false, false, "  Y(k)     %"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    UniversalInputFixture f;
    ConfigScreen& screen = f.StartOnInstalledDefinition();
    UniversalInputFixture::BuildWith(screen, {{10, "Tc-2: K(CA)"}, {21, "deg F"}, {14, "32"}, {15, "212"}});
    screen.DataModified = false;

    UserChooseEntry(screen, 0, c.type);
    EXPECT_EQ(screen.Image.Value(1, 10), c.type);
    EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", kDegC).Value());
    EXPECT_EQ(screen.Image.Value(1, 21), "deg C");
    EXPECT_EQ(screen.Image.Value(1, 14), c.low);
    EXPECT_EQ(screen.Image.Value(1, 15), c.high);
    for (const char* item : {"14", "15"}) {
      EXPECT_EQ(ItemBox(screen, item).Text(), screen.Image.Value(1, std::stoi(item)));
      EXPECT_EQ(ItemBox(screen, item).Locked(), c.locked);
      EXPECT_EQ(ItemUnitLabel(screen, item).Caption(), c.unit);
    }
    EXPECT_EQ(screen.Tabs().TabEnabled(kLinearizerTab), c.linearizer_tab);
    EXPECT_EQ(screen.Get<Label>("lbl_Tc99User").Visible(), c.linearizer_tab);
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(0, 2), c.y_header);
    EXPECT_TRUE(screen.DataModified);
  }
}

TEST(UniversalInputEditsTest, TheLimitsAChosenTypeWritesAreTrimmed) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnDefinition(DefinitionFile(
      {{.item = "10", .combo = "0", .key = "$I10"}, {.item = "14", .text_box = "4"}, {.item = "15", .text_box = "5"}},
      {"$I10", "2,Tc-2: K(CA), -200 , 1372 ,10,,,Y,N"}));
  UserChooseEntry(screen, 0, "Tc-2: K(CA)");
  EXPECT_EQ(screen.Image.Value(1, 14), "-200");
  EXPECT_EQ(screen.Image.Value(1, 15), "1372");
  EXPECT_EQ(ItemBox(screen, "14").Text(), "-200");
}

TEST(UniversalInputEditsTest, ChoosingAnOutputTypeSetsTheOutputScaleOnly) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  UniversalInputFixture::BuildWith(screen, {{10, "mV-Z:"}, {11, "mV-0:"}, {12, "-5"}, {13, "5"}, {14, "1"}, {15, "9"}});
  UserChooseEntry(screen, 1, "V-3: 0-10V");
  EXPECT_EQ(screen.Image.Value(1, 12), "0");
  EXPECT_EQ(screen.Image.Value(1, 13), "10");
  for (const char* item : {"12", "13"}) {
    EXPECT_EQ(ItemBox(screen, item).Text(), screen.Image.Value(1, std::stoi(item)));
    EXPECT_TRUE(ItemBox(screen, item).Locked());
    EXPECT_EQ(ItemUnitLabel(screen, item).Caption(), "V");
  }
  EXPECT_EQ(ItemBox(screen, "14").Text(), "1");
  EXPECT_EQ(ItemBox(screen, "15").Text(), "9");

  UserChooseEntry(screen, 1, "mV-0:");
  EXPECT_FALSE(ItemBox(screen, "12").Locked());
  EXPECT_EQ(ItemUnitLabel(screen, "12").Caption(), "mV");
}

// A list of an item that steers nothing only stores its choice.
TEST(UniversalInputEditsTest, AnotherListOnlyStoresItsChoice) {
  UniversalInputFixture f;
  ConfigScreen& screen =
      f.StartOnDefinition(DefinitionFile({{.item = "25", .combo = "1", .key = "$I11"}, {.item = "12", .text_box = "2"}},
                                         {"$I11", "11,mV-0:,-10000,10000,100,mV", "12,V-1: 0-5V,0,5,1,V"}));
  UniversalInputFixture::BuildWith(screen, {{12, "3"}});
  screen.DataModified = false;
  UserChooseEntry(screen, 1, "V-1: 0-5V");
  EXPECT_EQ(screen.Image.Value(1, 25), "V-1: 0-5V");
  EXPECT_EQ(screen.Image.Value(1, 12), "3");
  EXPECT_EQ(screen.Image.Value(1, 13), "");
  EXPECT_TRUE(screen.DataModified);
}

TEST(UniversalInputEditsTest, EditingABoxThatCheckInvertedRestoresItsColours) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  TextBox& box = ItemBox(screen, "26");
  MarkTextInvalid(screen, box.Index(), 1);
  screen.DataModified = false;
  UserTypeInto(screen, box.Index(), " 5 ");
  EXPECT_EQ(box.BackColor(), ItemColors::kNormalBack);
  EXPECT_EQ(box.ForeColor(), ItemColors::kNormalFore);
  EXPECT_EQ(screen.Image.Value(1, 26), " 5 ");
  EXPECT_TRUE(screen.DataModified);
}

// A thermocouple in deg C switched to deg F: the scale, the monitor values and the alarm values in
// engineering units convert (hysteresis widths as differences), to one decimal at most; the
// monitor boxes stay grey.
TEST(UniversalInputEditsTest, ATemperatureInputConvertsItsItemsToTheChosenUnit) {
  for (const char* type : {"Tc-2: K(CA)", "RB-1: Pt100"}) {
    SCOPED_TRACE(type);
    UniversalInputFixture f;
    ConfigScreen& screen = f.StartOnInstalledDefinition();
    UniversalInputFixture::BuildWith(screen, {{10, type},
                                              {21, "deg C"},
                                              {14, "0"},
                                              {15, "100"},
                                              {4, "25"},
                                              {6, "-17.5"},
                                              {7, "20"},
                                              {38, "AL1SET %"},
                                              {26, "50"},
                                              {27, "10"},
                                              {39, "AL2SET REAL"},
                                              {29, "40"},
                                              {30, "5"}});
    UserClickOption(screen, "optTempUnit", kDegF);
    EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
    const struct {
      const char* item;
      const char* text;
      const char* unit;
    } kShown[] = {{"14", "32", "deg F"},  {"15", "212", "deg F"}, {"04", "77", "deg F"},
                  {"06", "0.5", "deg F"}, {"07", "68", "deg F"},  {"26", "50", "%"},
                  {"27", "10", "%"},      {"29", "104", "deg F"}, {"30", "9", "deg F"}};
    for (const auto& shown : kShown) {
      SCOPED_TRACE(shown.item);
      EXPECT_EQ(ItemBox(screen, shown.item).Text(), shown.text);
      EXPECT_EQ(screen.Image.Value(1, std::stoi(shown.item)), shown.text);
      EXPECT_EQ(ItemUnitLabel(screen, shown.item).Caption(), shown.unit);
    }
    for (const char* item : {"04", "06", "07"}) {
      EXPECT_TRUE(ItemBox(screen, item).Locked()) << item;
      EXPECT_EQ(ItemBox(screen, item).BackColor(), ItemColors::kReadOnlyBack) << item;
    }

    UserClickOption(screen, "optTempUnit", 2);
    EXPECT_EQ(ItemBox(screen, "14").Text(), "273.2");
    EXPECT_EQ(ItemBox(screen, "30").Text(), "5");
  }
}

TEST(UniversalInputEditsTest, AnInputThatIsNoTemperatureStoresTheUnitAndConvertsNothing) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  UniversalInputFixture::BuildWith(screen, {{10, "mV-1: 0-5V"}, {21, "deg C"}, {14, "1"}, {15, "5"}, {4, "3"}});
  UserClickOption(screen, "optTempUnit", kDegF);
  EXPECT_EQ(screen.Image.Value(1, 21), "deg F");
  EXPECT_EQ(ItemBox(screen, "14").Text(), "1");
  EXPECT_EQ(ItemBox(screen, "04").Text(), "3");
  EXPECT_EQ(ItemUnitLabel(screen, "14").Caption(), "V");
}

// The unit a build chooses is the unit the stored values are in: OPEN of a file saved in deg F
// shows its numbers as saved.
TEST(UniversalInputEditsTest, TheBuildsChoiceOfUnitConvertsNothing) {
  UniversalInputFixture f;
  ConfigScreen& screen = f.StartOnInstalledDefinition();
  UniversalInputFixture::BuildWith(screen, {{10, "Tc-2: K(CA)"}, {21, "deg C"}, {14, "0"}, {15, "100"}});
  screen.DataModified = false;
  const std::string file = f.DataPath("saved.cfg");
  test_support::WriteCp932File(file, test_support::ConfigLines("Univ.def",
                                                               {"\"1\",\"10\",\"Tc-2: K(CA)\"", "\"1\",\"14\",\"-100\"",
                                                                "\"1\",\"15\",\"500\"", "\"1\",\"21\",\"deg F\""},
                                                               "", {""}));
  f.ClickOpen(screen, file);
  EXPECT_TRUE(screen.Get<OptionButton>("optTempUnit", kDegF).Value());
  EXPECT_EQ(ItemBox(screen, "14").Text(), "-100");
  EXPECT_EQ(ItemBox(screen, "15").Text(), "500");
  EXPECT_EQ(ItemUnitLabel(screen, "14").Caption(), "deg F");
  EXPECT_FALSE(screen.DataModified);
}

}  // namespace universal_input_edits_test
}  // namespace virdal
