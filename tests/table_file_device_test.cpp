// Table point files as a spreadsheet saves them, opened on the shipped models against the device as
// it leaves the factory and sent by the user's own WRITE IN or DOWNLOAD: the device then holds what
// the file held, to the device's own precision, or CHECK refuses the table and the device keeps its
// own. What a screen saves reads back and goes down unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "devsim/point_lists.h"
#include "devsim/point_table.h"
#include "devsim/user_tables.h"
#include "support/check_screen_fixture.h"
#include "support/files_fixture.h"
#include "support/installed_program.h"
#include "support/open_fixture.h"
#include "support/scratch_folder.h"
#include "support/universal_input_fixture.h"

namespace virdal {
namespace table_file_device_test {

using test_support::BoxOf;
using test_support::OpenFixture;
using test_support::WriteFileBytes;
using S = ScreenId;

using Texts = std::vector<std::pair<std::string, std::string>>;

constexpr int kYesNo = 4;

std::string TwoDigitsOf(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct TableRun;

// How the user's table reaches the device on a screen, and what the device then holds.
struct Route {
  ScreenId id;
  const char* model;
  // The linearization option's buttons ("" for none) and the button that sends the table.
  const char* option;
  const char* send;
  // Whether the screen's CHECK lets a unit after a number pass (and sends the number).
  bool takes_units;
  // The device's step in percent: what it holds is the file's value rounded to it.
  double step;
  // The table's file names its size (the screen sends as many points as it says).
  bool size_line;
  // The decimals a read from the device shows (0: as the device answers).
  int read_decimals;
  // The device's points 1 to n, in percent.
  Texts (*held)(TableRun&, int);
};

// The user on a shipped model: UPLOAD from the factory device, then the linearization on.
struct TableRun {
  explicit TableRun(const Route& route) : route(route), screen(program.Start(route.model)) {
    if (route.id == S::g2QyConfig_V2) point_table = devsim::AddPointTable(device());
    if (route.id == S::g2QyConfig_V3) point_lists = devsim::AddPointLists(device());
    program.Upload(screen);
    program.headless.messages.ClearLog();
    if (*route.option) {
      OptionButton& on = screen.Get<OptionButton>(route.option, 1);
      OpenFixture::Show(on);
      on.UserClick();
    }
  }

  devsim::Personality& device() { return program.served->device(); }
  void Open(const std::string& bytes) {
    WriteFileBytes((folder.path() / "in.csv").string(), bytes);
    program.headless.files.Choose((folder.path() / "in.csv").string());
    program.headless.messages.ClearLog();
    OpenFixture::Click(screen, "cmd_csvFileOpen");
  }
  // The user goes on at every question: the screen asks that many.
  void Send(int questions = 1) {
    program.headless.messages.ClearLog();
    for (int n = 0; n < questions; ++n)
      program.headless.messages.AnswerWith(
          [](const ShownBox& box) { return (box.style & 0x7) == kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk; });
    OpenFixture::Click(screen, route.send);
  }
  Texts Held(int points) { return route.held(*this, points); }

  const Route& route;
  test_support::ServedProgram program;
  ConfigScreen& screen;
  std::shared_ptr<devsim::PointTable> point_table;
  std::shared_ptr<devsim::PointLists> point_lists;
  test_support::ScratchFolder folder;
};

// The first series' 16 points: group 01, X(k) at item 58 + 2k, Y(k) after it.
Texts SixteenItemsHeld(TableRun& run, int points) {
  Texts held;
  for (int k = 1; k <= points; ++k)
    held.emplace_back(run.device().store().Value("01", std::to_string(58 + 2 * k)),
                      run.device().store().Value("01", std::to_string(59 + 2 * k)));
  return held;
}

// 100 points as items: X(k) at running item 2k - 2 and Y(k) after it, items 0 to 99 in group 02 and
// the rest from item 0 of group 03.
Texts HundredItemsHeld(TableRun& run, int points) {
  const auto value = [&](int n) {
    return run.device().store().Value(n < 100 ? "02" : "03", TwoDigitsOf(n % 100));
  };
  Texts held;
  for (int k = 1; k <= points; ++k) held.emplace_back(value(2 * k - 2), value(2 * k - 1));
  return held;
}

// The user table's linearizer, from index 0.
Texts UserTableHeld(TableRun& run, int points) {
  const devsim::UserTable& table = *devsim::UserTableOf(run.device(), "62");
  Texts held;
  for (int k = 0; k < points; ++k) {
    const auto x = table.x.find(k), y = table.y.find(k);
    held.emplace_back(x == table.x.end() ? "" : x->second, y == table.y.end() ? "" : y->second);
  }
  return held;
}

// The point table holds fractions (15 % is 0.1500), from index 0.
Texts PointTableHeld(TableRun& run, int points) {
  Texts held;
  for (int k = 0; k < points; ++k) {
    const devsim::PointTable::Point& point = run.point_table->points[k];
    held.emplace_back(FormatShortestDecimal(LeadingNumber(point.x) * 100),
                      FormatShortestDecimal(LeadingNumber(point.y) * 100));
  }
  return held;
}

Texts PointListsHeld(TableRun& run, int points) {
  Texts held;
  for (int k = 0; k < points; ++k) held.emplace_back(run.point_lists->input[k], run.point_lists->output[k]);
  return held;
}

const Route kRoutes[] = {
    {S::QyConfig, "QHY.def", "Opt_Table", "cmdDownload", false, 0, false, 0, SixteenItemsHeld},
    {S::QyConfig_V3, "QDE2.def", "Opt_Table", "cmdDownload", true, 0, false, 0, SixteenItemsHeld},
    {S::g2UnivConfig, "G2YU.def", "Opt_Lnr", "cmdWriteInTable", false, 0.0001, true, 0, UserTableHeld},
    {S::g2QyConfig_V2, "G2YPA2.def", "Opt_Lnr", "cmdWriteInTable", true, 0.01, false, 2, PointTableHeld},
    {S::g2QyConfig_V3, "G2YPA.def", "Opt_Lnr", "cmdDownload", false, 0, false, 0, PointListsHeld},
    {S::g2QyConfig_V4, "G2YPA4.def", "Opt_Lnr", "cmdWriteInTable", true, 0, false, 2, SixteenItemsHeld},
    {S::g2QyConfig_V5, "G2YPA5.def", "Opt_Lnr", "cmdDownload", true, 0, false, 2, HundredItemsHeld},
    {S::g8QyConfig, "G8YV2.def", "", "cmdWriteInTable", false, 0.001, false, 3, UserTableHeld},
};

// The device holds each value of the file, rounded to its step.
void ExpectHeld(const Texts& held, const Texts& file, double step) {
  ASSERT_EQ(held.size(), file.size());
  for (std::size_t k = 0; k < file.size(); ++k) {
    SCOPED_TRACE("point " + std::to_string(k + 1));
    for (const auto& [device, written] : {std::pair{held[k].first, file[k].first}, {held[k].second, file[k].second}}) {
      ASSERT_FALSE(device.empty());
      EXPECT_TRUE(IsNumeric(device)) << "a unit never reaches the device: " << device;
      const double wanted = LeadingNumber(written);
      const double expected = step > 0 ? std::round(wanted / step) * step : wanted;
      EXPECT_NEAR(LeadingNumber(device), expected, 1e-9) << device << " for " << written;
    }
  }
}

struct FileCase {
  const char* name;
  std::function<std::string(const std::vector<std::string>&)> bytes;
  // The values carry a unit: only a screen whose CHECK takes units sends them.
  bool units;
};

std::vector<std::string> Quoted(const std::vector<std::string>& lines) {
  std::vector<std::string> quoted;
  for (const std::string& line : lines) {
    const std::size_t comma = line.find(',');
    quoted.push_back("\"" + line.substr(0, comma) + "\",\"" + line.substr(comma + 1) + "\"");
  }
  return quoted;
}

TEST(TableFileDeviceTest, WhatTheFileHoldsIsWhatTheDeviceHolds) {
  const Texts points = {{"0", "0"}, {"12.5", "20.125"}, {"50.555", "40.125"}, {"99.995", "100"}};
  std::vector<std::string> plain, percent;
  for (const auto& [x, y] : points) {
    plain.push_back(x + "," + y);
    percent.push_back(x + "%," + y + "%");
  }
  const FileCase files[] = {
      {"UTF-8 with its byte-order mark", [](const auto& lines) { return "\xEF\xBB\xBF" + Lines(lines); }, false},
      {"UTF-8, quoted", [](const auto& lines) { return Lines(Quoted(lines)); }, false},
      {"Shift_JIS, quoted", [](const auto& lines) { return Utf8ToCp932(Lines(Quoted(lines))); }, false},
      {"a percent mark after every number", [](const auto& lines) { return Lines(lines); }, true},
  };
  for (const Route& route : kRoutes) {
    for (const FileCase& file : files) {
      SCOPED_TRACE(std::string(route.model) + ": " + file.name);
      TableRun run(route);
      const Texts before = run.Held(4);
      std::vector<std::string> lines = file.units ? percent : plain;
      if (route.size_line) lines.insert(lines.begin(), "Size,4");
      run.Open(file.bytes(lines));
      EXPECT_TRUE(run.program.headless.messages.Log().empty());
      run.Send();
      if (file.units && !route.takes_units) {
        const std::vector<ShownBox>& log = run.program.headless.messages.Log();
        EXPECT_NE(std::find(log.begin(), log.end(), test_support::kInvalidDataBox), log.end());
        EXPECT_EQ(run.Held(4), before) << "a table CHECK refuses is not sent";
        continue;
      }
      ExpectHeld(run.Held(4), points, route.step);
    }
  }
}

// The universal-input screen writes its 100 points only for an input type that linearizes: the user
// chooses such a type after UPLOAD, opens a file of 60 points and answers Yes to the question
// DOWNLOAD asks. The points run on from group 02 into group 03.
TEST(TableFileDeviceTest, AUniversalInputTypeThatLinearizesTakesTheFilesPointsToTheDevice) {
  const Route route{S::UnivConfig, "QAE.def", "", "cmdDownload", false, 0, false, 0, HundredItemsHeld};
  Texts points;
  std::vector<std::string> lines;
  for (int k = 0; k < 60; ++k) {
    points.emplace_back(FormatShortestDecimal(k * 1.5), FormatShortestDecimal(k * 1.625));
    lines.push_back(points.back().first + "," + points.back().second);
  }
  TableRun run(route);
  ComboBox& types = run.screen.Get<ComboBox>(
      "Combo", test_support::ItemField(run.screen, "10", DefinitionColumn::kComboIndex));
  int linearizing = -1;
  for (int row = 0; row < types.ListCount(); ++row)
    if (types.List(row).starts_with("mV-4:")) linearizing = row;
  ASSERT_GE(linearizing, 0) << "the list offers a type that linearizes";
  OpenFixture::Show(types);
  types.UserChoose(linearizing);
  // The factory's alarm setpoint lies outside a 4-20 mA input: CHECK would refuse it.
  TextBox& alarm = test_support::ItemBox(run.screen, "26");
  OpenFixture::Show(alarm);
  ASSERT_TRUE(alarm.UserType("12"));
  run.Open(Lines(lines));
  EXPECT_TRUE(run.program.headless.messages.Log().empty());
  // DOWNLOAD asks to start, then whether the 100 points go down too.
  run.Send(2);
  const std::vector<ShownBox>& log = run.program.headless.messages.Log();
  EXPECT_TRUE(std::ranges::any_of(
      log, [](const ShownBox& box) { return box.prompt == "100点ﾘﾆｱﾗｲｻﾞのﾃﾞｰﾀをﾀﾞｳﾝﾛｰﾄﾞしますか。"; }));
  EXPECT_EQ(log.back(), BoxOf(MsgDownloadComplete));
  ExpectHeld(run.Held(60), points, route.step);
}

// What a screen reads from its device and saves opens again and goes back unchanged: READ OUT (or
// UPLOAD) -> SAVE *.csv -> OPEN *.csv -> WRITE IN (or DOWNLOAD), on every screen that saves tables.
// The device holds values the screen shows after a read: to three decimals on the micro screen.
TEST(TableFileDeviceTest, ATableReadSavedOpenedAndSentLeavesTheDevicesTableAsItWas) {
  const std::vector<std::pair<double, double>> points = {{0, 0}, {12.5, 20.125}, {50.555, 40.125}, {99.995, 100}};
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.model);
    TableRun run(route);
    if (!run.screen.Find<CommandButton>("cmd_csvFileSave")) continue;
    std::vector<std::string> table;
    for (const auto& [x, y] : points) {
      const auto shown = [&](double value) {
        return route.read_decimals ? FormatFixedDecimals(value, route.read_decimals) : FormatShortestDecimal(value);
      };
      table.push_back(shown(x) + "," + shown(y));
    }
    run.Open(Lines(table));
    run.Send();
    const Texts held = run.Held(4);
    ASSERT_FALSE(held[3].first.empty());

    if (std::string(route.send) == "cmdDownload")
      run.program.Upload(run.screen);
    else
      OpenFixture::Click(run.screen, "cmdReadOutTable");
    run.program.headless.files.Choose((run.folder.path() / "saved.csv").string());
    OpenFixture::Click(run.screen, "cmd_csvFileSave");
    run.Open(test_support::FileBytes((run.folder.path() / "saved.csv").string()));
    EXPECT_TRUE(run.program.headless.messages.Log().empty());
    run.Send();

    EXPECT_EQ(run.Held(4), held);
  }
}

// A list whose section offers a blank line, left on that line after UPLOAD, is named by CHECK as a
// blank box is, and DOWNLOAD writes nothing.
TEST(TableFileDeviceTest, ABlankListChoiceIsNamedAsABlankBox) {
  const struct {
    const char* model;
    int list;
  } cases[] = {{"QDE.def", 3}, {"QEKF.def", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    test_support::ServedProgram program;
    ConfigScreen& screen = program.Start(c.model);
    program.Upload(screen);
    ComboBox& list = screen.Get<ComboBox>("Combo", c.list);
    int blank = -1;
    for (int row = 0; row < list.ListCount(); ++row)
      if (list.List(row).empty()) blank = row;
    ASSERT_GE(blank, 0) << "the list offers a blank line";
    OpenFixture::Show(list);
    list.UserChoose(blank);

    program.headless.messages.ClearLog();
    OpenFixture::Click(screen, "cmdCheck");
    EXPECT_EQ(program.headless.messages.Log(), std::vector<ShownBox>{test_support::kBlankTextBoxBox});

    program.headless.messages.ClearLog();
    program.line.ClearTranscript();
    program.headless.messages.AnswerWith([](const ShownBox&) { return MsgAnswer::kOk; });
    OpenFixture::Click(screen, "cmdDownload");
    const std::vector<ShownBox>& log = program.headless.messages.Log();
    EXPECT_EQ(std::find(log.begin(), log.end(), BoxOf(MsgDownloadComplete)), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), test_support::kBlankTextBoxBox), log.end());
    // Only the ROM read of the communication test and monitor mode at the end reach the device.
    const std::vector<std::string>& heard = program.line.Transcript();
    for (std::size_t n = 0; n < heard.size(); ++n)
      if (heard[n].starts_with("D") && heard[n] != "D") {
        EXPECT_TRUE(n > 0 && heard[n - 1] == "I01" && heard[n] == "D0") << heard[n];
      }
  }
}

}  // namespace table_file_device_test
}  // namespace virdal
