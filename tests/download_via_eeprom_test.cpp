/*
 * Runs DownloadViaEeprom against a simulated device and judges it by the commands sent, the EEPROM
 * bytes, the boxes and the progress values. StageFixture seeds the EEPROM and the type tables; a
 * test then changes choices, bytes or faults, and Run builds the context and starts the stage, so
 * arranging has to come before Run. On the tested path the stage reads the model text, writes
 * date, types and model text, then copies calibration sets or sends a sensor table. Whether a
 * table goes down depends on the device's item 10 and the table number at EEPROM address 513.
 */
#include "transfer/download_via_eeprom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "common/texts/refusal_messages.h"
#include "support/eeprom_fixture.h"
#include "support/pending_sensor_tables.h"
#include "support/sensor_table_folder.h"

namespace virdal {
namespace download_via_eeprom_test {

using devsim::EepromFault;
using test_support::Boxes;
using test_support::CalibrationSet;
using test_support::DataWrites;
using test_support::ItemInvalid;
using test_support::LittleEndian;
using test_support::Transcript;
using Writes = std::vector<std::string>;
using Progress = std::vector<double>;

// Writes 0 to item 01 of group 01, which takes the device out of programming mode. Successful runs
// and most failed ones must end with exactly these three commands.
const Transcript kMonitorMode = {"G01", "I01", "D0"};

const std::string kInputSet = CalibrationSet(1000, 200, 500000, 100000, 70000, -5000);
// The active copy is not a plain copy of the set: after each of the last two pairs it carries
// their difference, 500000 - 100000 = 400000 and 70000 - (-5000) = 75000. The first pair has none,
// which makes 2 + 2 + 6 x 3 = 22 bytes.
const std::string kActiveInput = LittleEndian(1000, 2) + LittleEndian(200, 2) + LittleEndian(500000, 3) +
                                 LittleEndian(100000, 3) + LittleEndian(400000, 3) + LittleEndian(70000, 3) +
                                 LittleEndian(-5000, 3) + LittleEndian(75000, 3);
const std::string kOutputSet = CalibrationSet(3000, 1000, 900, 100, 80000, 60000);
// Here all three pairs are followed by their difference: 3000 - 1000 = 2000, 900 - 100 = 800 and
// 80000 - 60000 = 20000. That is 3 x 2 + 6 x 3 = 24 bytes, two more than on the input side.
const std::string kActiveOutput = LittleEndian(3000, 2) + LittleEndian(1000, 2) + LittleEndian(2000, 2) +
                                  LittleEndian(900, 3) + LittleEndian(100, 3) + LittleEndian(800, 3) +
                                  LittleEndian(80000, 3) + LittleEndian(60000, 3) + LittleEndian(20000, 3);
// What an active area holds when nothing was copied there. It has the length of the output area;
// checks of the input area use its first 22 bytes.
const std::string kErased(24, '\xFF');

// A compact first-generation device in programming mode, its model data in the EEPROM, the
// screen's type tables and choices, and the built sensor tables in the program's folder.
struct StageFixture : test_support::SensorTableFolder, test_support::EepromProgramFixture, test_support::TypeTables {
  // The default choices lead to input code 3 with part V and ADC input type 2, and to output code
  // 2 with part C, so the seeded "AB" in the model text becomes "VC".
  std::string input_choice = "0-10V";
  std::string output_choice = "1-5V";
  std::string def_file_name = "G2YV.def";
  // Says that the output type differs from the one the device had. Where the model has output
  // calibration sets, this is what makes the stage copy one; tests of sensor tables switch it off.
  bool output_type_mismatch = true;
  Progress progress;
  test_support::PendingSensorTables tables;
  // The program's own table downloads in place of the recording ones.
  bool standard_tables = false;

