// The read-back send loop of the frequency, compact and micro screens: each slot written by its
// screen's writer and verified by its row's rule, against the simulated device of a written model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "files/transfer_state.h"
#include "support/download_fixture.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"
#include "transfer/download.h"

namespace virdal {
namespace download_read_back_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::DownloadProgram;
using test_support::ItemLine;
using test_support::ItemWrite;
using test_support::Join;
using test_support::PromptRead;
using test_support::Repeated;
using test_support::Transcript;
using test_support::UploadFixture;

using Image = std::vector<std::pair<int, std::string>>;

// A sent row of a written definition: the item, its slot, the name its device gives it.
ItemLine Sent(const std::string& key, const std::string& slot, const std::string& unit = "") {
  return {.item = key, .unit = unit, .condition = "Y", .send_slot = slot, .device_name = "Item " + key.substr(0, 2)};
}

// A sent option row of the section.
ItemLine SentOption(const std::string& key, const std::string& slot, const std::string& section) {
  return {.item = key,
          .key = section,
          .condition = "Y",
          .kind = "O",
          .send_slot = slot,
          .device_name = "Item " + key};
}

// The program on a model of the screen whose definition holds the rows, with the model's device.
struct ReadBackLoop : UploadFixture {
  ConfigScreen& screen;

  ReadBackLoop(ScreenId id, const std::vector<ItemLine>& rows, const Image& image, const std::string& def_file = "",
               const std::vector<std::string>& sections = {})
      : screen(StartOnModel(id, DefinitionFile(rows, sections, DefinitionProfileOf(id).layout), def_file)) {
    device->RequireProgrammingModeForWrites(true);
    for (const auto& [item, value] : image) screen.Image.SetValue(1, item, value);
  }

