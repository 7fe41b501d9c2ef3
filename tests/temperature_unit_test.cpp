#include "items/temperature_unit_events.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "support/answering_user.h"
#include "support/files_fixture.h"
#include "support/first_generation_lines.h"
#include "support/installed_program.h"
#include "support/scratch_folder.h"

namespace virdal {
namespace temperature_unit_test {

using test_support::BoxOf;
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

// The micro thermocouple and RTD models keep their input scale through every transfer in each
// temperature unit: the unit chosen by the option click, set by UPLOAD from the device, or read from
// a saved file (which may hold the unit as its text or as its device code) reaches the device with
// the scale the user saw, and UPLOAD -> DOWNLOAD -> UPLOAD leaves the device as it was.
using DeviceValues = std::map<std::pair<std::string, std::string>, std::string>;

// The micro models that measure a temperature; the micro screen's device reports and takes its
// scale 25.6 up in deg F.
const char* const kModels[] = {"G8YT2.def", "G8YR2.def", "G8YT.def", "G8YR.def"};
constexpr double kMicroFahrenheitOffset = 25.6;
const char* const kUnits[] = {"deg C", "deg F"};

struct RoundTripCase {
  std::string model;
  std::string type;
  int unit_button;
};

std::string CaseName(const ::testing::TestParamInfo<RoundTripCase>& info) {
  std::string name = info.param.model.substr(0, info.param.model.find('.')) + "_" + info.param.type + "_" +
                     (info.param.unit_button == 0 ? "degC" : "degF");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Every input type each model offers, but its user table, whose DOWNLOAD wants the table too.
std::vector<RoundTripCase> RoundTripCases() {
  std::vector<RoundTripCase> cases;
  test_support::InstalledProgram program;
  for (const char* model : kModels) {
    const ConfigScreen& screen = program.Choose(model);
    const TextTable& types = screen.Definition.Option("$I10");
    for (int row = types.first_row(); row < types.end_row(); ++row) {
      const std::string& name = types.Cell(row, 1);
      if (name.empty() || name.starts_with("User's")) continue;
      for (int unit = 0; unit < 2; ++unit) cases.push_back({model, name, unit});
    }
  }
  return cases;
}

// A program on the model with its factory device, answering every question so that the step goes
// on.
struct RoundTripRun {
  test_support::ServedProgram program;
  ConfigScreen* screen = nullptr;

  explicit RoundTripRun(const std::string& model) {
    for (int n = 0; n < 1'000; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
    screen = &program.Start(model);
  }
  ConfigScreen& s() { return *screen; }

  std::vector<ShownBox> Click(const char* button) {
    program.headless.messages.ClearLog();
    test_support::OpenFixture::Click(s(), button);
    return program.headless.messages.Log();
  }
  // What the device holds, its scale items as the numbers they hold ("-200.000" is "-200").
  DeviceValues Device() {
    DeviceValues values = program.store().Values();
    for (const char* item : {"14", "15"}) {
      std::string& held = values[{"01", item}];
      const std::string second = SecondToken(held);
      held = FormatNumber(LeadingNumber(FirstToken(held))) + (second.empty() ? "" : " " + FormatNumber(LeadingNumber(second)));
    }
    return values;
  }

  TextBox& ScaleBox(int end) {
    const char* keys[2][2] = {{"14_0", "14_100"}, {"14", "15"}};
    const bool pair = s().id() == ScreenId::g8QyConfig;
    return s().Get<TextBox>("Text", FindItemTextIndex(s().Definition.Data, "01", keys[pair ? 0 : 1][end]));
  }
  // The two numbers the scale boxes show.
  std::vector<double> Scale() { return {LeadingNumber(ScaleBox(0).Text()), LeadingNumber(ScaleBox(1).Text())}; }

  void ChooseType(const std::string& type) {
    const int index = FindItemRow(s().Definition.Data, "01", "10");
    auto& list = s().Get<ComboBox>("Combo", ControlIndexAt(s().Definition.Data, index, 10));
    test_support::OpenFixture::Show(list);
    for (int entry = 0; entry < list.ListCount(); ++entry)
      if (list.List(entry) == type) {
        ASSERT_TRUE(list.UserChoose(entry));
        return;
      }
    FAIL() << type << " is not offered";
  }
  void ChooseUnit(int button) {
    auto& option = s().Get<OptionButton>("optTempUnit", button);
    test_support::OpenFixture::Show(option);
    option.UserClick();
  }
};

// Part of the message of a DOWNLOAD refused for a sensor table the shipped data lack.
constexpr const char* kTableNotShipped = "が見つからないか、正しくありません";

bool Uploaded(const std::vector<ShownBox>& log) { return !log.empty() && log.back() == BoxOf(MsgUploadComplete); }

// The scale the device holds for what the screen shows: the two numbers, 25.6 up on the micro
// screen in deg F.
std::vector<double> HeldScale(const RoundTripRun& run, const std::vector<double>& shown, int unit_button) {
  const double offset = run.screen->id() == ScreenId::g8QyConfig && unit_button == 1 ? kMicroFahrenheitOffset : 0;
  return {shown[0] + offset, shown[1] + offset};
}

std::vector<double> DeviceScale(RoundTripRun& run) {
  const DeviceValues device = run.Device();
  if (run.s().id() == ScreenId::g8QyConfig) {
    const std::string& pair = device.at({"01", "14"});
    return {LeadingNumber(FirstToken(pair)), LeadingNumber(SecondToken(pair))};
  }
  return {LeadingNumber(device.at({"01", "14"})), LeadingNumber(device.at({"01", "15"}))};
}

void ExpectScale(const std::vector<double>& held, const std::vector<double>& expected) {
  ASSERT_EQ(held.size(), expected.size());
  for (std::size_t end = 0; end < held.size(); ++end) EXPECT_NEAR(held[end], expected[end], 1e-9) << "end " << end;
}

// DOWNLOAD completed; else the last message it showed.
::testing::AssertionResult Downloaded(const std::vector<ShownBox>& log) {
  if (!log.empty() && log.back() == BoxOf(MsgDownloadComplete)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (log.empty() ? std::string("no message") : log.back().prompt);
}

class TemperatureUnitRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(TemperatureUnitRoundTripTest, TheDeviceKeepsTheScaleHoweverTheUnitWasSet) {
  const RoundTripCase& c = GetParam();
  test_support::ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "unit.cfg";

  // The option click: the device gets the scale the user saw, in the unit chosen.
  RoundTripRun clicked(c.model);
  ASSERT_TRUE(Uploaded(clicked.Click("cmdUpload")));
  clicked.ChooseType(c.type);
  clicked.ChooseUnit(c.unit_button);
  const std::vector<double> shown = clicked.Scale();
  const std::vector<ShownBox> first_download = clicked.Click("cmdDownload");
  if (!first_download.empty() && first_download.back().prompt.find(kTableNotShipped) != std::string::npos)
    GTEST_SKIP() << "the shipped data lack the type's sensor table, so DOWNLOAD refuses it before its first write";
  ASSERT_TRUE(Downloaded(first_download));
  const DeviceValues device = clicked.Device();
  EXPECT_EQ(device.at({"01", "21"}), kUnits[c.unit_button]);
  ExpectScale(DeviceScale(clicked), HeldScale(clicked, shown, c.unit_button));
  clicked.program.headless.files.Choose(file.string());
  clicked.Click("cmdSave");

  // UPLOAD takes the unit from the device: it shows what the user set, and sending it back changes
  // nothing.
  ASSERT_TRUE(Uploaded(clicked.Click("cmdUpload")));
  EXPECT_TRUE(clicked.s().Get<OptionButton>("optTempUnit", c.unit_button).Value());
  ExpectScale(clicked.Scale(), shown);
  ASSERT_TRUE(Downloaded(clicked.Click("cmdDownload")));
  EXPECT_EQ(clicked.Device(), device);
  ASSERT_TRUE(Uploaded(clicked.Click("cmdUpload")));
  ExpectScale(clicked.Scale(), shown);

  // OPEN of the saved file, with the unit as its text and as its device code, into a program whose
  // device is as it left the factory: DOWNLOAD gives the device what the first one gave.
  const std::string saved = FileBytes(file);
  const std::string as_text = "\"1\",\"21\",\"" + std::string(kUnits[c.unit_button]) + "\"";
  ASSERT_NE(saved.find(as_text), std::string::npos);
  std::string as_code = saved;
  as_code.replace(saved.find(as_text), as_text.size(), "\"1\",\"21\",\"" + std::to_string(c.unit_button) + "\"");
  for (const std::string& bytes : {saved, as_code}) {
    SCOPED_TRACE(bytes == saved ? "unit as text" : "unit as code");
    test_support::WriteFileBytes(file, bytes);
    RoundTripRun opened(c.model);
    opened.program.headless.files.Choose(file.string());
    opened.Click("cmdOpen");
    EXPECT_TRUE(opened.s().Get<OptionButton>("optTempUnit", c.unit_button).Value());
    ExpectScale(opened.Scale(), shown);
    ASSERT_TRUE(Downloaded(opened.Click("cmdDownload")));
    EXPECT_EQ(opened.Device(), device);
  }
}

INSTANTIATE_TEST_SUITE_P(MicroTemperatureModels, TemperatureUnitRoundTripTest, ::testing::ValuesIn(RoundTripCases()), CaseName);

}  // namespace temperature_unit_test
}  // namespace virdal
