// The unit labels of the monitored values: read from the device's settings at the monitor start,
// mapped through the model's option sections, blinking while a unit is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/sim_device.h"
#include "monitor/monitor_units.h"
#include "support/download_fixture.h"
#include "support/installed_program.h"
#include "support/monitor_fixture.h"
#include "support/scratch_folder.h"
#include "support/transcripts.h"

namespace virdal {
namespace monitor_units_test {

using test_support::DeviceRow;
using test_support::MonitorFixture;
using test_support::ScreenModel;
using test_support::StartOn;
using test_support::Transcript;

using Device = std::function<void(MonitorFixture&)>;

// Returns an action to be run later on the started fixture, so a case can describe its device
// before there is one. The lambda keeps the bare pointers, which is fine for the string literals
// passed here; a temporary string's buffer would be gone by then.
Device Value(const char* item, const char* value) {
  return [=](MonitorFixture& f) { f.device->store().SetValue("01", item, value); };
}
// No reply at all, as opposed to a refusal such as "CNG": the program waits for its time-out and,
// depending on the screen, asks again.
Device Silent(const char* item) {
  return [=](MonitorFixture& f) { f.line.InjectFault(std::string("I") + item, 0, devsim::Silence()); };
}
// Runs the actions in the order given, so the second wins if both touch the same item.
Device Both(Device first, Device second) {
  return [=](MonitorFixture& f) {
    first(f);
    second(f);
  };
}
// An empty std::function would throw when the test calls it, so a case without preparation needs
// this action that does nothing.
Device Nothing() {
  return [](MonitorFixture&) {};
}

// An option line is matched by its second field: "1,1,deg F," applies when the device holds 1. The
// field with the unit differs between sections, third here and further right in others, so the
// empty fields in these tables count.
const std::vector<std::string> kTemperatureUnits = {"$I21", "0,0,deg C,", "1,1,deg F,", "2,2,K,"};

// The def file name decides how item 06 gets its unit: from input type 10, from output type 11
// with the section $I11QDE, from the row itself, or not at all. The same rows serve all of these
// branches.
ScreenModel FirstGeneration(const char* def_file) {
  return {ScreenId::QyConfig, def_file, {{"04", 15, 11}, {"06", 17, 13}}, {DeviceRow("10"), DeviceRow("11"), DeviceRow("21")},
          {"$I21", "0,0,deg C", "1,1,deg F", "$I10", "0,3,,,,,,,Vin", "$I11QDE", "0,4,mA,"}};
}
// The $I10 section knows only mV-10. "POT1" and "K" are not in it, so their results come from the
// program's own rules: percent for the potentiometer, and another read of item 21 for a
// temperature type.
ScreenModel Universal() {
  return {ScreenId::UnivConfig, "QAE.def", {{"04", 14, 12}, {"06", 16, 14}, {"07", 17, 15}},
          {DeviceRow("10"), DeviceRow("21")}, {"$I21", "0,0,deg C,", "1,1,deg F,", "2,2,K,", "$I10", "0,mV-10,,,,mV"}};
}
ScreenModel Compact(const char* def_file) {
  return {ScreenId::g2QyConfig, def_file, {{"04", 11, 9}, {"06", 13, 11}, {"07", 14, 12}},
          {DeviceRow("10"), DeviceRow("21")}, {"$I21", "0,0,deg C,", "1,1,deg F,", "2,2,K,", "$I10", "0,5,,,,V"}};
}
// The input kind passed in is looked up in $I00 to find the section for item 10. "D" leads to
// $I10DC, where a device value of 2 gives mA; "P" shows percent without a read, and an empty kind
// leaves the labels empty.
ScreenModel UniversalCompact(const char* input_type) {
  return {ScreenId::g2UnivConfig, "KUH.def", {{"04", 14, 12}, {"06", 16, 14}, {"07", 17, 15}}, {DeviceRow("10")},
          {"$I00", "0,P,$I10PM", "1,D,$I10DC", "$I10DC", "0,2,,,,mA"}, input_type};
}
ScreenModel Micro(const char* def_file) {
  return {ScreenId::g8QyConfig, def_file, {{"04", 14, 12}, {"06", 16, 14}, {"07", 17, 15}}, {DeviceRow("21")},
          kTemperatureUnits};
}
// Item 04 takes its unit from 21 and item 06 from 11, each through its own section, so a mix-up of
// the two would show V or mA where Hz or kHz belongs.
ScreenModel Pulse() {
  return {ScreenId::g2QyConfig_V4, "K4H.def", {{"04", 16, 16}, {"06", 18, 18}}, {DeviceRow("11"), DeviceRow("21")},
          {"$I21", "0,0,,,,,mA", "1,1,,,,,V", "$I11", "0,0,,,,,Hz", "1,1,,,,,kHz"}};
}
// Both sections list the value 0 but with different units, mA and V, so the caption reveals which
// section the model picked.
ScreenModel ThirdGeneration(const char* def_file) {
  return {ScreenId::QyConfig_V3, def_file, {{"06", 18, 16}}, {DeviceRow("11")},
          {"$I11QED", "0,0,mA,", "$I11QDE", "0,0,V,"}};
}

TEST(MonitorUnitsTest, EachModelTakesItsUnitsFromItsSource) {
  struct Case {
    const char* name;
    ScreenModel model;
    Device device;
    // Captions by item ("lbl_unit 14": an element of the unit labels; "freq": the label beside the
    // measured frequency).
    std::vector<std::pair<const char*, const char*>> captions;
    // The complete list of item commands in order: a needless extra read fails the case just as a
    // missing one does.
    Transcript reads;
  };
  // On this screen an unanswered read of item 21 is tried six times.
  const Transcript six_reads_of_21 = test_support::Repeated(6, {"I21"});
  // Items 04, 06 and 07 each need the temperature unit, and a failed read is not remembered for
  // the next one. With one answered read of the input type in between, that makes 6 + 1 + 6 + 6 =
  // 19 commands.
  Transcript universal_silent = six_reads_of_21;
  for (const Transcript& part : {Transcript{"I10"}, six_reads_of_21, six_reads_of_21})
    universal_silent.insert(universal_silent.end(), part.begin(), part.end());
  const Case cases[] = {
      {"first generation, input type", FirstGeneration("QHY.def"), Both(Value("21", "1"), Value("10", "3")),
       {{"04", "deg F"}, {"06", "Vin"}}, {"I21", "I10"}},
      {"first generation, the row's unit", FirstGeneration("QK.def"), Nothing(), {{"04", "deg C"}, {"06", "u"}},
       {"I21"}},
      {"first generation, QHW1 is no QHW", FirstGeneration("QHW1.def"), Nothing(), {{"06", ""}}, {"I21"}},
      {"first generation, output type", FirstGeneration("QDE.def"), Value("11", "4"), {{"06", "mA"}},
       {"I21", "I11"}},
      {"universal, millivolt type", Universal(), Value("10", "mV-10"), {{"04", "deg C"}, {"06", "mV"}, {"07", "deg C"}},
       {"I21", "I10", "I21"}},
      {"universal, potentiometer", Universal(), Value("10", "POT1"), {{"06", "%"}}, {"I21", "I10", "I21"}},
      {"universal, temperature type", Universal(), Both(Value("10", "K"), Value("21", "2")),
       {{"04", "K"}, {"06", "K"}, {"07", "K"}}, {"I21", "I10", "I21", "I21"}},
      {"universal, no temperature unit", Universal(), Silent("21"), {{"04", ""}, {"06", ""}, {"07", ""}},
       universal_silent},
      {"compact temperature model", Compact("G2YT2.def"), Value("21", "2"), {{"04", "K"}, {"06", "u"}, {"07", "K"}},
       {"I21"}},
      {"compact voltage model", Compact("G2YV.def"), Value("10", "5"), {{"04", "V"}, {"06", "V"}, {"07", "V"}},
       {"I10", "I10"}},
      {"compact, other model", Compact("K1H.def"), Nothing(), {{"04", ""}, {"06", ""}, {"07", ""}}, {}},
      {"universal compact, no input kind", UniversalCompact(""), Nothing(), {{"04", ""}, {"06", ""}, {"07", ""}}, {}},
      {"universal compact, potentiometer", UniversalCompact("P"), Nothing(), {{"04", "%"}, {"06", "%"}, {"07", "%"}},
       {}},
      {"universal compact, DC", UniversalCompact("D"), Value("10", "2"), {{"04", "mA"}, {"06", "mA"}, {"07", "mA"}},
       {"I10", "I10"}},
      {"micro thermocouple", Micro("G8YT2.def"), Value("21", "1"), {{"04", "deg F"}, {"06", "mV"}, {"07", "deg F"}},
       {"I21", "I21"}},
      {"micro voltage: unit label 2", Micro("G8YV2.def"), [](MonitorFixture& f) {
         // This model takes the unit from the caption of unit label 2 and asks the device nothing,
         // so the caption is set by hand. It works only because the test starts the screen before
         // it runs the action.
         f.Screen(ScreenId::g8QyConfig).Get<Label>("lbl_unit", 2).SetCaption("V");
       }, {{"04", "V"}, {"06", "V"}, {"07", "V"}}, {}},
      {"frequency unit code", {ScreenId::g2QyConfig_V2, "K2H.def", {{"06", 20, 20}}, {DeviceRow("03")}},
       Value("03", "2"), {{"06", "kHz"}, {"freq", "kHz"}}, {"I03"}},
      {"frequency unit code unknown", {ScreenId::g2QyConfig_V2, "K2H.def", {{"06", 20, 20}}, {DeviceRow("03")}},
       Value("03", "3"), {{"06", ""}, {"freq", ""}}, {"I03"}},
      {"pulse output and frequency units, the first row without a reply", Pulse(),
       Both(Value("21", "1"), Silent("11")), {{"04", "V"}, {"06", "Hz"}, {"freq", "Hz"}}, {"I21", "I11"}},
      {"third generation, two outputs", ThirdGeneration("QEDL2.def"), Nothing(), {{"lbl_unit 14", "mA"}, {"06", "u"}},
       {"I11"}},
      {"third generation, fixed percent", ThirdGeneration("QWX2.def"), Nothing(), {{"06", "%"}}, {}},
      {"third generation, no unit", ThirdGeneration("QDK2.def"), Nothing(), {{"06", ""}}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartOn(f, test.model);
    test.device(f);

    // Runs the unit step alone, without the mode write or a pass, so the transcript holds nothing
    // but unit reads.
    RunMonitorUnitStep(screen);

    for (const auto& [item, caption] : test.captions) {
      const std::string name = item;
      // The prefix "lbl_unit " is nine characters long, so "lbl_unit 14" leaves "14" for the
      // index. Other names, apart from "freq", are taken as item numbers.
      const Label& label = name == "freq"                ? screen.Get<Label>("unitMeasFreq")
                           : name.starts_with("lbl_unit ") ? screen.Get<Label>("lbl_unit", std::stoi(name.substr(9)))
                                                           : MonitorFixture::UnitLabel(screen, name);
      EXPECT_EQ(label.Caption(), caption) << item;
      // The highlight must be gone even when the read failed and the caption stayed empty.
      EXPECT_NE(label.BackColor(), SysColor::kInfoBackground) << item;
    }
    EXPECT_EQ(f.ItemCommands(), test.reads);
  }
}

// The shipped models with their factory devices, after UPLOAD: the unit step shows each monitored
// value's unit as the model's unit sources give it from what the device holds.
TEST(MonitorUnitsTest, EachShippedModelShowsTheUnitsOfItsFactoryDevice) {
  struct Case {
    const char* def_file;
    std::vector<std::pair<const char*, const char*>> captions;
  };
  const Case cases[] = {
      // A thermocouple type: the temperature unit for the input too.
      {"QAE.def", {{"04", "deg C"}, {"06", "deg C"}, {"07", "deg C"}}},
      // The DC kind: the input type's unit.
      {"G2YU.def", {{"04", "mA"}, {"06", "mA"}, {"07", "mA"}}},
      {"G8YM2.def", {{"04", "%"}, {"06", "%"}, {"07", "%"}}},
      {"G8YT2.def", {{"04", "deg C"}, {"06", "mV"}, {"07", "deg C"}}},
      {"G8YR2.def", {{"04", "deg C"}, {"06", "Ohm"}, {"07", "deg C"}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.def_file);
    test_support::ServedProgram program;
    ConfigScreen& screen = program.Start(test.def_file);
    // The unit sources depend on what the device holds, so the upload has to come before the unit
    // step.
    program.Upload(screen);
    EXPECT_EQ(program.headless.messages.Log().back(), test_support::BoxOf(MsgUploadComplete));

    RunMonitorUnitStep(screen);

    for (const auto& [item, caption] : test.captions)
      EXPECT_EQ(MonitorFixture::UnitLabel(screen, item).Caption(), caption) << item;
  }
}

TEST(MonitorUnitsTest, TheLabelBlinksEvery200MsWhileItsUnitIsRead) {
  struct Case {
    const char* name;
    bool answered;
    // Colour changes between the highlight and the final normal colour (which the last toggle may
    // have given).
    int least_toggles;
    int most_toggles;
  };
  // An unanswered read lasts its 3000 ms time-out.
  const Case cases[] = {{"a prompt reply", true, 0, 0}, {"no reply", false, 14, 16}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartOn(f, Pulse());
    if (!test.answered) f.line.InjectFault("I21", 0, devsim::Silence());
    Label& label = MonitorFixture::UnitLabel(screen, "04");
    std::vector<std::pair<std::int64_t, std::uint32_t>> changes;
    // The hook hears of changes to any control, and of caption changes too. Only this label
    // counts, and an entry is added only when its colour differs from the last one recorded.
    f.app.forms().OnChanged = [&](Form&, Control* control) {
      if (control == &label && (changes.empty() || changes.back().second != label.BackColor()))
        changes.push_back({f.headless.runtime.Now(), label.BackColor()});
    };

    // Called directly in place of the whole unit step, so that the blinking belongs to one label
    // and one read.
    ShowOutputUnit(screen);

    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes.front().second, SysColor::kInfoBackground);
    EXPECT_EQ(changes.back().second, SysColor::kButtonFace);
    // After the highlight a toggle every 200 ms; then at most the final normal colour.
    const int size = static_cast<int>(changes.size());
    // Counts changes that lie exactly on the 200 ms grid after the first highlight, at +200, +400
    // and so on, and stops at the first one that does not. A prompt reply gives only highlight and
    // normal colour, hence 0 toggles.
    int toggles = 0;
    while (toggles + 1 < size && changes[toggles + 1].first - changes.front().first == 200 * (toggles + 1)) ++toggles;
    EXPECT_GE(toggles, test.least_toggles);
    EXPECT_LE(toggles, test.most_toggles);
    // After an odd number of toggles the label already has its normal colour and nothing is left
    // over; after an even number one last change restores it.
    EXPECT_LE(size - 1 - toggles, 1);
    // A timer left enabled would go on changing the label after the read.
    EXPECT_FALSE(screen.Get<TimerControl>("Item04_lblUnitTimer").Enabled());
  }
}

// The shipped micro voltage model keeps its input type as the device's row number after UPLOAD and
// OPEN: its input unit label shows that type's unit, so monitoring reads every monitored item, and a
// SAVE after OPEN writes the file it opened.
TEST(MonitorUnitsTest, TheShippedMicroVoltageModelShowsItsInputUnitAfterUploadAndOpen) {
  test_support::ScratchFolder folder;
  test_support::DownloadProgram program;
  ConfigScreen& screen = program.Start("G8YV2.def");
  // The reply is two numbers, and the image must keep it exactly as received, because the unit
  // label, the monitor and the saved file all build on it.
  program.device->store().SetValue("01", "10", "4 5");
  ASSERT_TRUE(program.Upload(screen));
  EXPECT_EQ(screen.Image.Value(1, 10), "4 5");
  // Label 2 is where this model finds the unit for its monitored values; if it were empty,
  // monitoring would skip those items.
  EXPECT_EQ(screen.Get<Label>("lbl_unit", 2).Caption(), "V");

  program.line.ClearTranscript();
  // OFF is scheduled by the clock before ON is clicked, since that click returns only when
  // monitoring has ended.
  program.headless.runtime.At(program.headless.runtime.Now() + 30'000,
                              [&screen] { screen.Get<CommandButton>("cmdMonitorOFF").UserClick(); });
  test_support::OpenFixture::Click(screen, "cmdMonitorON");
  const std::vector<std::string>& heard = program.line.Transcript();
  for (const char* item : {"I04", "I05", "I06", "I07"})
    EXPECT_NE(std::find(heard.begin(), heard.end(), item), heard.end()) << item;
  // Boxes 14 to 17 belong to items 04 to 07, so this shows that the replies were displayed as well
  // as requested.
  for (int box : {14, 15, 16, 17}) EXPECT_NE(screen.Get<TextBox>("Text", box).Text(), "") << box;

  // The file name is queued first because the dialog is answered within the click.
  program.headless.files.Choose((folder / "uploaded.cfg").string());
  test_support::OpenFixture::Click(screen, "cmdSave");
  const std::string saved = test_support::FileBytes(folder / "uploaded.cfg");
  // Ends the test here if the input type is not in the file, as comparing two files that both lack
  // it would prove nothing.
  ASSERT_NE(saved.find("\"1\",\"10\",\"4 5\""), std::string::npos) << saved;
  program.headless.messages.Answer(MsgAnswer::kNo);
  program.headless.files.Choose((folder / "uploaded.cfg").string());
  test_support::OpenFixture::Click(screen, "cmdOpen");
  // Now the unit comes from the opened file, not from an upload.
  EXPECT_EQ(screen.Get<Label>("lbl_unit", 2).Caption(), "V");
  program.headless.files.Choose((folder / "again.cfg").string());
  test_support::OpenFixture::Click(screen, "cmdSave");
  // Equal byte for byte, so nothing was lost or rewritten on the way through OPEN and back.
  EXPECT_EQ(test_support::FileBytes(folder / "again.cfg"), saved);
}

}  // namespace monitor_units_test
}  // namespace virdal
