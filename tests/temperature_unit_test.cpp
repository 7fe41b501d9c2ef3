#include "items/temperature_unit_events.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "support/first_generation_lines.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace temperature_unit_test {

using test_support::ChosenUnitLine;
using test_support::ConfigLines;
using test_support::DefinitionFile;
using test_support::FileBytes;
using test_support::InputTypeLine;
using test_support::ItemFixture;
using test_support::kScaleHighBox;
using test_support::kScaleLowBox;
using test_support::OpenFixture;
using test_support::TemperatureLine;
using test_support::TemperatureModel;
using test_support::UnitCaption;
using test_support::TemperatureUnitLine;
using test_support::UserClickOption;

const std::string& BoxText(const ConfigScreen& screen, int box) { return screen.Get<TextBox>("Text", box).Text(); }
// The model's item screen built from the stored values, as after an UPLOAD or an OPEN.
ConfigScreen& ShowStored(ItemFixture& f, const std::string& model,
                         const std::vector<std::pair<int, std::string>>& values) {
  ConfigScreen& screen = f.StartOnModel(model, TemperatureModel());
  ItemFixture::BuildWith(screen, values);
  screen.DataModified = false;
  return screen;
}

TEST(TemperatureUnitTest, AUnitChoiceConvertsTheMarkedRowsToWholeNumbers) {
  const struct {
    const char* what;
    const char* model;
    const char* type;
    const char* shown_unit;
    const char* low;
    const char* high;
    int button;
    const char* low_after;
    const char* high_after;
  } kCases[] = {
      {"scale ends on the type's limits round inward (73.2 K)", "QK.def", "Tc-2: K(CA)", "deg C", "-200", "1372", 2,
       "74", "1645"},
      {"the same in deg F (2501.6)", "QK.def", "Tc-2: K(CA)", "deg C", "-200", "1372", 1, "-328", "2501"},
      {"ends inside the limits round to the nearest", "QK.def", "Tc-2: K(CA)", "deg C", "100", "1000", 2, "373",
       "1273"},
      {"a stored type not in the list rounds to the nearest", "QK.def", "", "deg C", "-200", "1372", 2, "73", "1645"},
      {"another model rounds to the nearest (77.9)", "QN.def", "Tc-2: K(CA)", "deg C", "25.5", "1372", 1, "78",
       "2502"},
      {"halves round away from zero", "QN.def", "", "deg C", "1.3", "3.3", 2, "275", "277"},
      {"a result just below zero is written \"0\"", "QN.def", "", "deg F", "31.3", "212", 0, "0", "100"},
      {"an empty box converts from \"0\"", "QN.def", "", "deg C", "", "100", 1, "32", "212"},
      {"an empty box under no unit becomes \"0\"", "QN.def", "", "", "", "5.5", 1, "0", "5.5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ItemFixture f;
    ConfigScreen& screen = ShowStored(f, c.model, {{10, c.type}, {21, c.shown_unit}, {14, c.low}, {15, c.high}});
    UserClickOption(screen, "optTempUnit", c.button);
    const std::string unit = screen.Get<OptionButton>("optTempUnit", c.button).Caption();
    EXPECT_EQ(BoxText(screen, kScaleLowBox), c.low_after);
    EXPECT_EQ(BoxText(screen, kScaleHighBox), c.high_after);
    EXPECT_EQ(UnitCaption(screen, 0), unit);
    EXPECT_EQ(UnitCaption(screen, 1), unit);
    EXPECT_EQ(screen.Image.Value(1, 14), c.low_after);
    EXPECT_EQ(screen.Image.Value(1, 15), c.high_after);
    EXPECT_EQ(screen.Image.Value(1, 21), unit);
  }
}

TEST(TemperatureUnitTest, TheFirstClickDuringAnUploadOnlyClearsTheFlag) {
  ItemFixture f;
  ConfigScreen& screen = ShowStored(f, "QN.def", {{21, "deg C"}, {14, "100"}, {15, "200"}});
  screen.UploadRunning = true;
  UserClickOption(screen, "optTempUnit", 2);
  EXPECT_FALSE(screen.UploadRunning);
  EXPECT_EQ(BoxText(screen, kScaleLowBox), "100");
  EXPECT_EQ(UnitCaption(screen, 0), "deg C");
  EXPECT_EQ(screen.Image.Value(1, 21), "deg C");

  UserClickOption(screen, "optTempUnit", 2);
  EXPECT_EQ(BoxText(screen, kScaleLowBox), "373");
  EXPECT_EQ(BoxText(screen, kScaleHighBox), "473");
  EXPECT_EQ(UnitCaption(screen, 0), "K");
  EXPECT_EQ(screen.Image.Value(1, 21), "K");
}

// The unit a build chooses is the unit the stored values are in: OPEN of a file saved in deg F
// shows its numbers under deg F, also where the screen showed deg C and its scale rows, labelled
// with the chosen unit, come after the unit row; SAVE writes the file again as it was.
TEST(TemperatureUnitTest, OpenOfAFileSavedInAnotherUnitKeepsItsNumbers) {
  const struct {
    const char* what;
    std::vector<std::string> definition;
  } kCases[] = {
      {"QK.def as installed", {}},
      {"scale rows after the unit row",
       DefinitionFile({TemperatureUnitLine(), InputTypeLine(), ChosenUnitLine("14", "5", "0"),
                       ChosenUnitLine("15", "6", "1")},
                      {"$I10", "02,Tc-2: K(CA),-200,1372,10,N,Y,,deg C", "$I21", "0,deg C,deg C", "1,deg F,deg F",
                       "2,K,K"})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ItemFixture f;
    ConfigScreen& screen =
        c.definition.empty() ? f.StartOnInstalledModel("QK.def") : f.StartOnModel("QK.def", c.definition);
    ItemFixture::BuildWith(screen, {{10, "Tc-2: K(CA)"}, {21, "deg C"}, {14, "-200"}, {15, "1372"}});
    screen.DataModified = false;
    const std::string saved = f.DataPath("saved.cfg");
    test_support::WriteCp932File(saved, ConfigLines("QK.def",
                                                    {"\"1\",\"10\",\"Tc-2: K(CA)\"", "\"1\",\"14\",\"-100\"",
                                                     "\"1\",\"15\",\"500\"", "\"1\",\"21\",\"deg F\""},
                                                    "", {""}));
    f.ClickOpen(screen, saved);
    EXPECT_EQ(BoxText(screen, kScaleLowBox), "-100");
    EXPECT_EQ(BoxText(screen, kScaleHighBox), "500");
    EXPECT_EQ(UnitCaption(screen, 0), "deg F");
    EXPECT_EQ(UnitCaption(screen, 1), "deg F");
    EXPECT_FALSE(screen.DataModified);

    f.ClickSave(screen, f.DataPath("again.cfg"));
    EXPECT_EQ(FileBytes(f.DataPath("again.cfg")), FileBytes(saved));
  }
}

}  // namespace temperature_unit_test
}  // namespace virdal
