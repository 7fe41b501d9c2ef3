// The compact and micro models as installed beside the program, each with the simulated device of
// its model holding settings in the device's own form: UPLOAD shows them on the model's screen,
// CHECK passes on what UPLOAD showed and DOWNLOAD writes it back slot by slot, a bad value stops
// DOWNLOAD before any write, NEW selects the model's default options, and a saved file opens to
// the same screen and saves the same bytes again.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/protocol/protocol_profile.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "devsim/item_store.h"
#include "support/check_screen_fixture.h"
#include "support/download_fixture.h"
#include "support/installed_program.h"
#include "support/item_screen_snapshot.h"
#include "support/scratch_folder.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace compact_models_end_to_end_test {

using test_support::BoxOf;
using test_support::DownloadProgram;
using test_support::kCheckCompleteBox;
using test_support::OpenFixture;

struct DeviceSetting {
  const char* item;
  const char* value;
  // The unit the device answers after the number; none: the unit of the item's row.
  const char* unit = nullptr;
};

// A control of the screen and the text it shows (a list's or box's text, a label's caption) or,
// for an option button, "on".
struct Shown {
  const char* control;
  int index;
  const char* text;
};

struct FamilyRun {
  const char* model;
  // Group 01 items as the device stores them.
  std::vector<DeviceSetting> device;
  std::vector<Shown> shown;
  // The option buttons NEW selects: the defaults of the model's option rows.
  std::vector<Shown> defaults = {};
  // What DOWNLOAD writes, item by item ("item=value"), mode item included; none: not downloaded here.
  std::vector<std::string> writes = {};
};

std::string ShownText(const ConfigScreen& screen, const Shown& shown) {
  const Control& control = screen.Get<Control>(shown.control, shown.index);
  if (const auto* list = dynamic_cast<const ComboBox*>(&control)) return list->Text();
  if (const auto* box = dynamic_cast<const TextBox*>(&control)) return box->Text();
  if (const auto* label = dynamic_cast<const Label*>(&control)) return label->Caption();
  if (const auto* button = dynamic_cast<const OptionButton*>(&control)) return button->Value() ? "on" : "off";
  return "(no text)";
}

// The table steps of UPLOAD and DOWNLOAD (linearizers and user tables) are stood in for as
// succeeding: these runs hold item traffic only.
void TableStepsSucceed(ConfigScreen& screen) {
  UploadRoutines& upload = screen.Upload;
  DownloadRoutines& download = screen.Download;
  for (std::function<bool()>* step : {&upload.UploadLinearizer, &upload.ReadLinearizer100, &upload.ReadLinearizerTable,
                                      &upload.cmdReadOutTable_Click, &upload.ReadLinearizerPoints,
                                      &upload.ReadLinearizer16, &upload.UploadUserTable, &download.DownloadLinearizer,
                                      &download.DownloadUserTable, &download.UserTableReady,
                                      &download.WriteLinearizerTable})
    *step = [] { return true; };
}

