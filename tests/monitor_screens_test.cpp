// Monitoring on every screen: what one pass reads and in which order, the unit reads before it, the
// mode item, and how each screen shows a reply.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "support/installed_program.h"
#include "support/monitor_fixture.h"
#include "support/transcripts.h"

namespace virdal {
namespace monitor_screens_test {

using test_support::DeviceRow;
using test_support::ItemLine;
using test_support::MonitorFixture;
using test_support::ScreenModel;
using test_support::StartOn;
using test_support::Transcript;

const std::vector<std::string> kTemperatureUnits = {"$I21", "0,0,deg C,,,,dC", "1,1,deg F,,,,dF", "2,2,K,,,,K"};

// Hand-made rows of a model of each screen, for the replies a factory device does not give.
std::vector<ScreenModel> EveryScreen() {
  return {
      {ScreenId::QyConfig, "QHY.def", {{"04", 15, 11}, {"05", 16, 12}, {"06", 17, 13}, {"07", 18, 14}, {"08", 21, 17}},
       {DeviceRow("10"), DeviceRow("21")}},
      {ScreenId::QyConfig, "QR2E.def",
       {{"03_mon", 43, 40}, {"04", 15, 11}, {"05", 16, 12}, {"06", 17, 13}, {"07", 18, 14}, {"08", 21, 17}}},
      {ScreenId::UnivConfig, "QAE.def", {{"04", 14, 12}, {"05", 15, 13}, {"06", 16, 14}, {"07", 17, 15}},
       {DeviceRow("10"), DeviceRow("21")}, kTemperatureUnits},
      {ScreenId::QyConfig_V2, "QEKD.def", {{"05", 17, 15}, {"06", 18, 16}, {"07", 19, 17}}},
      {ScreenId::QyConfig_V3, "Q3H.def", {{"03_mon", 15, 12}, {"04_mon", 16, 13}, {"05", 17, 15}, {"06", 18, 16}}},
      {ScreenId::g2QyConfig, "G2YV2.def", {{"04", 11, 9}, {"03", 12, 10}, {"06", 13, 11}, {"07", 14, 12}},
       {DeviceRow("10")}, {"$I10", "0,0,,,,V"}},
      {ScreenId::g2UnivConfig, "KUH.def", {{"04", 14, 12}, {"05", 15, 13}, {"06", 16, 14}, {"07", 17, 15}},
       {{.item = "00", .shown = "N", .key = "$I00", .device_name = "Item00"}}, {"$I00", "0,P,$I10PM"}, "P"},
      {ScreenId::g8QyConfig, "G8YM2.def", {{"04", 14, 12}, {"05", 15, 13}, {"06", 16, 14}, {"07", 17, 15}}},
      {ScreenId::g2QyConfig_V2, "K2H.def", {{"06", 20, 20}, {"07", 21, 21}}, {DeviceRow("03")}},
      {ScreenId::g2QyConfig_V3, "K3H.def", {{"05", 14, 10}, {"06", 15, 11}}},
      {ScreenId::g2QyConfig_V4, "K4H.def", {{"04", 16, 16}, {"05", 17, 17}, {"06", 18, 18}},
       {DeviceRow("11"), DeviceRow("21")}},
      {ScreenId::g2QyConfig_V5, "K5H.def", {{"04", 16, 16}, {"05", 17, 17}, {"06", 18, 18}},
       {DeviceRow("11"), DeviceRow("21")}},
  };
}

// The installed program on a shipped model with its factory device, after UPLOAD; ON, and OFF
// while the command arrives for the first time, after what the test looks at then. The item
// commands the device heard from ON on.
Transcript ShippedMonitorRun(const std::string& def_file, const std::string& stop_at,
                             const std::function<void(ConfigScreen&)>& at_stop = nullptr) {
  test_support::ServedProgram program;
  ConfigScreen& screen = program.Start(def_file);
  program.Upload(screen);
  EXPECT_EQ(program.headless.messages.Log().back(), test_support::BoxOf(MsgUploadComplete));
  program.headless.messages.ClearLog();
  program.line.ClearTranscript();
  bool stopped = false;
  program.WhenHeard(stop_at, [&] {
    stopped = true;
    if (at_stop) at_stop(screen);
    screen.Get<CommandButton>("cmdMonitorOFF").UserClick();
  });
  MonitorFixture::Click(screen, "cmdMonitorON");
  EXPECT_TRUE(stopped) << stop_at << " never heard";
  EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{});
  EXPECT_FALSE(program.app.globals().CommBusy);
  Transcript items;
  for (const std::string& command : program.line.Transcript())
    if (command.starts_with('I')) items.push_back(command);
  return items;
}

TEST(MonitorScreensTest, EachShippedScreenReadsItsUnitsThenItsPassInOrder) {
  // A model of each screen: the items its device is asked for, from the monitor-mode write to the
  // loop's end, OFF clicked while the first item of the first pass is read. The pass reads the
  // items the model's definition shows, in the screen's order; the units are read as the model's
  // unit sources say from what its factory device holds (a thermocouple on the universal input, a
  // DC input on the universal compact one).
  struct Case {
    const char* def_file;
    const char* stop_at;
    Transcript items;
  };
  const Case cases[] = {
      // Temperature unit, then the input type for item 06's unit; no item 03 or 32 on this model.
      {"QHY.def", "I04", {"I01", "I21", "I10", "I04", "I05", "I06", "I07", "I08"}},
      // No unit step; the output's monitor and item 32 on this model.
      {"QR2E.def", "I03", {"I01", "I03", "I04", "I05", "I06", "I07", "I08", "I32"}},
      // A thermocouple type: item 06 takes the temperature unit too; I/O check mode around the loop.
      {"QAE.def", "I04", {"I01", "I21", "I10", "I21", "I21", "I01", "I04", "I05", "I06", "I07", "I01"}},
      {"QEKD.def", "I05", {"I01", "I05", "I06", "I07"}},
      // The output type's unit; the monitor rows of items 03, 04 and 06.
      {"QDE2.def", "I03", {"I01", "I11", "I03", "I04", "I06"}},
      // Item 04's range unit from the input type, then item 06's; no row of item 03.
      {"G2YV2.def", "I04", {"I01", "I10", "I10", "I04", "I06", "I07"}},
      // The DC kind: both units from the input type; the kind hides item 07.
      {"G2YU.def", "I04", {"I01", "I10", "I10", "I04", "I05", "I06"}},
      // Percent without a read.
      {"G8YM2.def", "I04", {"I01", "I04", "I05", "I06", "I07"}},
      // The mode in item 22; the frequency unit code.
      {"G2YPA2.def", "I06", {"I22", "I03", "I06", "I07"}},
      {"G2YPA.def", "I05", {"I01", "I05", "I06"}},
      {"G2YPA4.def", "I04", {"I01", "I21", "I11", "I04", "I05", "I06"}},
      {"G2YPA5.def", "I04", {"I01", "I21", "I11", "I04", "I05", "I06"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.def_file);
    EXPECT_EQ(ShippedMonitorRun(test.def_file, test.stop_at), test.items);
  }
}

TEST(MonitorScreensTest, EachScreenShowsRepliesItsWay) {
  struct Case {
    const char* name;
    ScreenModel model;
    std::function<void(MonitorFixture&)> device;
    // OFF while this command arrives for the n-th time.
    const char* stop_at;
    int occurrence;
    // Boxes (and unit labels) by item after the loop.
    std::vector<std::pair<const char*, const char*>> boxes;
    std::vector<std::pair<const char*, const char*>> units = {};
    // How often each item was read.
    std::vector<std::pair<const char*, int>> reads = {};
  };
  const auto readings = [](const char* item, std::vector<std::string> values) {
    return [=](MonitorFixture& f) { f.device->store().SetReadings("01", item, values); };
  };
  const auto refused = [](const char* item) {
    return [=](MonitorFixture& f) { f.device->AnswerInstead(std::string("I") + item, 0, "CNG"); };
  };
  const std::vector<ScreenModel> screens = EveryScreen();
  const ScreenModel& first_generation = screens[0];
  const ScreenModel& universal = screens[2];
  const ScreenModel& frequency = screens[8];
  const ScreenModel& pulse = screens[10];
  ScreenModel micro_rtd = {ScreenId::g8QyConfig, "G8YR2.def",
                           {{"04", 14, 12}, {"05", 15, 13}, {"06", 16, 14}, {"07", 17, 15}},
                           {DeviceRow("21")}, {"$I21", "0,0,deg C,", "1,1,deg F,", "2,2,K,"}};
  const Case cases[] = {
      {"two decimals", frequency, readings("06", {"12.3"}), "I06", 1, {{"06", "12.30"}, {"07", "0.00"}}},
      {"refused: empty, read again", first_generation, refused("05"), "I05", 2, {{"05", ""}}, {},
       {{"I05", 2}}},
      {"refused: empty, its unit emptied, not read again", universal, refused("04"), "I05", 2, {{"04", ""}},
       {{"04", ""}}, {{"I04", 1}, {"I05", 2}}},
      {"refused: shown as the word", pulse, refused("05"), "I05", 1, {{"05", "ERROR"}}},
      {"deg F less the device's offset on items 04 and 07",
       micro_rtd,
       [](MonitorFixture& f) {
         f.device->store().SetValue("01", "21", "1");
         for (const char* item : {"04", "05"}) f.device->store().SetValue("01", item, "100");
         f.device->store().SetValue("01", "07", "20.5");
       },
       "I04", 1, {{"04", "74.4"}, {"05", "100"}, {"07", "-5.1"}}, {{"04", "deg F"}, {"06", "Ohm"}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MonitorFixture f;
    ConfigScreen& screen = StartOn(f, test.model);
    test.device(f);

    f.MonitorUntil(screen, test.stop_at, test.occurrence);

    for (const auto& [item, text] : test.boxes) EXPECT_EQ(MonitorFixture::Box(screen, item).Text(), text) << item;
    for (const auto& [item, unit] : test.units)
      EXPECT_EQ(MonitorFixture::UnitLabel(screen, item).Caption(), unit) << item;
    const Transcript items = f.ItemCommands();
    for (const auto& [command, count] : test.reads)
      EXPECT_EQ(std::count(items.begin(), items.end(), command), count) << command;
  }
}

TEST(MonitorScreensTest, TheThirdGenerationMovesTheFocusToStop) {
  bool focused = false;
  ShippedMonitorRun("QDE2.def", "I03", [&focused](ConfigScreen& screen) {
    focused = screen.ActiveControl() == &screen.Get<CommandButton>("cmdMonitorOFF");
  });

  EXPECT_TRUE(focused);
}

TEST(MonitorScreensTest, TheReplyPrefixOfTheRowIsRemoved) {
  MonitorFixture f;
  ScreenModel pulse = EveryScreen()[10];
  std::vector<ItemLine> rows = test_support::RowsOf(pulse);
  rows[0].reply_prefix = "PV:";
  ConfigScreen& screen = f.StartMonitorModel(pulse.screen, rows, {}, pulse.def_file);
  screen.Get<TextBox>("Text", 16).SetVisible(true);
  f.device->store().SetValue("01", "04", "12.5");

  f.MonitorUntil(screen, "I04");

  EXPECT_EQ(MonitorFixture::Box(screen, "04").Text(), "12.5");
}

}  // namespace monitor_screens_test
}  // namespace virdal