  // The item download inside the busy state; the commands it sent.
  bool Download(Transcript& sent) {
    BeginDownload(screen);
    const bool result = DownloadAllItems(screen, screen.Download);
    sent = line.Transcript();
    EndDownload(screen);
    return result;
  }
};

const Transcript kProgrammingMode = ItemWrite("01", "01", "1");
const Transcript kMonitorMode = ItemWrite("01", "01", "0");

ShownBox ItemVerifyBox(const std::string& key, const std::string& echo) {
  return BoxOf([&](MessageBoxHost& h) { MsgItemVerifyError(h, key, echo); });
}

struct VerifyCase {
  const char* what;
  ScreenId screen;
  std::vector<ItemLine> rows;
  Image image;
  // The write, and the answer the device gives it instead of its own ("": its own).
  std::string write;
  std::string answer;
  // The key and echo of the item's failure message; no key: the item passes.
  std::string failed_key;
  std::string failed_echo;
  std::vector<std::string> sections = {};
  std::string def_file = "";
  // Which arrival of the write the device answers so.
  int arrival = 1;
};

std::vector<VerifyCase> VerifyCases() {
  const ItemLine micro_pair = Sent("14_0", "2");
  const ItemLine frequency = Sent("08", "3", "Hz");
  const ItemLine compact_tag = {.item = "02", .condition = "Y", .reply_prefix = "TG:", .send_slot = "0",
                                .device_name = "Tag"};
  const ItemLine fourth_tag = {.item = "02", .reply_prefix = "TG:", .send_slot = "0"};
  const std::vector<std::string> alarm_modes = {"$I26", "0,LOW", "1,HIGH"};
  const std::vector<std::string> temperature_units = {"$I21", "0,deg C,℃", "1,deg F,°F"};
  return {
      {"a pair off by 0.02 in its second number", ScreenId::g8QyConfig, {micro_pair}, {{14, "0 100"}}, "D0 100",
       "D0 100.02", "", "", {}, "G8YT2.def"},
      {"a pair off by 0.03 in its second number", ScreenId::g8QyConfig, {micro_pair}, {{14, "0 100"}}, "D0 100",
       "D0 100.03", "14_0", "0 100.03", {}, "G8YT2.def"},
      {"a pair whose echo holds no number for 0", ScreenId::g8QyConfig, {micro_pair}, {{14, "0 0"}}, "D0 0", "DNG",
       "14_0", "NG", {}, "G8YT2.def"},
      {"a number whose echo holds no number for 0", ScreenId::g8QyConfig, {Sent("19", "2")}, {{19, "0"}}, "D0", "DNG",
       "19", "NG", {}, "G8YT2.def"},
      {"0 echoed for 0", ScreenId::g8QyConfig, {Sent("19", "2")}, {{19, "0"}}, "D0", "D0.00", "", "", {}, "G8YT2.def"},
      {"a tag sent and compared trimmed", ScreenId::g2UnivConfig, {compact_tag}, {{2, " TAG1 "}}, "DTAG1", "D TAG1 ", "",
       ""},
      {"another tag", ScreenId::g2UnivConfig, {compact_tag}, {{2, "TAG1"}}, "DTAG1", "DTAG2", "02", "TAG2"},
      {"an option row of a compact screen accepted unchecked", ScreenId::g2UnivConfig,
       {SentOption("21", "10", "$I21")}, {{21, "deg C"}}, "D0", "D9", "", "", temperature_units},
      {"an option row of the frequency screen echoing its text", ScreenId::QyConfig_V2, {SentOption("26", "6", "$I26")},
       {{26, "HIGH"}}, "D1", "", "", "", alarm_modes},
      {"an option row of the frequency screen echoing its code", ScreenId::QyConfig_V2, {SentOption("26", "6", "$I26")},
       {{26, "LOW"}}, "D0", "D0", "26", "0", alarm_modes},
      {"a frequency echoed in Hz, converted to kHz", ScreenId::QyConfig_V2, {frequency}, {{8, "1.5kHz"}}, "D1.5",
       "D1500Hz", "", ""},
      {"a frequency echoed 30 Hz off", ScreenId::QyConfig_V2, {frequency}, {{8, "1.5kHz"}}, "D1.5", "D1530Hz",
       "08", "1530Hz"},
      {"the fourth generation's empty tag sent as one blank", ScreenId::g2QyConfig_V4, {fourth_tag}, {}, "D ", "",
       "", ""},
      {"the third generation's tag taken", ScreenId::g2QyConfig_V3, {compact_tag}, {{2, "TAG1"}}, "DTAG1", "", "",
       ""},
      {"the third generation's tag echoed", ScreenId::g2QyConfig_V3, {compact_tag}, {{2, "TAG1"}}, "DTAG1",
       "DTAG1", "02", "TAG1"},
      {"\"invalid data\" read again", ScreenId::g2QyConfig_V3, {Sent("18", "6", "V")}, {{18, "2.5V"}}, "D2.5",
       "", "", ""},
      {"\"invalid data\" read again, still wrong", ScreenId::g2QyConfig_V3, {Sent("18", "6", "V")},
       {{18, "2.5V"}}, "D", "D3.5V", "18", "3.5V", {}, "", 2},
  };
}

TEST(ReadBackLoopTest, EachRowIsVerifiedByItsScreensRuleAndAFailureNamesTheItemAndTheEcho) {
  for (const VerifyCase& c : VerifyCases()) {
    SCOPED_TRACE(c.what);
    ReadBackLoop f(c.screen, c.rows, c.image, c.def_file, c.sections);
    if (!c.write.empty() && !c.answer.empty()) f.device->AnswerInstead(c.write, c.arrival, c.answer);
    Transcript sent;

    const bool written = f.Download(sent);

    EXPECT_EQ(written, c.failed_key.empty());
    EXPECT_NE(std::ranges::find(sent, c.write), sent.end());
    std::vector<ShownBox> boxes;
    if (!c.failed_key.empty()) boxes = {ItemVerifyBox(c.failed_key, c.failed_echo), BoxOf(MsgDownloadVerifyError)};
    EXPECT_EQ(f.headless.messages.Log(), boxes);
    EXPECT_EQ(f.device->Mode(), "0");
  }
}

// The types are written as CHECK leaves them, their row numbers; the device answers a type with its
// range code after it.
TEST(ReadBackLoopTest, TheMicroTemperatureRangeGoesShiftedAndItsTypesInProgrammingMode) {
  // Item 21 as a file may hold it, by the code of the unit "deg F".
  ReadBackLoop f(ScreenId::g8QyConfig, {Sent("10", "1"), Sent("14_0", "2"), Sent("41", "3")},
                 {{10, "13"}, {14, "0 100"}, {21, "1"}, {41, "2"}}, "G8YT2.def",
                 {"$I21", "0,deg C,deg C,", "1,deg F,deg F,", "2,K,K,"});
  f.device->AnswerInstead("D13", 1, "D13 0");
  f.device->AnswerInstead("D2", 1, "D2 3");
  Transcript sent;

  EXPECT_TRUE(f.Download(sent)) << "the types' echoes judged by their first number";

  EXPECT_EQ(sent, Join({kProgrammingMode,
                        kProgrammingMode, PromptRead("01", "10"), ItemWrite("01", "10", "13"), kProgrammingMode,
                        PromptRead("01", "14_0"), ItemWrite("01", "14_0", "25.6 125.6"),
                        kProgrammingMode, PromptRead("01", "41"), ItemWrite("01", "41", "2"), kProgrammingMode,
                        kMonitorMode}));
  EXPECT_EQ(f.device->store().Value("01", "14"), "25.6 125.6");
  EXPECT_TRUE(f.headless.messages.Log().empty());

}

TEST(ReadBackLoopTest, TheSecondGenerationSendsItsTagBehindItsPartAndItsPairsBehindD) {
  const ItemLine tag = {.item = "90_tag", .condition = "Y", .send_slot = "0", .device_name = "Tag"};
  ReadBackLoop f(ScreenId::g2QyConfig_V2, {tag, Sent("11", "1"), Sent("20", "2")},
                 {{90, "A0 TAG1"}, {11, "5"}, {20, "2"}});
  f.device->AnswerInstead("D2", 1, "D2 39");
  const Transcript mode_on = ItemWrite("01", "22", "1"), mode_off = ItemWrite("01", "22", "0");
  Transcript sent;

  EXPECT_TRUE(f.Download(sent)) << "the echo of item 20 is judged by its first number";

  EXPECT_EQ(sent, Join({mode_on, ItemWrite("01", "90", "5"), ItemWrite("01", "90", "5TAG1"), PromptRead("01", "11"),
                        ItemWrite("01", "11", "D5"), PromptRead("01", "20"), ItemWrite("01", "20", "2"),
                        mode_off}));
  EXPECT_EQ(f.device->store().Value("01", "90"), "TAG1");

  EXPECT_EQ(f.device->store().Value("01", "11"), "5");
}

struct UnansweredCase {
  const char* what;
  ScreenId screen;
  ItemLine row;
  std::pair<int, std::string> value;
  // The command the device never answers, and what the slot sends.
  std::string silent;
  Transcript slot;
};

// A read or a unit code without an answer (after every attempt) writes nothing more: the loop stops
// with the verify error alone, and monitor mode follows.
TEST(ReadBackLoopTest, AnUnansweredReadOrUnitCodeStopsBeforeTheValue) {
  const UnansweredCase cases[] = {
      {"the read", ScreenId::g2UnivConfig, Sent("15", "7"), {15, "10"}, "I15", Repeated(4, {"G01", "I15"})},
      {"the unit code", ScreenId::g2QyConfig_V3, Sent("08", "3", "Hz"), {8, "1.5kHz"}, "D2",
       Join({PromptRead("01", "08"), Repeated(4, ItemWrite("01", "11", "2"))})},
  };
  for (const UnansweredCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReadBackLoop f(c.screen, {c.row}, {c.value});
    f.line.InjectFault(c.silent, 0, devsim::Silence());
    Transcript sent;

    EXPECT_FALSE(f.Download(sent));

    EXPECT_EQ(sent, Join({kProgrammingMode, c.slot, kMonitorMode}));
    EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{BoxOf(MsgDownloadVerifyError)});
  }
}