const FamilyRun kRuns[] = {
    {"G2YT.def",
     {{"02", "TT-001"}, {"10", "J"}, {"11", "DC 4-20mA"}, {"14", "0"}, {"15", "500"}, {"12", "4"}, {"13", "20"},
      {"16", "ON"}, {"21", "deg C"}, {"23", "OFF"}, {"24", "UP"}},
     {{"Text", 1, "TT-001"}, {"Combo", 0, "J"},         {"Text", 6, "0"},    {"Text", 7, "500"},
      {"Combo", 1, "DC 4-20mA"}, {"Text", 3, "4"},      {"Text", 4, "20"},   {"optTempUnit", 0, "on"},
      {"Opt_FiltSW", 1, "on"},   {"Opt_Lnr", 0, "on"},  {"optBurn", 2, "on"}},
     {{"Opt_FiltSW", 0, "on"}, {"optTempUnit", 0, "on"}, {"Opt_Lnr", 0, "on"}, {"optBurn", 2, "on"}}},
    // The output scales as the device answers them: three decimals, then the output type's unit.
    {"G2YU.def",
     {{"02", "TT-002"}, {"00", "Thermocouple"}, {"10", "K"}, {"21", "deg C"}, {"14", "0"}, {"15", "1000"},
      {"11", "DC 4-20mA"}, {"12", "4.000", "mA"}, {"13", "20.000", "mA"}, {"41", "DC 0-10V"}, {"42", "0"},
      {"43", "10"}, {"23", "ON"}, {"24", "NONE"}, {"25", "OFF"}},
     {{"Text", 1, "TT-002"},     {"Combo", 0, "Thermocouple"}, {"Combo", 2, "K"},       {"Text", 4, "0"},
      {"Text", 5, "1000"},       {"optTempUnit", 0, "on"},     {"Opt_Cjc", 1, "on"},    {"optBurn", 0, "on"},
      {"Opt_Lnr", 0, "on"},      {"Combo", 1, "DC 4-20mA"},    {"Text", 2, "4.000"},    {"Text", 3, "20.000"},
      {"Combo", 3, "DC 0-10V"},  {"Text", 8, "0"},             {"Text", 9, "10"}},
     {{"optTempUnit", 0, "on"}, {"Opt_Cjc", 1, "on"}, {"optBurn", 2, "on"}, {"Opt_Lnr", 0, "on"}},
     // The options as their codes; a thermocouple sends its unit, CJC and burnout, never the linearization.
     {"01=1", "02=TT-002", "00=1", "10=0", "11=0", "12=4.000", "13=20.000", "14=0", "15=1000", "19=0", "20=0.00",
      "21=0", "23=1", "24=0", "41=1", "42=0", "43=10", "01=0", "01=0"}},
    {"G8YT2.def",
     {{"02", "TIC-101"}, {"10", "1 0"}, {"11", "0 5"}, {"41", "0 3"}, {"14", "0 500"}, {"12", "1 5"},
      {"13", "0.8 5.2"}, {"42", "4 20"}, {"43", "3.2 20.8"}, {"21", "deg C"}, {"23", "OFF"}, {"24", "DOWN"}, {"25", "0"}},
     {{"Text", 1, "TIC-101"}, {"Combo", 0, "J"},      {"Text", 4, "0.000"},     {"Text", 5, "500.000"},
      {"Text", 20, "-200"},   {"Text", 21, "1200"},   {"lbl_unit", 2, "deg C"}, {"optTempUnit", 0, "on"},
      {"Opt_Cjc", 0, "on"},   {"optBurn", 1, "on"},   {"Opt_Lnr", 0, "on"},     {"Combo", 1, "DC 1-5V"},
      {"Text", 2, "1.000"},   {"Text", 3, "5.000"},   {"Text", 6, "0.800"},     {"Text", 7, "5.200"},
      {"lbl_unit", 0, "V"},   {"Combo", 3, "DC 4-20mA"}, {"Text", 8, "4.000"},  {"Text", 9, "20.000"},
      {"Text", 10, "3.200"},  {"Text", 11, "20.800"}, {"lbl_unit", 6, "mA"}},
     {{"optTempUnit", 0, "on"}, {"Opt_Cjc", 1, "on"}, {"optBurn", 2, "on"}, {"Opt_Lnr", 0, "on"}},
     // Programming mode around each type; the types as their rows, the choices as their codes, the
     // ranges as their two boxes.
     {"01=1", "02=TIC-101", "01=1", "10=1", "01=1", "21=0", "23=0", "24=1", "25=0", "14_0=0.000 500.000",
      "12_0=1.000 5.000", "01=1", "41=0", "01=1", "42_0=4.000 20.000", "19=0", "20=0", "01=0", "01=0"}},
    {"G2YPA2.def",
     {{"02", "1"}, {"05", "2"}, {"09", "10000 0"}, {"13", "2"}, {"12", "100"}, {"32", "1"}, {"11", "110"},
      {"33", "0"}, {"30", "1.5"}, {"61", "0"}, {"26", "20 4"}, {"28", "0 1"}},
     {{"Combo", 3, "接点"},   {"Combo", 2, "0-10kHz"}, {"Text", 11, "0"},      {"Text", 12, "10000"},
      {"lbl_unit", 11, "Hz"}, {"Combo", 0, "100ms"},   {"Text", 2, "100"},     {"Combo", 4, "4"},
      {"Text", 3, "110"},     {"Combo", 5, "-2.0-4.0V"}, {"Text", 6, "1.5"},   {"Opt_Lnr", 0, "on"},
      {"Combo", 1, "DC 4-20mA"}, {"lbl_unit", 15, "mA"}, {"Text", 15, "4"},    {"Text", 16, "20"},
      {"Text", 13, "0.00"},   {"Text", 14, "100.00"}},
     {{"Opt_Lnr", 0, "on"}},
     // The tag after its part code, the lists as the codes CHECK's image copy stores (item 13 counted
     // from 1), items 11 and 12 behind their data code, the scales and trims as pairs.
     {"22=1", "90=5", "90=5A0", "02=1", "05=2", "09_0=10000.000 0.000", "13=2", "12=D100", "32=1", "11=D110",
      "33=0", "30=1.5", "61=0", "20=0", "26_0=20.000 4.000", "28_span=0 1", "22=0", "22=0"}},
    {"G2YPA.def",
     {{"02", "FIC-301"}, {"40", "1"}, {"10", "LOW"}, {"41", "0-1kHz"}, {"23", "20ms"}, {"36", "ON"}, {"37", "OFF"},
      {"38", "2.5"}, {"39", "1.25"}, {"20", "1000"}, {"21", "500"}, {"42", "OFF"}, {"35", "DC 0-10V"},
      {"12", "10", "Hz"}, {"13", "1", "kHz"}, {"43", "0.000", "V"}, {"44", "10.000", "V"}, {"18", "0"}, {"19", "100"}},
     {{"Text", 1, "FIC-301"}, {"Combo", 0, "B"},        {"Opt_DecrPress", 0, "on"}, {"Combo", 3, "0-1kHz"},
      {"Combo", 2, "20ms"},   {"Opt_FilterLSW", 1, "on"}, {"Opt_FilterSSW", 0, "on"}, {"Text", 2, "2.5"},
      {"lbl_unit", 0, "V"},   {"Text", 3, "1.25"},      {"Text", 4, "1000"},      {"Text", 11, "500"},
      {"Opt_Lnr", 0, "on"},   {"Combo", 1, "DC 0-10V"}, {"Text", 5, "10"},        {"cbo_unit", 0, "Hz"},
      {"Text", 6, "1"},       {"cbo_unit", 1, "kHz"},   {"Text", 7, "0.000"},     {"Text", 8, "10.000"},
      {"lbl_unit", 4, "V"},   {"Text", 9, "0"},         {"Text", 10, "100"}},
     {{"Opt_FilterLSW", 0, "on"}, {"Opt_FilterSSW", 0, "on"}, {"Opt_Lnr", 0, "on"}, {"Opt_DecrPress", 0, "on"}},
     // Each frequency after the code of the unit its list shows.
     {"01=1", "02=FIC-301", "40=1", "10=0", "41=2", "23=2", "36=1", "37=0", "38=2.5", "39=1.25", "20=1000",
      "21=500", "42=0", "35=1", "11=1", "12=10", "11=2", "13=1", "43=0.000", "44=10.000", "18=0", "19=100", "01=0",
      "01=0"}},
    {"G2YPA4.def",
     {{"02", "PULSE-01"}, {"07", "1"}, {"29", "0"}, {"11", "3"}, {"08", "2"}, {"24", "1"}, {"14", "0"}, {"15", "20"},
      {"13", "10"}, {"18", "5"}, {"09", "0.5"}, {"10", "0"}, {"21", "0"}, {"22", "4"}, {"23", "20"}, {"19", "0"},
      {"20", "100"}},
     {{"Text", 1, "PULSE-01"}, {"Combo", 3, "接点"},     {"Combo", 6, "単相"},   {"Combo", 2, "0-20Hz"},
      {"Combo", 5, "1V"},      {"Combo", 4, "Falling"}, {"Text", 5, "0"},       {"Text", 6, "20"},
      {"lbl_unit", 5, "Hz"},   {"Text", 7, "10"},       {"Text", 8, "5"},       {"Text", 10, "0.5"},
      {"Opt_Lnr", 0, "on"},    {"Combo", 1, "DC 4-20mA"}, {"Text", 12, "4"},   {"Text", 13, "20"},
      {"lbl_unit", 12, "mA"},  {"Text", 14, "0"},       {"Text", 15, "100"}},
     {},
     {"01=1", "02=PULSE-01", "07=1", "29=0", "11=3", "08=2", "24=1", "09=0.5", "13=10", "14=0", "15=20", "18=5",
      "10=0", "21=0", "22=4", "23=20", "19=0", "20=100", "01=0", "01=0"}},
    {"G2YPA5.def",
     {{"02", "PULSE-02"}, {"07", "2"}, {"11", "1"}, {"08", "3"}, {"24", "2"}, {"14", "0"}, {"15", "100"},
      {"13", "50"}, {"18", "10"}, {"09", "1.0"}, {"10", "0"}, {"21", "1"}, {"22", "0"}, {"23", "10"}, {"19", "0"},
      {"20", "100"}},
     {{"Text", 1, "PULSE-02"}, {"Combo", 3, "電磁ピックアップ"}, {"Combo", 2, "0-100Hz"}, {"Combo", 5, "0.5V"},
      {"Combo", 4, "Both"},    {"Text", 5, "0"},        {"Text", 6, "100"},     {"lbl_unit", 6, "Hz"},
      {"Text", 7, "50"},       {"lbl_unit", 7, "%"},    {"Text", 8, "10"},      {"Text", 10, "1.0"},
      {"Opt_Lnr", 0, "on"},    {"Combo", 1, "DC 0-10V"}, {"Text", 12, "0"},    {"Text", 13, "10"},
      {"lbl_unit", 12, "V"}},
     {},
     {"01=1", "02=PULSE-02", "07=2", "11=1", "08=3", "24=2", "09=1.0", "13=50", "14=0", "15=100", "18=10", "10=0",
      "21=1", "22=0", "23=10", "19=0", "20=100", "01=0", "01=0"}},
    // The fifth generation's RS-422 input fixes its sensitivity and trigger level and locks them.
    {"G2YPA5.def",
     {{"02", "PULSE-03"}, {"07", "4"}, {"11", "1"}, {"08", "3"}, {"24", "0"}, {"14", "0"}, {"15", "100"},
      {"13", "50"}, {"18", "10"}, {"09", "1.0"}, {"10", "0"}, {"21", "0"}, {"22", "4"}, {"23", "20"}, {"19", "0"},
      {"20", "100"}},
     {{"Combo", 3, "RS-422"}, {"Combo", 2, "0-100Hz"}, {"Combo", 5, ""}, {"Text", 10, ""}, {"Combo", 4, "Rising"}}},
};