  StageFixture() : test_support::EepromProgramFixture(folder.path()) {
    headless.messages.AcceptOkBoxes(true);
    // The device starts with 1 here, so a mode of "0" at the end can only come from the stage's
    // own closing commands.
    personality.store().Define("01", "01", {"maintenance sw", "1"});
    personality.store().Define("01", "10", {"Input Type", "K"});
    app.device_item_names()[0] = "Input Type";
    // The columns are row, code, text of the choice, part of the model text and ADC input type.
    // Rows 3, 4, 5 and 6 are deliberately unusable, each for one failure case.
    InputRow(0, "1", "K", "K", "0");
    InputRow(1, "2", "Pt100", "P", "1");
    InputRow(2, "3", "0-10V", "V", "2");
    InputRow(3, "01", "Leading zero", "Z", "0");
    InputRow(4, "5", "Seventeen chars!!", "S", "0");
    InputRow(5, "6", "No part", "", "0");
    // With this part the model text would be "G2YV-" + "LONGPARTX" + "C" + "-R", 5 + 9 + 1 + 2 =
    // 17 characters, one more than the field of 16 holds.
    InputRow(6, "7", "Long part", "LONGPARTX", "0");
    InputRow(7, "10", "U", "U", "0");
    // Shares code 3 with 0-10V. This row serves the RTD models, where the code is also the number
    // of the sensor table.
    InputRow(8, "3", "Pt50", "Q", "1");
    InputRow(9, "13", "User's Define", "X", "0");
    OutputRow(0, "0", "4-20mA", "A");
    OutputRow(1, "1", "0-10V", "B");
    OutputRow(2, "2", "1-5V", "C");
    OutputRow(3, "3", "0-5V", "D");
    OutputRow(4, "04", "Leading zero", "Z");
    Model("       G2YV-AB-R");
    // Address 77 holds the ADC input type, 0 before the run; the default choice changes it to 2.
    eeprom.Seed(77, std::string(1, '\0'));
    // Three sets lie one after the other, picked by ADC input type. A set takes 2 + 2 + 4 x 3 = 16
    // bytes, so set 2 starts at 237 + 2 x 16 = 269, the address the copy failure case refuses.
    eeprom.Seed(237, kInputSet + kInputSet + kInputSet);
    eeprom.Seed(373, kOutputSet + kOutputSet + kOutputSet);
    // The stored sensor table number, 1. It equals the code of input type K, so a thermocouple
    // model finds its table in place unless a test seeds another number.
    eeprom.Seed(513, "\x01");
  }
  // The field is 16 characters at 48 to 63 with the text right-aligned, so callers pad with
  // leading blanks.
  void Model(const std::string& model_text) { eeprom.Seed(48, model_text); }
  // The n-th to the last access dialogue go unanswered.
  void NoAccessFrom(int occurrence) {
    // Entering access is tried four times before it counts as failed, so four occurrences in a row
    // must stay silent. Starting at 1 blocks the first entry; starting at 2 lets it succeed and
    // blocks the next.
    for (int n = occurrence; n < occurrence + 4; ++n) device.InjectFault("G99", n, devsim::Silence());
  }