// When each command reached the device, by the virtual clock.
struct HeardAt {
  std::int64_t at;
  std::string command;
  bool operator==(const HeardAt&) const = default;
};

struct FrequencyCase {
  const char* what;
  ScreenId screen;
  std::string unit_code;
  std::int64_t wait_after_ms;
};

TEST(ReadBackLoopTest, AFrequencyGoesAfterItsUnitCodeWithTheScreensWaits) {
  for (const FrequencyCase& c : {FrequencyCase{"frequency screen", ScreenId::QyConfig_V2, "1", 500},
                                 FrequencyCase{"third compact generation", ScreenId::g2QyConfig_V3, "2", 100}}) {
    SCOPED_TRACE(c.what);
    ReadBackLoop f(c.screen, {Sent("08", "3", "Hz")}, {{8, "1.5kHz"}});
    std::vector<HeardAt> heard;
    f.line.SetResponder([&](const std::string& command) {
      heard.push_back({f.headless.runtime.Now(), command});
      return f.device->Answer(command);
    });
    Transcript sent;

    EXPECT_TRUE(f.Download(sent));

    EXPECT_EQ(sent, Join({kProgrammingMode, PromptRead("01", "08"), ItemWrite("01", "11", c.unit_code),
                          ItemWrite("01", "08", "1.5"), kMonitorMode}));
    EXPECT_EQ(f.device->store().Value("01", "08"), "1.5");
    EXPECT_EQ(f.device->store().Find("01", "08")->unit, "kHz");
    // Against the pause between a read's answer and the next command: 500 + 500 ms between the unit
    // code's and the value's, the screen's wait between the value's and monitor mode.
    const auto gap_after = [&heard](std::size_t command) { return heard[command + 1].at - heard[command].at; };
    const std::int64_t no_wait = gap_after(5);
    EXPECT_NEAR(gap_after(8) - no_wait, 1000, 60);
    EXPECT_NEAR(gap_after(11) - no_wait, c.wait_after_ms, 60);
  }
}