// The user chooses the model with its device on the line and clicks UPLOAD, answering its
// questions.
ConfigScreen& Uploaded(DownloadProgram& program, const FamilyRun& run) {
  ConfigScreen& screen = program.Start(run.model);
  for (const DeviceSetting& setting : run.device) {
    program.device->store().SetValue("01", setting.item, setting.value);
    if (setting.unit) program.device->store().Find("01", setting.item)->unit = setting.unit;
  }
  TableStepsSucceed(screen);
  program.headless.messages.ClearLog();
  program.headless.messages.Answer(MsgAnswer::kYes);
  for (int box = 0; box < 4; ++box) program.headless.messages.Answer(MsgAnswer::kOk);
  OpenFixture::Click(screen, "cmdUpload");
  return screen;
}

// The writes of a transcript: each data command with a value, after the item it selects.
std::vector<std::string> Writes(const std::vector<std::string>& transcript) {
  std::vector<std::string> writes;
  std::string item;
  for (const std::string& command : transcript) {
    if (command.starts_with('I')) item = command.substr(1);
    if (command.starts_with('D') && command.size() > 1) writes.push_back(item + "=" + command.substr(1));
  }
  return writes;
}

// What an item of the device holds after a write of this data: the text of the option whose code
// it is, or the data itself.
std::string OptionTextOf(const devsim::StoredItem& item, const std::string& data) {
  for (const devsim::ItemOption& option : item.options)
    if (option.code == data) return option.text;
  return data;
}

