// DOWNLOAD of the compact first generation through its button: the device checks, CHECK, the
// EEPROM stage with its model data, calibration copies and sensor tables, then the item download,
// against a simulated device whose identity items follow its EEPROM.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/text/numbers.h"
#include "common/texts/messages.h"
#include "common/texts/refusal_messages.h"
#include "devsim/compact_eeprom_items.h"
#include "devsim/eeprom.h"
#include "devsim/eeprom_dialogue.h"
#include "files/definition_lookups.h"
#include "linearizer/linearizer_eeprom_steps.h"
#include "support/download_fixture.h"
#include "support/eeprom_fixture.h"
#include "support/installed_program.h"
#include "support/item_fixture.h"
#include "support/sensor_table_folder.h"
#include "tables/sensor_table_list.h"

namespace virdal {
namespace compact_download_test {

using test_support::BoxOf;
using test_support::Transcript;

// The model data as a device of the family holds it: the model text, the ADC input type, the
// input and output type codes and texts.
struct ModelData {
  std::string model_text;
  int adc_type;
  int input_code;
  std::string input_text;
  int output_code;
  std::string output_text;
};

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }
std::string Padded(const std::string& text) { return std::string(16 - text.size(), ' ') + text; }

const CalendarDate kToday{2013, 7, 5};

// The installed program on a compact first-generation model whose device keeps its model data in
// an EEPROM; the screen holds what an UPLOAD read from the device as `on_screen`.
struct CompactDownload : test_support::DownloadProgram {
  devsim::Eeprom eeprom;
  devsim::EepromDialogue dialogue{eeprom};
  ConfigScreen* screen = nullptr;
  // The screen's own linearizer step, which the runs stand in for unless a test puts it back.
  std::function<bool()> linearizer_step;