void SetItems(devsim::Personality& device, const std::vector<std::pair<const char*, const char*>>& values) {
  for (const auto& [item, value] : values) device.store().SetValue("01", item, value);
}

// The shipped frequency model: uploaded, two frequencies edited (one into another unit), downloaded.
TEST(ReadBackDownloadTest, AFrequencyModelUploadedEditedAndDownloadedHoldsItsValuesInTheirUnits) {
  DownloadProgram program;
  ConfigScreen& screen = program.Start("QEKF.def");
  SetItems(*program.device, {{"02", "TAG1"}, {"08", "0"},   {"09", "1"},    {"12", "10"}, {"13", "100"},
                             {"14", "0"},    {"15", "1000"}, {"18", "100"}, {"19", "100"}, {"20", "100"},
                             {"21", "50"},   {"22", "50"},   {"24", "50"},   {"25", "10"}, {"33", "1"}});
  program.device->store().Find("01", "09")->unit = "kHz";
  ASSERT_TRUE(program.Upload(screen));
  // The numbers alone: the unit lists beside the boxes show the device's units, kHz and Hz.
  DownloadProgram::Type(screen, 4, "1.5");
  DownloadProgram::Type(screen, 6, "200");
  program.ClearLogs();

  program.Download(screen);

  EXPECT_EQ(program.headless.messages.Log(),
            (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
  const devsim::ItemStore& store = program.device->store();
  const std::pair<const char*, const char*> held[][2] = {
      {{"09", "1.5"}, {"09", "kHz"}}, {{"13", "200"}, {"13", "Hz"}}, {{"08", "0"}, {"08", "Hz"}},
      {{"18", "100"}, {"18", "%"}},   {{"20", "100"}, {"20", "ms"}}};
  for (const auto& [value, unit] : held) {
    EXPECT_EQ(store.Value("01", value.first), value.second) << value.first;
    EXPECT_EQ(store.Find("01", unit.first)->unit, unit.second) << unit.first;
  }
  EXPECT_EQ(store.Value("01", "23"), "0:NPN OPEN COLLECTOR");
  EXPECT_EQ(program.device->Mode(), "0");
  EXPECT_EQ(program.bar.back(), 0);
}

// A first-generation input range is a text of the list its input type names: the device answers
// that text, and DOWNLOAD writes the code and completes on the echo.
TEST(ReadBackDownloadTest, AnInputRangeIsWrittenFromTheListOfItsInputType) {
  const struct {
    const char* type;
    const char* range;
    const char* code;
    const char* low;
    const char* high;
  } cases[] = {{"DC-2: mA", "4-20mA", "4", "4", "20"},
               {"DC-1: mV", "0-50mV", "2", "0", "50"},
               {"R-1: OHM", "0-500Ω", "2", "0", "500"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DownloadProgram program;
    ConfigScreen& screen = program.Start("QHW.def");
    SetItems(*program.device, {{"10", c.type}, {"11", c.range}, {"14", c.low}, {"15", c.high}, {"20", "100"},
                               {"24", "1"}, {"25", "1"}});
    ASSERT_TRUE(program.Upload(screen));
    program.ClearLogs();

    program.Download(screen);

    EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
    const Transcript sent = program.line.Transcript();
    const Transcript write = {"I11", std::string("D") + c.code};
    EXPECT_NE(std::search(sent.begin(), sent.end(), write.begin(), write.end()), sent.end());
    EXPECT_EQ(program.device->store().Value("01", "11"), c.range);
  }
}

// One slot of the prompt screens: the item read, then written.
Transcript Slot(const std::string& key, const std::string& value) {
  return Join({PromptRead("01", key), ItemWrite("01", key, value)});
}

TEST(ReadBackDownloadTest, TheUniversalCompactModelIsWrittenEndToEndAt38400) {
  DownloadProgram program;
  ConfigScreen& screen = program.Start("G2YU.def");
  SetItems(*program.device, {{"02", "TAG1"}, {"10", "DC 0-10V"}, {"14", "0.000"}, {"15", "10.000"},
                             {"12", "4.000"}, {"13", "20.000"}, {"42", "4.000"}, {"43", "20.000"}});
  for (const char* item : {"12", "13", "42", "43"}) program.device->store().Find("01", item)->unit = "mA";
  for (const char* item : {"14", "15"}) program.device->store().Find("01", item)->unit = "V";
  ASSERT_TRUE(program.Upload(screen));
  DownloadProgram::Type(screen, 3, "16.000");
  program.ClearLogs();
  bool table_written = false;
  screen.Download.DownloadUserTable = [&table_written] { return table_written = true; };

  program.Download(screen);

  EXPECT_EQ(program.headless.port.Settings(), "38400,n,8,1");
  EXPECT_EQ(program.line.Transcript(),
            Join({PromptRead("00", "01"), kProgrammingMode, Slot("02", "TAG1"), Slot("00", "0"), Slot("10", "0"),
                  Slot("11", "0"), Slot("12", "4.000"), Slot("13", "16.000"), Slot("14", "0.000"),
                  Slot("15", "10.000"), Slot("19", "0"), Slot("20", "0.00"), Slot("25", "0"), Slot("41", "0"),
                  Slot("42", "4.000"), Slot("43", "20.000"), kMonitorMode, kMonitorMode}));
  EXPECT_EQ(program.headless.messages.Log(),
            (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
  EXPECT_FALSE(table_written) << "a DC input with the linearization off uses no table";
  EXPECT_EQ(program.device->store().Value("01", "13"), "16.000");
  EXPECT_EQ(program.device->Mode(), "0");
}

}  // namespace download_read_back_test
}  // namespace virdal