void ExpectShown(const ConfigScreen& screen, const std::vector<Shown>& expected) {
  for (const Shown& shown : expected)
    EXPECT_EQ(ShownText(screen, shown), shown.text) << shown.control << "(" << shown.index << ")";
}

TEST(CompactModelsEndToEndTest, UploadShowsTheDevicesSettingsCheckPassesAndDownloadWritesThemBack) {
  for (const FamilyRun& run : kRuns) {
    SCOPED_TRACE(run.model);
    DownloadProgram program;
    ConfigScreen& screen = Uploaded(program, run);
    ASSERT_FALSE(program.headless.messages.Log().empty());
    EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
    ExpectShown(screen, run.shown);

    program.headless.messages.ClearLog();
    OpenFixture::Click(screen, "cmdCheck");
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{kCheckCompleteBox});

    if (run.writes.empty()) continue;
    program.ClearLogs();
    program.Download(screen);
    EXPECT_EQ(program.headless.messages.Log(),
              (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
    EXPECT_EQ(Writes(program.line.Transcript()), run.writes);
    // The device ends with each item's last write, taken behind the data code it was sent with; an
    // option item with the text of the option written.
    const std::string mode_item(ProtocolProfileOf(screen.id()).mode_item);
    std::map<std::string, std::string> last_writes;
    for (const std::string& write : run.writes) last_writes[write.substr(0, 2)] = write.substr(write.find('=') + 1);
    last_writes.erase(mode_item);
    for (const auto& [item, data] : last_writes) {
      const std::string kept = program.device->store().Value("01", item);
      const std::string written = OptionTextOf(*program.device->store().Find("01", item), data);
      // A micro type is kept as the row written and the index of its unit.
      const bool micro_type = screen.id() == ScreenId::g8QyConfig && (item == "10" || item == "11" || item == "41");
      EXPECT_TRUE(!kept.empty() && (written.ends_with(kept) || (micro_type && FirstToken(kept) == written)))
          << item << " keeps \"" << kept << "\" after \"" << data << "\"";
    }
  }
}

TEST(CompactModelsEndToEndTest, NewSelectsTheModelsDefaultOptions) {
  for (const FamilyRun& run : kRuns) {
    SCOPED_TRACE(run.model);
    DownloadProgram program;
    ConfigScreen& screen = Uploaded(program, run);
    screen.DataModified = false;

    OpenFixture::Click(screen, "cmdNew");
    ExpectShown(screen, run.defaults);
  }
}

const FamilyRun& RunOf(const std::string& model) {
  for (const FamilyRun& run : kRuns)
    if (run.model == model) return run;
  throw std::invalid_argument(model + " has no run");
}

// A value its screen's rules refuse, typed into its box. The compact first generation reads its
// device's EEPROM before CHECK: its refusal is tested beside that EEPROM.
struct BadValue {
  const char* model;
  int box;
  const char* text;
  // The range a threshold rule names in its notice before the refusal; none for other rules.
  const char* notice_low = nullptr;
  const char* notice_high = nullptr;
};

constexpr BadValue kBadValues[] = {
    {"G2YU.def", 4, "-300"},    // input scale below the type's range
    {"G8YT2.def", 4, "-300"},   // input scale 0 % below the type's range
    {"G2YPA2.def", 11, "-5"},   // input scale 0 % below the type's range
    {"G2YPA2.def", 6, "5", "-2", "4"},  // threshold above its range, in a box the transfer locks
    {"G2YPA.def", 9, "6"},      // output zero adjustment above 5 %
    {"G2YPA4.def", 8, "300"},   // moving average above 255
    {"G2YPA5.def", 7, "116"},   // low cut above 115 %
};

// CHECK, which every DOWNLOAD runs first, refuses the value: its one message, nothing written to
// the device but its mode, the screen unlocked again (the fifth generation checks before it locks).
TEST(CompactModelsEndToEndTest, ABadValueStopsTheDownloadBeforeAnyWrite) {
  for (const BadValue& bad : kBadValues) {
    SCOPED_TRACE(bad.model);
    DownloadProgram program;
    ConfigScreen& screen = Uploaded(program, RunOf(bad.model));
    DownloadProgram::Type(screen, bad.box, bad.text);
    program.ClearLogs();
    bool locked = false;
    program.app.forms().OnChanged = [&screen, &locked](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "cmdUpload" && !control->Enabled()) locked = true;
    };

    program.Download(screen);
    std::vector<ShownBox> boxes = {BoxOf(AskStartDownload), BoxOf(MsgInvalidData)};
    if (bad.notice_low)
      boxes.insert(boxes.begin() + 1, BoxOf([&bad](MessageBoxHost& host) {
                     MsgThresholdRange(host, bad.notice_low, bad.notice_high);
                   }));
    EXPECT_EQ(program.headless.messages.Log(), boxes);
    const std::string mode_item(ProtocolProfileOf(screen.id()).mode_item);
    for (const std::string& write : Writes(program.line.Transcript()))
      EXPECT_TRUE(write.starts_with(mode_item + "=")) << write;
    EXPECT_EQ(locked, screen.id() != ScreenId::g2QyConfig_V5);
    EXPECT_FALSE(program.app.globals().DownloadRunning);
    EXPECT_TRUE(screen.Get<CommandButton>("cmdUpload").Enabled());
  }
}