  CompactDownload(const std::string& def_file, const ModelData& on_screen) {
    screen = &Start(def_file);
    devsim::FollowEepromModelData(*device, dialogue, eeprom);
    Hold(on_screen);
    HoldDefaultScales(on_screen);
    eeprom.Seed(513, "\x01");
    EXPECT_TRUE(Upload(*screen));
    screen->Download.Today = [] { return kToday; };
    linearizer_step = screen->Download.DownloadLinearizer;
    screen->Download.DownloadLinearizer = [] { return true; };
  }
  // The device's EEPROM holds this model data.
  void Hold(const ModelData& data) {
    eeprom.Seed(48, Padded(data.model_text));
    eeprom.Seed(77, Byte(data.adc_type) + Byte(data.input_code) + Byte(data.output_code));
    eeprom.Seed(80, Padded(data.input_text));
    eeprom.Seed(96, Padded(data.output_text));
  }
  // The device's input and output scales are the default ranges of these types, which it reports
  // with the type's unit (a temperature in deg C), so that CHECK and the read-back pass.
  void HoldDefaultScales(const ModelData& data) {
    HoldDefaultRange("$I10", data.input_text, "14", "15");
    HoldDefaultRange("$I11", data.output_text, "12", "13");
  }
  void HoldDefaultRange(const char* section, const std::string& type, const char* low, const char* high) {
    const TextTable& types = screen->Definition.Option(section);
    const int row = FindOptionRow(types, type, 1);
    if (row < 0) return;
    const std::string& unit = types.Cell(row, 5);
    for (const auto& [item, value] : {std::pair{low, types.Cell(row, 2)}, {high, types.Cell(row, 3)}}) {
      devsim::StoredItem& stored = *device->store().Find("01", item);
      stored.value = FormatFixedDecimals(std::stod(value), 2);
      stored.unit = unit.empty() ? "deg C" : unit;
    }
  }
  void Run() {
    ClearLogs();
    Download(*screen);
  }
  const Transcript& Commands() const { return line.Transcript(); }
};

const ModelData kVoltage = {"G2YV-FB-R", 0, 5, "DC 0-10V", 1, "DC 0-20mA"};
const ModelData kThermocoupleK = {"G2YT-KB-R", 0, 1, "K", 1, "DC 0-20mA"};

// The bytes a calibration copy makes active from a set whose first value is `first`: input sets
// keep 2 bytes of it at 193, output sets at 349.
std::string FirstValue(int first) { return test_support::LittleEndian(first, 2); }

// Input set k at 237 and output set k at 373, each told apart by its first value (1000 + k,
// 3000 + k).
void SeedCalibrationSets(devsim::Eeprom& eeprom) {
  for (int k = 0; k < 3; ++k) {
    eeprom.Seed(237 + 16 * k, test_support::CalibrationSet(1000 + k, 200, 500000, 100000, 70000, -5000));
    eeprom.Seed(373 + 16 * k, test_support::CalibrationSet(3000 + k, 1000, 900, 100, 80000, 60000));
  }
}

// Whether the table number at 0x201 was written (the table download marks it first).
bool TableNumberWritten(const Transcript& commands) {
  const std::vector<std::string> writes = test_support::DataWrites(commands);
  return std::any_of(writes.begin(), writes.end(),
                     [](const std::string& write) { return write.starts_with("DS0201-1 "); });
}

// The writes of group 01's configuration items in a transcript (the mode item left out), each as
// its item and the data sent ("13=20.00"), in order.
std::vector<std::string> ItemWrites(const Transcript& commands) {
  std::vector<std::string> writes;
  for (std::size_t n = 0; n + 2 < commands.size(); ++n) {
    const std::string& item = commands[n + 1];
    const std::string& data = commands[n + 2];
    if (commands[n] == "G01" && item.starts_with("I") && item != "I01" && data.starts_with("D") && data.size() > 1)
      writes.push_back(item.substr(1) + "=" + data.substr(1));
  }
  return writes;
}

// End to end on the two places a model keeps its output type code: the opening of the DOWNLOAD,
// the model data afterwards and the stage's bar, then the item download in slot order.
TEST(CompactDownloadTest, TheEepromModelDataIsRewrittenBeforeTheItems) {
  const struct {
    const char* def_file;
    ModelData on_screen;
    ModelData device;
    int output_code_at;
  } cases[] = {
      {"G2YV.def", kVoltage, {"G2YV-CA-R", 1, 2, "DC 0-1V", 0, "DC 4-20mA"}, 79},
      {"G8YV.def",
       {"G8YV-FB-R", 0, 5, "DC 0-10V", 1, "DC 0-20mA"},
       {"G8YV-CA-R", 1, 2, "DC 0-1V", 0, "DC 4-20mA"},
       158},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.def_file);
    CompactDownload program(test.def_file, test.on_screen);
    program.Hold(test.device);
    SeedCalibrationSets(program.eeprom);
    program.Run();

    const Transcript& commands = program.Commands();
    const Transcript opening = {"G00", "I99",                                     // communication test
                                "G01", "I01", "D1",                               // programming mode
                                "G01", "I00",                                     // the model's name
                                "G99", "I10", "DS004D-1", "D",                    // the ADC input type
                                "G01", "I10", "D",                                // input type
                                "G01", "I11", "D",                                // output type
                                "G99", "I10", "DS0030-8", "D", "DS0038-8", "D"};  // the model text
    ASSERT_GE(commands.size(), opening.size());
    EXPECT_EQ(Transcript(commands.begin(), commands.begin() + static_cast<long>(opening.size())), opening);
    const ModelData& chosen = test.on_screen;
    EXPECT_EQ(program.eeprom.Peek(72, 4), "\x05\x07\xDD\x07") << "the injected date";
    EXPECT_EQ(program.eeprom.Peek(77, 2), Byte(chosen.adc_type) + Byte(chosen.input_code));
    EXPECT_EQ(program.eeprom.Peek(test.output_code_at, 1), Byte(chosen.output_code));
    EXPECT_EQ(program.eeprom.Peek(80, 16), Padded(chosen.input_text));
    EXPECT_EQ(program.eeprom.Peek(96, 16), Padded(chosen.output_text));
    EXPECT_EQ(program.eeprom.Peek(48, 16), Padded(chosen.model_text));
    const std::vector<double> stage = {0, 20, 40, 60, 80, 100};
    EXPECT_NE(std::search(program.bar.begin(), program.bar.end(), stage.begin(), stage.end()), program.bar.end());

    // The tag left empty goes down as ten blanks, first.
    const std::vector<std::string> items = {"02=          ", "10=5", "11=1", "12=0.00", "13=20.00", "14=0.00",
                                            "15=10.00", "16=0", "19=0", "20=0.00", "22=0", "23=0"};
    EXPECT_EQ(ItemWrites(commands), items);
    EXPECT_EQ(program.device->store().Value("01", "10"), chosen.input_text);
    EXPECT_EQ(program.device->store().Value("01", "11"), chosen.output_text);
    EXPECT_EQ(program.device->store().Value("01", "13"), "20.00");
    EXPECT_EQ(program.headless.messages.Log(),
              (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
    EXPECT_EQ(program.bar.back(), 0);
  }
}

// A tag typed with blanks at its ends goes down as UPLOAD reads it back, so that a second DOWNLOAD
// of what UPLOAD shows leaves the device as it was.
TEST(CompactDownloadTest, ATagWithBlanksAtItsEndsGoesDownAsUploadReadsItBack) {
  const struct {
    const char* def_file;
    ModelData on_screen;
  } cases[] = {
      {"G2YV.def", kVoltage},
      {"G8YV.def", {"G8YV-FB-R", 0, 5, "DC 0-10V", 1, "DC 0-20mA"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.def_file);
    CompactDownload program(test.def_file, test.on_screen);
    const int tag_box = FindItemTextIndex(program.screen->Definition.Data, "01", "02");
    ASSERT_GE(tag_box, 0);
    test_support::DownloadProgram::Type(*program.screen, tag_box, "  TT 01  ");
    for (int download = 0; download < 2; ++download) {
      SCOPED_TRACE(download);
      program.Run();
      const std::vector<std::string> writes = ItemWrites(program.Commands());
      ASSERT_FALSE(writes.empty());
      EXPECT_EQ(writes.front(), "02=TT 01");
      EXPECT_EQ(program.device->store().Value("01", "02"), "TT 01");
      EXPECT_EQ(program.headless.messages.Log(),
                (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
      program.headless.messages.Answer(MsgAnswer::kNo);  // the edited data is not saved to a file first
      ASSERT_TRUE(program.Upload(*program.screen));
      EXPECT_EQ(program.screen->Image.Value(1, 2), "TT 01");
    }
  }
}

const ModelData kThermocoupleJ = {"G2YT-JB-R", 0, 3, "J", 1, "DC 0-20mA"};

// What a DOWNLOAD that passed the device checks hands to the table and calibration steps.
TEST(CompactDownloadTest, TheTableAndCalibrationStepsFollowTheDevice) {
  const struct {
    const char* name;
    const char* def_file;
    ModelData on_screen;
    ModelData device;
    std::string table_number_before;
    bool table_sent;
    int active_input;   // first value of the active input set; 0: none copied
    int active_output;  // of the active output set; 0: none copied
  } cases[] = {
      {"same types: no table, no copy", "G2YT.def", kThermocoupleK, kThermocoupleK, "\x01", false, 0, 0},
      {"thermocouple type changed: the new type's table", "G2YT.def", kThermocoupleK, kThermocoupleJ, "\x01", true, 0,
       0},
      {"same type, another table held", "G2YT.def", kThermocoupleK, kThermocoupleK, "\x63", true, 0, 0},
      {"calibration head with another ADC type",
       "G2YV.def",
       kVoltage,
       {"G2YV-CB-R", 1, 2, "DC 0-1V", 1, "DC 0-20mA"},
       "\x01",
       false,
       1000,
       0},
      {"output mismatch: the output code's set",
       "G2YT.def",
       kThermocoupleK,
       {"G2YT-KA-R", 0, 1, "K", 0, "DC 4-20mA"},
       "\x01",
       false,
       0,
       3001},
      {"output mismatch on the later family: set 2",
       "G8YV.def",
       {"G8YV-FB-R", 0, 5, "DC 0-10V", 1, "DC 0-20mA"},
       {"G8YV-FA-R", 0, 5, "DC 0-10V", 0, "DC 4-20mA"},
       "\x01",
       false,
       0,
       3002},
  };
  for (const auto& test : cases) {
    CompactDownload program(test.def_file, test.on_screen);
    program.Hold(test.device);
    SeedCalibrationSets(program.eeprom);
    program.eeprom.Seed(513, test.table_number_before);
    program.Run();
    EXPECT_EQ(TableNumberWritten(program.Commands()), test.table_sent) << test.name;
    EXPECT_EQ(program.eeprom.Peek(513, 1), test.table_sent ? "\x01" : test.table_number_before) << test.name;
    EXPECT_EQ(program.eeprom.Peek(193, 2), test.active_input ? FirstValue(test.active_input) : "\xFF\xFF") << test.name;
    EXPECT_EQ(program.eeprom.Peek(349, 2), test.active_output ? FirstValue(test.active_output) : "\xFF\xFF")
        << test.name;
    EXPECT_EQ(program.eeprom.Peek(80, 16), Padded(test.on_screen.input_text)) << test.name;
  }
}

// How often a command was sent.
long Sent(const Transcript& commands, const std::string& command) {
  return std::count(commands.begin(), commands.end(), command);
}

TEST(CompactDownloadTest, ANewThermocoupleTypeTakesItsTableOnce) {
  const test_support::SensorTableFolder tables;
  CompactDownload program("G2YT.def", kThermocoupleK);
  program.Hold(kThermocoupleJ);
  program.eeprom.Seed(513, "\x03");
  program.Run();
  EXPECT_EQ(Sent(program.Commands(), "DS0201-1"), 2) << "the marks 99 and 1, and no read of the number held";
  const std::string points = tables.EepromPoints(SensorKind::kThermocouple, 1);
  EXPECT_EQ(program.eeprom.Peek(2960, 5232), points);
  EXPECT_EQ(program.eeprom.Peek(0x200, 23), tables.EepromHeader(SensorKind::kThermocouple, 1));
  const auto after_the_second_block = [](double percent) { return std::abs(percent - 100.0 / 653) < 1e-9; };
  EXPECT_NE(std::find_if(program.bar.begin(), program.bar.end(), after_the_second_block), program.bar.end())
      << "each of the 654 blocks moves the screen's bar";

  program.Run();
  EXPECT_FALSE(TableNumberWritten(program.Commands())) << "the device holds the table now";
}

const Transcript kMonitorMode = {"G01", "I01", "D0"};

// The last commands sent, as many as `tail` has.
Transcript Ending(const Transcript& commands, std::size_t count) {
  return count > commands.size() ? commands : Transcript(commands.end() - static_cast<long>(count), commands.end());
}

// What the stage sends before it refuses: EEPROM access and the read of the model text, then
// monitor mode, which the end of the DOWNLOAD writes once more.
const Transcript kRefusedStage = {"G99", "I10", "DS0030-8", "D",   "DS0038-8", "D",
                                  "G01", "I01", "D0",       "G01", "I01",      "D0"};

// The message for a standard table that must go down but whose file is not in its folder.
ShownBox TableMissingBox(const std::string& file_name) {
  const std::string folder = (test_support::kInstalledFolder / "system" / "g2Qy").string();
  return BoxOf([&](MessageBoxHost& host) { MsgSensorTableFileMissing(host, file_name, folder); });
}

// The stage's own checks before its first write. A type name with a blank behind it passes CHECK,
// which compares it trimmed, but names no row of the type table.
TEST(CompactDownloadTest, WhatTheStageRefusesLeavesTheEepromAsItWas) {
  const auto write_error = [](MessageBoxHost& host) { MsgEepromWriteError(host); };
  const ModelData kUserDefined = {"G2YT-XB-R", 0, 13, "User's Define", 1, "DC 0-20mA"};
  const struct {
    const char* name;
    const char* def_file;
    ModelData on_screen;
    ModelData device;
    int edited_item;  // 0: the screen shows what UPLOAD read
    std::string edited_value;
    std::vector<ShownBox> boxes;
  } cases[] = {
      {"an input type the table lacks", "G2YT.def", kUserDefined, kThermocoupleK, 10, "User's Define ",
       test_support::Boxes({test_support::ItemInvalid("Item10"), MsgBadInputTypeNumber})},
      {"an output type the table lacks", "G2YV.def", kVoltage, kVoltage, 11, "DC 0-20mA ",
       test_support::Boxes({test_support::ItemInvalid("Item11"), MsgBadOutputTypeNumber})},
      {"a model text over 16 characters",
       "G2YT.def",
       {"G2YT-PRB-R", 0, 0, "PR", 1, "DC 0-20mA"},
       {"G2YT-KB-RRRRRRRR", 0, 1, "K", 1, "DC 0-20mA"},
       0,
       "",
       test_support::Boxes({write_error})},
      {"an RTD type whose table is not shipped",
       "G2YR.def",
       {"G2YR-HB-R", 0, 3, "Pt50", 1, "DC 0-20mA"},
       {"G2YR-QB-R", 0, 2, "Pt100", 1, "DC 0-20mA"},
       0,
       "",
       {TableMissingBox("RTD03_Pt50_81.tct")}},
  };
  for (const auto& test : cases) {
    CompactDownload program(test.def_file, test.on_screen);
    program.Hold(test.device);
    program.eeprom.Seed(513, Byte(test.device.input_code));
    if (test.edited_item) program.screen->Image.SetValue(1, test.edited_item, test.edited_value);
    const std::string before = program.eeprom.Peek(0, devsim::Eeprom::kSize);
    program.Run();
    std::vector<ShownBox> boxes = {BoxOf(AskStartDownload)};
    boxes.insert(boxes.end(), test.boxes.begin(), test.boxes.end());
    EXPECT_EQ(program.headless.messages.Log(), boxes) << test.name;
    EXPECT_TRUE(program.eeprom.Peek(0, devsim::Eeprom::kSize) == before) << test.name << ": nothing written";
    EXPECT_EQ(Ending(program.Commands(), kRefusedStage.size()), kRefusedStage) << test.name;
    EXPECT_TRUE(ItemWrites(program.Commands()).empty()) << test.name << ": no item written";
    EXPECT_EQ(program.bar.back(), 0) << test.name;
    EXPECT_TRUE(program.screen->Get<CommandButton>("cmdDownload").Enabled()) << test.name;
  }
}

const ModelData kThermocoupleU = {"G2YT-UB-R", 0, 10, "U", 1, "DC 0-20mA"};
const ModelData kRtdPt50 = {"G2YR-HB-R", 0, 3, "Pt50", 1, "DC 0-20mA"};

// The types whose table file is not shipped: the device that already holds the type's table (the
// table number at 0x201) is downloaded without it; one that would need it is refused before the
// first write, with the file and its folder named, and is left as it was.
TEST(CompactDownloadTest, ATableNotShippedIsAskedForOnlyWhenTheDeviceNeedsIt) {
  const struct {
    const char* name;
    const char* def_file;
    ModelData on_screen;
    ModelData device;
    std::string table_number_held;
    // The file the refusal names; "": the DOWNLOAD completes.
    std::string missing_file;
    Transcript ending;
  } cases[] = {
      {"U, its table held", "G2YT.def", kThermocoupleU, kThermocoupleU, "\x0A", "", {}},
      {"Pt50, its table held", "G2YR.def", kRtdPt50, kRtdPt50, "\x03", "", {}},
      {"U over table 1", "G2YT.def", kThermocoupleU, kThermocoupleU, "\x01", "TC_TypeU_10.tct",
       {"G99", "I10", "DS0030-8", "D", "DS0038-8", "D", "DS0201-1", "D", "G01", "I01", "D0", "G01", "I01", "D0"}},
      {"U over a cut-short table", "G2YT.def", kThermocoupleU, kThermocoupleU, "\x63", "TC_TypeU_10.tct",
       {"G99", "I10", "DS0030-8", "D", "DS0038-8", "D", "DS0201-1", "D", "G01", "I01", "D0", "G01", "I01", "D0"}},
      {"U after K", "G2YT.def", kThermocoupleU, kThermocoupleK, "\x0A", "TC_TypeU_10.tct", kRefusedStage},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CompactDownload program(test.def_file, test.on_screen);
    program.Hold(test.device);
    program.eeprom.Seed(513, test.table_number_held);
    const std::string before = program.eeprom.Peek(0, devsim::Eeprom::kSize);
    program.Run();

    const Transcript& commands = program.Commands();
    EXPECT_FALSE(TableNumberWritten(commands)) << "no table goes down";
    EXPECT_EQ(program.eeprom.Peek(513, 1), test.table_number_held);
    if (test.missing_file.empty()) {
      EXPECT_EQ(program.headless.messages.Log(),
                (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
      EXPECT_EQ(program.eeprom.Peek(80, 16), Padded(test.on_screen.input_text));
      EXPECT_FALSE(ItemWrites(commands).empty());
      EXPECT_EQ(program.device->store().Value("01", "01"), "0");
      continue;
    }
    EXPECT_EQ(program.headless.messages.Log(),
              (std::vector<ShownBox>{BoxOf(AskStartDownload), TableMissingBox(test.missing_file)}));
    EXPECT_TRUE(program.eeprom.Peek(0, devsim::Eeprom::kSize) == before) << "nothing written";
    EXPECT_EQ(Ending(commands, test.ending.size()), test.ending);
    EXPECT_TRUE(ItemWrites(commands).empty());
    EXPECT_EQ(program.bar.back(), 0);
  }
}

const ModelData kLinearized = {"G2YF-FB-R", 0, 5, "DC 0-10V", 1, "DC 0-20mA"};

// The user linearizer of the EEPROM models goes down with the DOWNLOAD exactly when CHECK judged it:
// with the linearization off (its tab out of reach) the table on the screen is not written, whatever
// it holds, and the device keeps its own.
TEST(CompactDownloadTest, TheUserLinearizerGoesDownOnlyWithTheLinearizationOn) {
  const struct {
    const char* name;
    int option;  // the Opt_Lnr button chosen last
    std::vector<const char*> points;
    bool completes;
    bool table_written;
  } cases[] = {
      {"off, a point not rising", 0, {"0", "0", "50", "50", "40", "60", "100", "100"}, true, false},
      {"off, rising points", 0, {"0", "0", "50", "60", "100", "100"}, true, false},
      {"on, rising points", 1, {"0", "0", "50", "60", "100", "100"}, true, true},
      {"on, a point not rising", 1, {"0", "0", "50", "50", "40", "60", "100", "100"}, false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CompactDownload program("G2YF.def", kLinearized);
    program.screen->Download.DownloadLinearizer = program.linearizer_step;
    program.eeprom.Seed(513, "\x01");
    ConfigScreen& screen = *program.screen;
    test_support::UserClickOption(screen, "Opt_Lnr", 1);
    for (int item = 0; item < static_cast<int>(test.points.size()); ++item)
      screen.Image.SetValue(2, item, test.points[item]);
    RefreshLinearizerGrid(screen);
    test_support::UserClickOption(screen, "Opt_Lnr", test.option);

    program.Run();

    const std::vector<ShownBox>& boxes = program.headless.messages.Log();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), test.completes ? BoxOf(MsgDownloadComplete) : BoxOf(MsgInvalidData));
    EXPECT_EQ(TableNumberWritten(program.Commands()), test.table_written);
    EXPECT_EQ(program.eeprom.Peek(513, 1), test.table_written ? "\x65" : "\x01");
    EXPECT_EQ(program.device->store().Value("01", "01"), "0");
  }
}

// Where the stage fails after its first write: a refused address command, or the output set of a
// mismatch.
constexpr int kBlock300 = 2960 + 8 * 300;
// A complete table 1's header, its other fields told apart from any the download writes.
const std::string kOldHeader = "\x11\x01" + std::string(21, '\x11');

// A failure after the stage's first write: what was written stays, the device is put back into
// monitor mode before the write error, and no item is written.
TEST(CompactDownloadTest, AFailureAfterTheFirstWriteKeepsWhatWasWritten) {
  const struct {
    const char* name;
    const char* def_file;
    ModelData on_screen;
    ModelData device;
    int refused_address;
    std::string header_after;
    Transcript last_sent;  // before monitor mode
  } cases[] = {
      {"a table block refused mid-way",
       "G2YT.def",
       kThermocoupleK,
       kThermocoupleJ,
       kBlock300,
       "\x11\x63" + kOldHeader.substr(2),
       {"DS14F0-8"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CompactDownload program(test.def_file, test.on_screen);
    program.Hold(test.device);
    program.eeprom.Seed(0x200, kOldHeader);
    program.dialogue.InjectFault(test.refused_address, 1, devsim::EepromFault::kRefuseAddress);
    program.Run();

    const std::vector<ShownBox> boxes = {BoxOf(AskStartDownload), BoxOf(MsgEepromWriteError)};
    ASSERT_EQ(program.headless.messages.Log(), boxes);
    EXPECT_EQ(boxes.back().style, 48);
    EXPECT_EQ(boxes.back().title, "EEPROM");
    Transcript ending = test.last_sent;
    for (int twice = 0; twice < 2; ++twice) ending.insert(ending.end(), kMonitorMode.begin(), kMonitorMode.end());
    EXPECT_EQ(Ending(program.Commands(), ending.size()), ending) << "monitor mode by the stage, and at the end";
    EXPECT_EQ(program.eeprom.Peek(80, 16), Padded(test.on_screen.input_text)) << "the model data stays written";
    EXPECT_EQ(program.eeprom.Peek(96, 16), Padded(test.on_screen.output_text));
    EXPECT_EQ(program.eeprom.Peek(0x200, 23), test.header_after) << "the table number 99 only while written";
    EXPECT_TRUE(ItemWrites(program.Commands()).empty()) << "no item written";
    EXPECT_EQ(program.bar.back(), 0);
  }
}

// An output type whose code names none of the device's three output calibration sets would fail at
// their copy: the DOWNLOAD refuses it with the same write error before anything is written.
TEST(CompactDownloadTest, AnOutputTypeWithoutACalibrationSetIsRefusedBeforeAnyWrite) {
  CompactDownload program("G2YV.def", {"G2YV-FD-R", 0, 5, "DC 0-10V", 3, "DC 0-5V"});
  program.Hold(kVoltage);
  program.eeprom.Seed(0x200, kOldHeader);
  const std::string eeprom_before = program.eeprom.Peek(0, 8192);
  program.Run();

  EXPECT_EQ(program.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgEepromWriteError)}));
  EXPECT_EQ(program.eeprom.Peek(0, 8192), eeprom_before);
  EXPECT_TRUE(ItemWrites(program.Commands()).empty());
  Transcript ending;
  for (int twice = 0; twice < 2; ++twice) ending.insert(ending.end(), kMonitorMode.begin(), kMonitorMode.end());
  EXPECT_EQ(Ending(program.Commands(), ending.size()), ending);
  EXPECT_EQ(program.bar.back(), 0);
}

// A table cut short leaves 99 as the number held: the next DOWNLOAD, to which the device's input type
// is then unchanged, reads it and writes the whole table again.
TEST(CompactDownloadTest, ATableCutShortIsWrittenAgainByTheNextDownload) {
  const test_support::SensorTableFolder tables;
  CompactDownload program("G2YT.def", kThermocoupleK);
  program.Hold(kThermocoupleJ);
  program.eeprom.Seed(513, "\x03");
  program.dialogue.InjectFault(kBlock300, 1, devsim::EepromFault::kRefuseAddress);
  program.Run();
  ASSERT_EQ(program.eeprom.Peek(513, 1), "\x63");

  program.Run();
  const std::vector<ShownBox>& boxes = program.headless.messages.Log();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), BoxOf(MsgEepromWriteError)), 0);
  const Transcript read_then_marked = {"G99", "I10", "DS0201-1", "D",  // the number held
                                       "G99", "I10", "DS0201-1", "D63", "D"};
  const Transcript& commands = program.Commands();
  EXPECT_NE(std::search(commands.begin(), commands.end(), read_then_marked.begin(), read_then_marked.end()),
            commands.end());
  EXPECT_EQ(program.eeprom.Peek(2960, 5232), tables.EepromPoints(SensorKind::kThermocouple, 1));
  EXPECT_EQ(program.eeprom.Peek(0x200, 23), tables.EepromHeader(SensorKind::kThermocouple, 1));
}

// CHECK runs after the device checks and before the EEPROM stage: a value it refuses leaves the
// EEPROM and the items as they were. Before it the device is only read (its name, the ADC input
// type at 77, items 10 and 11, each read as a data command without data), in programming mode.
TEST(CompactDownloadTest, ABadValueStopsBeforeTheFirstEepromWrite) {
  CompactDownload program("G2YT.def", kThermocoupleK);
  test_support::DownloadProgram::Type(*program.screen, 6, "-300");
  const std::string before = program.eeprom.Peek(0, devsim::Eeprom::kSize);
  program.Run();
  EXPECT_EQ(program.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgInvalidData)}));
  EXPECT_TRUE(program.eeprom.Peek(0, devsim::Eeprom::kSize) == before);
  EXPECT_EQ(program.Commands(),
            test_support::Join({{"G00", "I99"}, test_support::ItemWrite("01", "01", "1"), {"G01", "I00"},
                                {"G99", "I10", "DS004D-1", "D"}, test_support::PromptRead("01", "10"),
                                test_support::PromptRead("01", "11"), kMonitorMode}));
}