  // The two arguments stand for what was known of the device before the stage: its ADC input type,
  // which decides on the input calibration copy, and its item 10 text, which is compared with what
  // the device names now.
  bool Run(int adc_type_before = 0, const std::string& item10_before = "K") {
    const auto show_progress = [this](double percent) { progress.push_back(percent); };
    const EepromStageContext context{
        .app = app,
        .screen = {inputs, outputs, input_choice, output_choice, def_file_name},
        .output_type_mismatch = output_type_mismatch,
        .show_progress = show_progress,
        .today =
            [] {
              // A fixed date keeps the expected date bytes constant.
              return CalendarDate{2013, 7, 5};
            },
        .tables = standard_tables ? StandardSensorTableDownloads(app, show_progress) : tables.Downloads(),
    };
    return DownloadViaEeprom(context, adc_type_before, item10_before);
  }
  const Transcript& Commands() const { return device.Transcript(); }
  bool EndsInMonitorMode() const {
    // Both conditions are needed: the commands must be the last ones sent, and the device must
    // have taken them. The size test comes first because end() - 3 needs three entries.
    const Transcript& all = Commands();
    return all.size() >= 3 && Transcript(all.end() - 3, all.end()) == kMonitorMode && personality.Mode() == "0";
  }
};

TEST(DownloadViaEepromTest, TheWholeStageOfACalibrationModel) {
  StageFixture f;
  EXPECT_TRUE(f.Run());
  const Writes writes = DataWrites(f.Commands());
  // Numbers go low byte first: 2013 is 07DD in hex and is sent as DD07. Texts go in two blocks of
  // 8, filled with blanks (20) on the left, so "0-10V" ends the second block as 30 2D 31 30 56.
  const Writes model_data = {
      "DS004A-2 DDD07",
      "DS0049-1 D07",  // year 2013, month 7
      "DS0048-1 D05",  // day 5
      "DS004E-1 D03",  // input type code
      "DS0050-8 D2020202020202020",
      "DS0058-8 D202020302D313056",  // "0-10V", right-aligned
      "DS004D-1 D02",                // its ADC input type
      "DS004F-1 D02",                // output type code
      "DS0060-8 D2020202020202020",
      "DS0068-8 D20202020312D3556",  // "1-5V"
      "DS0030-8 D2020202020202047",
      "DS0038-8 D3259562D56432D52",  // "       G2YV-VC-R"
  };
  // Must stop the test when it fails, since the next line takes that many entries from the front.
  // The writes after them are the calibration copies, judged below by the bytes they leave.
  ASSERT_GE(writes.size(), model_data.size());
  EXPECT_EQ(Writes(writes.begin(), writes.begin() + static_cast<long>(model_data.size())), model_data);
  EXPECT_EQ(Transcript(f.Commands().begin(), f.Commands().begin() + 6),
            (Transcript{"G99", "I10", "DS0030-8", "D", "DS0038-8", "D"}))
      << "the model text is read once, before the first write";
  EXPECT_EQ(f.eeprom.Peek(48, 16), "       G2YV-VC-R");
  EXPECT_EQ(f.eeprom.Peek(193, 22), kActiveInput) << "input set 2 of the new ADC input type";
  EXPECT_EQ(f.eeprom.Peek(349, 24), kActiveOutput) << "output set 2 of output type 2";
  EXPECT_EQ(f.progress, (Progress{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(f.EndsInMonitorMode());
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_TRUE(f.tables.Calls.empty());
}

// The write of the output type code (to 79 or 158), or "".
std::string OutputCodeWrite(const Writes& writes) {
  // rfind with position 0 matches only at the start of the command, so this is a prefix test. 004F
  // is 79 and 009E is 158 in hex.
  for (const auto& write : writes)
    if (write.rfind("DS004F-1 ", 0) == 0 || write.rfind("DS009E-1 ", 0) == 0) return write;
  return "";
}

TEST(DownloadViaEepromTest, WhatEachModelWrites) {
  // In the second case ADC input type 2 was there before and is chosen again, and no output
  // mismatch is reported, so both active areas stay erased. An active_output_at of -1 means that
  // no output set may be copied. A shorter model text gains a leading blank, as "G2YM-ABC-R" does
  // on becoming "G2YM-VC-R".
  const struct {
    const char* name;
    const char* def_file_name;
    const char* model_text;
    std::string output_code_write;  // "" when the model keeps its output type
    std::string new_model_text;
    int adc_type_before;
    bool mismatch;
    std::string active_input;
    int active_output_at;
  } cases[] = {
      {"G8Y models keep the output code at 158 and take output set 2", "G8YV.def", "       G8YV-AB-R", "DS009E-1 D02",
       "       G8YV-VC-R", 0, true, kActiveInput, 349},
      {"types as the device has them: no copies", "G2YV.def", "       G2YV-AB-R", "DS004F-1 D02", "       G2YV-VC-R", 2,
       false, kErased.substr(0, 22), -1},
      {"other models keep their output type", "G2YVX9.def", "       G2YV-AB-R", "", "        G2YV-V-R", 0, false,
       kActiveInput, -1},
      {"the M/R group's output area", "G2YM.def", "      G2YM-ABC-R", "DS004F-1 D02", "       G2YM-VC-R", 0, true,
       kErased.substr(0, 22), 416},
  };
  for (const auto& test : cases) {
    StageFixture f;
    f.def_file_name = test.def_file_name;
    f.output_type_mismatch = test.mismatch;
    f.Model(test.model_text);
    // The output sets of the M/R group start at 440, right behind that group's 24-byte active area
    // at 416. They are seeded in every case, so a copy from the wrong group would show up at 349.
    f.eeprom.Seed(440, kOutputSet + kOutputSet + kOutputSet);
    EXPECT_TRUE(f.Run(test.adc_type_before)) << test.name;
    EXPECT_EQ(OutputCodeWrite(DataWrites(f.Commands())), test.output_code_write) << test.name;
    EXPECT_EQ(f.eeprom.Peek(48, 16), test.new_model_text) << test.name;
    EXPECT_EQ(f.eeprom.Peek(193, 22), test.active_input) << test.name;
    if (test.active_output_at > 0) {
      EXPECT_EQ(f.eeprom.Peek(test.active_output_at, 24), kActiveOutput) << test.name;
    } else {
      EXPECT_EQ(f.eeprom.Peek(349, 24), kErased) << test.name;
    }
    EXPECT_TRUE(f.EndsInMonitorMode()) << test.name;
  }
}

// Names for the two flags that end a FailureCase row, where a bare true or false would not tell
// which is which.
constexpr bool kMonitor = true;
constexpr bool kNoMonitor = false;
constexpr bool kNothingWritten = true;
constexpr bool kWritten = false;

struct FailureCase {
  const char* name;
  // Applied to a fresh fixture just before Run, so it can override anything the constructor has
  // set.
  std::function<void(StageFixture&)> arrange;
  std::vector<ShownBox> boxes;
  Progress progress;
  bool monitor_mode_restored;
  // When set, no data write may appear in the transcript: the stage has to find such a problem
  // while it is still checking, before it changes the EEPROM.
  bool nothing_written;
};

// The occurrence counts uses of the address, not writes alone. Address 56 is first used to read
// the old model text, so occurrence 1 breaks that read and occurrence 2 the later write. The
// values are captured by copy because the function runs after this call has returned.
auto Refused(int address, int occurrence) {
  return [=](StageFixture& f) { f.dialogue.InjectFault(address, occurrence, EepromFault::kRefuseAddress); };
}

// The data does reach the EEPROM here, but the read-back does not match it exactly, so the write
// counts as failed. Such cases therefore carry kWritten.
auto ReadBackInLowerCase(int address, int occurrence) {
  return [=](StageFixture& f) { f.dialogue.InjectFault(address, occurrence, EepromFault::kLowerCaseReadBack); };
}

// A thermocouple model whose device names input type "K" as before.
void ThermocoupleModel(StageFixture& f) {
  f.def_file_name = "G2YT.def";
  f.input_choice = "K";
  f.output_type_mismatch = false;
  f.Model("       G2YT-AB-R");
}

TEST(DownloadViaEepromTest, FailuresStepByStep) {
  const auto write_error = Boxes({MsgEepromWriteError});
  // The bar tells how far the stage came: 20 after the date, 40 after the input type, 60 after the
  // output type, 80 after the model text. A failure sets it back to 0, so one after the model text
  // ends in 80, 0.
  const Progress after_model_text = {0, 20, 40, 60, 80, 0};
  const FailureCase cases[] = {
      {"no EEPROM access",
       [](StageFixture& f) { f.NoAccessFrom(1); },
       Boxes({MsgEepromAccessModeError}),
       {0, 0},
       kNoMonitor,
       kNothingWritten},
      {"the model text cannot be read", Refused(56, 1), write_error, {0, 0}, kMonitor, kNothingWritten},
      {"the model text has no tail",
       [](StageFixture& f) { f.Model("      G2YV-ABCD-"); },
       write_error,
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"the chosen input type is not listed",
       [](StageFixture& f) { f.input_choice = "J"; },
       Boxes({ItemInvalid("Item10"), MsgBadInputTypeNumber}),
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"an input code that would not read back",
       [](StageFixture& f) { f.input_choice = "Leading zero"; },
       write_error,
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"an input text longer than its field",
       [](StageFixture& f) { f.input_choice = "Seventeen chars!!"; },
       write_error,
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"an input type without its part of the model text",
       [](StageFixture& f) { f.input_choice = "No part"; },
       write_error,
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"the chosen output type is not listed",
       [](StageFixture& f) { f.output_choice = "4-21mA"; },
       Boxes({ItemInvalid("Item11"), MsgBadOutputTypeNumber}),
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"an output code that would not read back",
       [](StageFixture& f) { f.output_choice = "Leading zero"; },
       write_error,
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"a model text longer than its field",
       [](StageFixture& f) { f.input_choice = "Long part"; },
       write_error,
       {0, 0},
       kMonitor,
       kNothingWritten},
      {"the date is not taken", Refused(74, 1), write_error, {0, 0}, kMonitor, kNothingWritten},
      {"the input type is not taken", ReadBackInLowerCase(88, 1), write_error, {0, 20, 0}, kMonitor, kWritten},
      {"the output type is not taken", Refused(79, 1), write_error, {0, 20, 40, 0}, kMonitor, kWritten},
      {"the model text is not taken", ReadBackInLowerCase(56, 2), write_error, {0, 20, 40, 60, 0}, kMonitor, kWritten},
      {"the ADC input type cannot be read again", Refused(77, 3),
       Boxes({MsgAdcInputTypeUnreadable, MsgEepromWriteError}), after_model_text, kMonitor, kWritten},
      {"no EEPROM access to read the ADC input type again", [](StageFixture& f) { f.NoAccessFrom(2); },
       Boxes({MsgEepromAccessModeError, MsgEepromWriteError}), after_model_text, kMonitor, kWritten},
      {"the input calibration copy fails", Refused(269, 1), write_error, after_model_text, kMonitor, kWritten},
      {"an output type changed to one without a calibration set", [](StageFixture& f) { f.output_choice = "0-5V"; },
       write_error, {0, 0}, kMonitor, kNothingWritten},
      {"the table download fails",
       [](StageFixture& f) {
         ThermocoupleModel(f);
         // The device now names J while the stage was told K, so a table is needed; the recording
         // download has no success set here and therefore fails.
         f.personality.store().Find("01", "10")->value = "J";
       },
       write_error, after_model_text, kMonitor, kWritten},
      {"no EEPROM access to read the stored table number",
       [](StageFixture& f) {
         ThermocoupleModel(f);
         // The first access succeeds and the model data is written; the second, for the table
         // number, gets no answer. Unlike the failed access for the ADC input type, this one ends
         // without the commands for monitor mode.
         f.NoAccessFrom(2);
       },
       Boxes({MsgEepromAccessModeError}), after_model_text, kNoMonitor, kWritten},
  };
  for (const auto& test : cases) {
    // Each case needs its own fixture, because fault counts, transcript and EEPROM contents would
    // carry over.
    StageFixture f;
    test.arrange(f);
    EXPECT_FALSE(f.Run()) << test.name;
    EXPECT_EQ(f.headless.messages.Log(), test.boxes) << test.name;
    EXPECT_EQ(f.progress, test.progress) << test.name;
    EXPECT_EQ(f.EndsInMonitorMode(), test.monitor_mode_restored) << test.name;
    EXPECT_EQ(DataWrites(f.Commands()).empty(), test.nothing_written) << test.name;
    if (test.nothing_written) {
      // Covers 72 to 79, the date, type and code bytes. Only 77 was seeded, with 0, so the
      // untouched range reads five FF, one 00 and two FF.
      EXPECT_EQ(f.eeprom.Peek(72, 8), std::string(5, '\xFF') + '\0' + std::string(2, '\xFF')) << test.name;
    }
  }
}

TEST(DownloadViaEepromTest, SensorTablesGoDownOnlyWhenNeeded) {
  using Call = test_support::PendingSensorTables::Call;
  const struct {
    const char* name;
    const char* def_file_name;
    const char* model_text;
    const char* input_choice;
    const char* device_item10;
    char stored_table;
    // A call records the routine, the code of the chosen type and the text the device gives for
    // item 10: K chosen on a device naming J gives 1 and "J".
    std::vector<Call> calls;
    // When the device names another type than before, the table goes down without a look at the
    // stored number. The number is read only when the name is unchanged.
    bool reads_table_number;
  } cases[] = {
      {"thermocouple: the device names another input type",
       "G2YT.def",
       "       G2YT-AB-R",
       "K",
       "J",
       1,
       {{"RunTcTableDownload", 1, "J"}},
       false},
      {"thermocouple: another table is stored",
       "G2YT.def",
       "       G2YT-AB-R",
       "K",
       "K",
       9,
       {{"RunTcTableDownload", 1, "K"}},
       true},
      {"thermocouple: the table is in place", "G8YT.def", "       G8YT-AB-R", "K", "K", 1, {}, true},
      {"RTD: the device names another input type",
       "G2YR2.def",
       "      G2YR2-AB-R",
       "Pt100",
       "J",
       2,
       {{"RunRtdTableDownload", 2, "J"}},
       false},
      {"RTD: another table is stored",
       "G2YR.def",
       "       G2YR-AB-R",
       "Pt100",
       "K",
       1,
       {{"RunRtdTableDownload", 2, "K"}},
       true},
      {"RTD: the table is in place", "G8YR.def", "       G8YR-AB-R", "Pt100", "K", 2, {}, true},
      {"a calibration model has no table", "G2YV.def", "       G2YV-AB-R", "K", "J", 9, {}, false},
      {"nor has any other model", "G2YM.def", "       G2YM-AB-R", "K", "J", 9, {}, false},
  };
  for (const auto& test : cases) {
    StageFixture f;
    f.def_file_name = test.def_file_name;
    f.input_choice = test.input_choice;
    f.output_type_mismatch = false;
    // Lets the recorded downloads succeed, so that the stage can reach its end and return true.
    f.tables.Result = true;
    f.Model(test.model_text);
    f.eeprom.Seed(513, std::string(1, test.stored_table));
    // Compared with the "K" handed to Run, not with the chosen type: the RTD case with its table
    // in place chooses Pt100 while the device still says K, and no table is sent.
    f.personality.store().Find("01", "10")->value = test.device_item10;
    EXPECT_TRUE(f.Run(0, "K")) << test.name;
    EXPECT_EQ(f.tables.Calls, test.calls) << test.name;
    const Transcript& all = f.Commands();
    const bool read_513 = std::find(all.begin(), all.end(), "DS0201-1") != all.end();
    EXPECT_EQ(read_513, test.reads_table_number) << test.name;
  }
}

TEST(DownloadViaEepromTest, TheStoredTableNumberIsReadUnderAccessEnteredAgain) {
  StageFixture f;
  ThermocoupleModel(f);
  f.tables.Result = true;
  EXPECT_TRUE(f.Run(0, "K"));
  const Transcript& all = f.Commands();
  ASSERT_GE(all.size(), 10u);
  // The last ten commands are four steps: item 10 is read through group 01, access is entered
  // again with G99 and I10, the number is read at 0201 (513), and monitor mode is restored.
  // Without the second entry the address command would follow an ordinary item read.
  EXPECT_EQ(Transcript(all.end() - 10, all.end()),
            (Transcript{"G01", "I10", "D", "G99", "I10", "DS0201-1", "D", "G01", "I01", "D0"}));
}

// True when the transcript reads the stored table number (an address command and "D" alone).
bool ReadsTableNumber(const Transcript& all) {
  // The address alone is not proof of a read, since a table download also writes to 0201; a write
  // has data after the address, a read only "D". The bound n + 1 keeps the look-ahead inside the
  // list.
  for (std::size_t n = 0; n + 1 < all.size(); ++n)
    if (all[n] == "DS0201-1" && all[n + 1] == "D") return true;
  return false;
}

// The table area of the EEPROM: the header and the points of the largest table.
std::string TableArea(const StageFixture& f) { return f.eeprom.Peek(0x200, 8192 - 0x200); }

TEST(DownloadViaEepromTest, TheStandardTableGoesDownWhenTheDeviceLacksIt) {
  // Held in place of the table number while a table is being written, so a broken download never
  // looks complete. It is 63 in hex, which is why the case with the table in place checks that no
  // D63 was sent.
  constexpr char kBeingWritten = 99;
  const struct {
    const char* name;
    const char* device_item10;
    char stored_table;
    bool written;
    bool reads_table_number;
  } cases[] = {
      {"the table is in place", "K", 1, false, true},
      {"a download was cut short", "K", kBeingWritten, true, true},
      {"the device names another input type", "J", 1, true, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    StageFixture f;
    ThermocoupleModel(f);
    f.standard_tables = true;
    f.eeprom.Seed(0x201, std::string(1, test.stored_table));
    f.personality.store().Find("01", "10")->value = test.device_item10;
    // Taken before the run, to prove that a table already in place is left alone byte for byte.
    const std::string area_before = TableArea(f);
    EXPECT_TRUE(f.Run(0, "K"));
    const Transcript& all = f.Commands();
    EXPECT_EQ(ReadsTableNumber(all), test.reads_table_number);
    if (!test.written) {
      EXPECT_EQ(TableArea(f), area_before);
      EXPECT_EQ(std::find(all.begin(), all.end(), "D63"), all.end());
      continue;
    }
    EXPECT_EQ(f.eeprom.Peek(0x200, 23), f.EepromHeader(SensorKind::kThermocouple, 1));
    // The points fill the EEPROM to its end: 2960 + 5232 = 8192.
    EXPECT_EQ(f.eeprom.Peek(2960, 5232), f.EepromPoints(SensorKind::kThermocouple, 1));
    EXPECT_TRUE(f.EndsInMonitorMode());
    EXPECT_TRUE(f.headless.messages.Log().empty());
  }
}

TEST(DownloadViaEepromTest, ASecondRunSendsNoTable) {
  StageFixture f;
  ThermocoupleModel(f);
  f.standard_tables = true;
  // Table 4 is stored but K needs table 1, so the first run has to send the table.
  f.eeprom.Seed(0x201, "\x04");
  ASSERT_TRUE(f.Run(0, "K"));
  // The second run depends on this number, so the test stops here if the first run did not leave
  // it.
  ASSERT_EQ(f.eeprom.Peek(0x201, 1), "\x01");
  const Progress first_run = f.progress;
  // The parts are the five values 0 to 80, a restart at 0, the 654 steps of the table from 0/653
  // to 653/653, a 0 when the table is done, and the stage's final 100.
  ASSERT_EQ(first_run.size(), 5u + 1 + 654 + 1 + 1);
  EXPECT_EQ(Progress(first_run.begin(), first_run.begin() + 7), (Progress{0, 20, 40, 60, 80, 0, 0}))
      << "the table starts the bar again";
  EXPECT_DOUBLE_EQ(first_run[7], 100.0 / 653);
  EXPECT_EQ(Progress(first_run.end() - 3, first_run.end()), (Progress{100, 0, 100}));

  // Only the logs are cleared; the EEPROM keeps the table, and that is what the second run must
  // notice.
  f.device.ClearTranscript();
  f.progress.clear();
  const std::string area_before = TableArea(f);
  EXPECT_TRUE(f.Run(0, "K"));
  EXPECT_EQ(TableArea(f), area_before);
  EXPECT_EQ(f.progress, (Progress{0, 20, 40, 60, 80, 100}));
}

// A thermocouple or RTD model whose table must go down but cannot (another type chosen, or the
// device's table number names another table) is stopped once the model text has been read, with the
// table file and its folder named: the EEPROM keeps its model data and its old table.
TEST(DownloadViaEepromTest, ATableThatCannotGoDownStopsTheStageBeforeItsFirstWrite) {
  // In the last case the device already names K, so its table number is read before the table is
  // examined; elsewhere the chosen type differs and the number is not asked for. The bad point
  // there is 1 << 23 = 8388608, one above the largest signed 24-bit value.
  const struct {
    const char* name;
    const char* def_file_name;
    const char* model_text;
    const char* input_choice;
    char stored_table;
    std::function<void(StageFixture&)> arrange;
    const char* file_name;
    // The device's table number read, when the device keeps the type chosen.
    Transcript number_read = {};
  } cases[] = {
      {"type U, table 10 not shipped", "G2YT.def", "       G2YT-AB-R", "U", 10, [](StageFixture&) {},
       "TC_TypeU_10.tct"},
      {"type U over a cut-short table", "G2YT.def", "       G2YT-AB-R", "U", 99, [](StageFixture&) {},
       "TC_TypeU_10.tct"},
      {"Pt50, RTD table 3 not shipped", "G2YR.def", "       G2YR-AB-R", "Pt50", 3, [](StageFixture&) {},
       "RTD03_Pt50_81.tct"},
      {"Pt50 over another table", "G8YR.def", "       G8YR-AB-R", "Pt50", 1, [](StageFixture&) {},
       "RTD03_Pt50_81.tct"},
      {"a point of table 1 over 24 bits", "G2YT.def", "       G2YT-AB-R", "K", 4,
       [](StageFixture& f) { f.SetEntry(SensorKind::kThermocouple, 1, 7, 1 << 23); }, "TC_TypeK_01.tct",
       {"DS0201-1", "D"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    StageFixture f;
    f.def_file_name = test.def_file_name;
    f.input_choice = test.input_choice;
    f.output_type_mismatch = false;
    f.standard_tables = true;
    f.Model(test.model_text);
    f.eeprom.Seed(0x201, std::string(1, test.stored_table));
    test.arrange(f);
    // A copy of all 8192 bytes, so that a stray write anywhere is seen, not just one in the table
    // area.
    const std::string eeprom_before = f.eeprom.Peek(0, 8192);
    EXPECT_FALSE(f.Run());
    // The six commands that enter access and read the model text, then the number read if the case
    // has one, then monitor mode. No write may stand between them.
    Transcript expected = {"G99", "I10", "DS0030-8", "D", "DS0038-8", "D"};
    expected.insert(expected.end(), test.number_read.begin(), test.number_read.end());
    expected.insert(expected.end(), kMonitorMode.begin(), kMonitorMode.end());
    EXPECT_EQ(f.Commands(), expected);
    const std::string file_name = test.file_name, folder = f.Tables().string();
    // The box text contains the file name and the folder, and the folder differs per fixture, so
    // the expected box is built here by the same message routine.
    EXPECT_EQ(f.headless.messages.Log(), Boxes({[&](MessageBoxHost& host) {
                MsgSensorTableFileMissing(host, file_name, folder);
              }}));
    EXPECT_EQ(f.progress, (Progress{0, 0}));
    EXPECT_EQ(f.eeprom.Peek(0, 8192), eeprom_before);
  }
}

// An input type without a standard table (the user's own sensor) has no table to write: refused as
// the table's write error before anything is written, unless the device keeps that type and its
// table already.
TEST(DownloadViaEepromTest, ACodeWithoutAStandardTableIsRefusedBeforeAnyWrite) {
  StageFixture f;
  ThermocoupleModel(f);
  // Code 13 has no standard table, and the device still names K, so a table would be needed that
  // cannot be supplied.
  f.input_choice = "User's Define";
  f.standard_tables = true;
  f.eeprom.Seed(0x201, "\x01");
  const std::string eeprom_before = f.eeprom.Peek(0, 8192);
  EXPECT_FALSE(f.Run(0, "K"));
  EXPECT_TRUE(DataWrites(f.Commands()).empty());
  EXPECT_EQ(f.eeprom.Peek(0, 8192), eeprom_before);
  EXPECT_EQ(f.headless.messages.Log(), Boxes({MsgEepromWriteError}));
  EXPECT_EQ(f.progress, (Progress{0, 0}));
  EXPECT_TRUE(f.EndsInMonitorMode());
}

TEST(DownloadViaEepromTest, ACodeWithoutAStandardTableTheDeviceHoldsGoesOn) {
  StageFixture f;
  ThermocoupleModel(f);
  f.input_choice = "User's Define";
  f.standard_tables = true;
  // The device, the value given to Run and the choice all agree, and the stored number below is
  // 0D, which is 13. Nothing has to be sent, so the lack of a standard table does not matter.
  f.personality.store().Find("01", "10")->value = "User's Define";
  f.eeprom.Seed(0x201, "\x0D");
  EXPECT_TRUE(f.Run(0, "User's Define"));
  // The model data is still written: part X of this input type now stands in the model text.
  EXPECT_EQ(f.eeprom.Peek(48, 16), "       G2YT-XC-R");
  EXPECT_TRUE(f.headless.messages.Log().empty());
}

}  // namespace download_via_eeprom_test
}  // namespace virdal