struct Reopened {
  std::vector<std::string> screen;
  std::string saved;
};

// A fresh program opens the file on the model's screen and saves it again under another name.
Reopened OpenAndSaveAgain(const FamilyRun& run, const std::filesystem::path& file,
                          const std::filesystem::path& saved) {
  test_support::InstalledProgram program;
  ConfigScreen& screen = program.Choose(run.model);
  program.headless.files.Choose(file.string());
  OpenFixture::Click(screen, "cmdOpen");
  program.headless.files.Choose(saved.string());
  OpenFixture::Click(screen, "cmdSave");
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgSaveComplete)});
  return {test_support::ItemScreenSnapshot(screen), test_support::FileBytes(saved)};
}

// The file SAVE writes after an UPLOAD opens to a screen that saves a file which opens to the same
// screen again and saves the same bytes.
TEST(CompactModelsEndToEndTest, ASavedFileOpensToTheSameScreenAndSavesTheSameBytes) {
  test_support::ScratchFolder folder;
  for (const FamilyRun& run : kRuns) {
    SCOPED_TRACE(run.model);
    {
      DownloadProgram program;
      ConfigScreen& screen = Uploaded(program, run);
      program.headless.files.Choose((folder / "uploaded.cfg").string());
      OpenFixture::Click(screen, "cmdSave");
    }
    const Reopened first = OpenAndSaveAgain(run, folder / "uploaded.cfg", folder / "first.cfg");
    const Reopened second = OpenAndSaveAgain(run, folder / "first.cfg", folder / "second.cfg");
    EXPECT_EQ(second.screen, first.screen);
    EXPECT_EQ(second.saved, first.saved);
  }
}

}  // namespace compact_models_end_to_end_test
}  // namespace virdal