TEST(CompactDownloadTest, AnUnansweredOutputTypeCopiesTheChosenOutputSet) {
  CompactDownload program("G2YV.def", kVoltage);
  program.Hold({"G2YV-FB-R", 0, 5, "DC 0-10V", 1, ""});
  SeedCalibrationSets(program.eeprom);
  program.Run();
  const std::vector<ShownBox> boxes = {BoxOf(AskStartDownload), BoxOf(MsgItem11ComboVerifyError),
                                       BoxOf(MsgDownloadComplete)};
  EXPECT_EQ(program.headless.messages.Log(), boxes);
  EXPECT_EQ(program.eeprom.Peek(349, 2), FirstValue(3001));
  EXPECT_EQ(program.eeprom.Peek(96, 16), Padded("DC 0-20mA"));
}

// An input type the device does not answer stops the download before the EEPROM is touched; the
// device goes back to monitor mode and the user is told of the failed exchange.
TEST(CompactDownloadTest, AnUnansweredInputTypeStopsWithTheCommunicationError) {
  CompactDownload program("G2YV.def", kVoltage);
  program.Hold({"G2YV-FB-R", 0, 5, "", 1, "DC 0-20mA"});
  const std::string before = program.eeprom.Peek(0, devsim::Eeprom::kSize);
  program.Run();
  EXPECT_EQ(program.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgCommError)}));
  EXPECT_TRUE(program.eeprom.Peek(0, devsim::Eeprom::kSize) == before);
  EXPECT_EQ(Ending(program.Commands(), 3), kMonitorMode);
  EXPECT_EQ(program.device->Mode(), "0");
}

// The device names another model: the programming mode just entered is left before the stop, and
// nothing more is sent after it.
TEST(CompactDownloadTest, AnotherModelIsPutBackIntoMonitorMode) {
  CompactDownload program("G2YV.def", kVoltage);
  program.Hold({"G2YM-AB-R", 0, 0, "POT 0-100ohm", 1, "DC 0-20mA"});
  program.Run();
  const std::vector<ShownBox> boxes = {BoxOf(AskStartDownload), BoxOf(MsgModelMismatch)};
  EXPECT_EQ(program.headless.messages.Log(), boxes);
  EXPECT_EQ(program.Commands(), (Transcript{"G00", "I99", "G01", "I01", "D1", "G01", "I00", "G01", "I01", "D0"}));
  EXPECT_EQ(program.device->Mode(), "0");
}

}  // namespace compact_download_test
}  // namespace virdal
