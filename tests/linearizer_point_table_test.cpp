#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/point_table.h"
#include "linearizer/linearizer_point_table.h"
#include "support/download_fixture.h"
#include "support/family_fixture.h"
#include "support/installed_program.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"

namespace virdal {
namespace linearizer_point_table_test {

using test_support::BoxOf;
using test_support::Join;
using test_support::Transcript;

constexpr const char* kTableButtons[] = {"cmdReadOutTable", "cmdWriteInTable", "cmd_csvFileOpen", "cmd_csvFileSave"};
const ShownBox kTableRead{"Tableの値を読み出しました。", 0, "ﾃｰﾌﾞﾙ ﾁｪｯｸ"};
const ShownBox kTableWritten{"Tableの値を書き込みました。", 0, "ﾃｰﾌﾞﾙ ﾁｪｯｸ"};
const ShownBox kReadFailed{"値を読み出すことができませんでした。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};
const ShownBox kWriteFailed{"設定した値を書き込むことができませんでした。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};
const ShownBox kBlankItem{"空白の項目があります。値を入力して下さい。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};

// One data command to the table item, after its group and item selects.
Transcript Table(const std::string& data) { return {"G01", "I62", "D" + data}; }
const Transcript kProgrammingMode = {"G01", "I22", "D1"};
const Transcript kMonitorMode = {"G01", "I22", "D0"};

// The commands of a read of that many points: the size, then every point twice.
Transcript ReadCommands(int points) {
  Transcript commands = Table("P");
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < points; ++k) commands = Join({commands, Table("T" + std::to_string(k))});
  return commands;
}

// The bar values 5 × j from `base` on, j = first ... last.
std::vector<double> Steps(double base, int first, int last) {
  std::vector<double> values;
  for (int j = first; j <= last; ++j) values.push_back(base + 5 * j);
  return values;
}

std::vector<double> Joined(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The second compact generation with its device, whose table the test seeds and reads, and the
// values both progress bars took.
struct PointTable : test_support::FamilyFixture {
  ConfigScreen& screen;
  std::shared_ptr<devsim::PointTable> table;
  std::vector<double> table_bar;
  // The last command the device had heard at each value of `table_bar`.
  Transcript heard_at_table_bar;
  std::vector<double> lnr_bar;

  PointTable() : FamilyFixture(ScreenId::g2QyConfig_V2), screen(Show()), table(devsim::AddPointTable(*personality)) {
    headless.messages.AcceptOkBoxes(true);
    app.forms().OnChanged = [this](Form& form, Control* control) {
      if (&form != &screen || !control) return;
      if (control->Name() == "Table_ProgressBar") {
        table_bar.push_back(static_cast<ProgressBar*>(control)->Value());
        heard_at_table_bar.push_back(device.Transcript().empty() ? "" : device.Transcript().back());
      }
      if (control->Name() == "LnrProgressBar") lnr_bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
  }

  Grid& grid() { return screen.Get<Grid>("LnrFlexGrid"); }
  TextBox& size() { return screen.Get<TextBox>("txtSize"); }
  std::vector<ShownBox> Boxes() { return headless.messages.Log(); }
  std::string Mode() { return personality->store().Value("01", "22"); }
  bool ButtonsEnabled() {
    for (const char* name : kTableButtons)
      if (!screen.Get<CommandButton>(name).Enabled()) return false;
    return true;
  }
  // A device table of that many points: point k at k % and 2k %.
  void SeedDevice(int points) {
    table->size = points;
    for (int k = 0; k < points; ++k)
      table->points[k] = {std::to_string(k / 100.0), std::to_string(2 * k / 100.0)};
  }
  // A grid of that many points that passes the check: point k at k + 1 % and 2(k + 1) %.
  void FillGrid(int points) {
    size().SetText(std::to_string(points));
    for (int k = 0; k < points; ++k) {
      grid().SetTextMatrix(k + 1, 1, std::to_string(k + 1));
      grid().SetTextMatrix(k + 1, 2, std::to_string(2 * (k + 1)));
    }
  }
  void SilenceEveryAttempt(const std::string& command) {
    for (int attempt = 1; attempt <= 4; ++attempt) device.InjectFault(command, attempt, devsim::Silence());
  }
  void ExpectIdle() {
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_FALSE(app.globals().CommBusy);
    EXPECT_FALSE(app.globals().DownloadRunning);
  }
};

TEST(PointTableTest, ReadOutAsksTheSizeThenEveryPointOnceForXAndOnceForY) {
  PointTable f;
  f.SeedDevice(2);
  f.table->points[1] = {"0.1500", "0.2000"};
  f.grid().SetTextMatrix(50, 2, "old");
  f.grid().SetRow(50);
  f.grid().SetCol(2);
  f.grid().SetCellBackColor(0x80000001u);

  EXPECT_TRUE(ReadPointTable(f.screen, PointTableRun::kButton));

  EXPECT_EQ(f.device.Transcript(), ReadCommands(2));
  EXPECT_EQ(f.size().Text(), "2");
  EXPECT_EQ(f.grid().TextMatrix(1, 1), "0.00");
  EXPECT_EQ(f.grid().TextMatrix(2, 1), "15.00");
  EXPECT_EQ(f.grid().TextMatrix(2, 2), "20.00");
  EXPECT_EQ(f.grid().TextMatrix(50, 2), "") << "the whole grid is emptied";
  EXPECT_EQ(f.grid().CellBackColor(50, 2), 0x80000005u);
  EXPECT_EQ(f.table_bar, Joined({{5}, Steps(0, 1, 10), Steps(50, 1, 10), {100, 0}}));
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{kTableRead});
  EXPECT_TRUE(f.lnr_bar.empty());
  EXPECT_EQ(f.Mode(), "0") << "reading leaves the mode alone";
  f.ExpectIdle();
}

TEST(PointTableTest, APointReplyCarriesXAsItsSecondFieldAndYAfterItsSecondBlank) {
  PointTable f;
  f.SeedDevice(4);
  f.personality->AnswerInstead("DT3", 0, "DT3 0.1500 0.2000");
  EXPECT_TRUE(ReadPointTable(f.screen, PointTableRun::kButton));
  EXPECT_EQ(f.grid().TextMatrix(4, 1), "15.00");
  EXPECT_EQ(f.grid().TextMatrix(4, 2), "20.00");
}

// The size shown and the points read: more than 100 is shown and read as 100; none reads none.
TEST(PointTableTest, TheSizeIsClampedTo100) {
  const struct {
    int device_size;
    const char* shown;
    int points_read;
  } cases[] = {{150, "100", 100}, {100, "100", 100}, {0, "0", 0}, {16, "16", 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device_size);
    PointTable f;
    f.SeedDevice(c.device_size);

    EXPECT_TRUE(ReadPointTable(f.screen, PointTableRun::kButton));

    EXPECT_EQ(f.device.Transcript(), ReadCommands(c.points_read));
    EXPECT_EQ(f.size().Text(), c.shown);
    EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{kTableRead});
  }
  PointTable f;
  f.SeedDevice(150);
  ReadPointTable(f.screen, PointTableRun::kButton);
  EXPECT_EQ(f.grid().TextMatrix(100, 2), "198.00");
}

// The bar moves in tenths of the size per pass; a size below 10 runs a pass's ten steps after its
// first point.
TEST(PointTableTest, ReadOutProgressFollowsTheSize) {
  const struct {
    int size;
    std::vector<double> bar;
  } cases[] = {
      {16, Joined({{5}, Steps(0, 1, 10), Steps(50, 1, 10), {100, 0}})},
      {5, Joined({{5}, Steps(0, 1, 10), Steps(50, 1, 10), {100, 0}})},
      {40, Joined({{5}, Steps(0, 1, 9), Steps(50, 1, 9), {100, 0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    PointTable f;
    f.SeedDevice(c.size);

    ReadPointTable(f.screen, PointTableRun::kButton);

    EXPECT_EQ(f.table_bar, c.bar);
    const int step_point = c.size / 10;
    EXPECT_EQ(f.heard_at_table_bar[1], "DT" + std::to_string(step_point)) << "the first step follows point size div 10";
  }
}

// A size or point without answer, an unknown item, or a size that is no whole number within 16 bits
// ends the read with its message: the points read so far stay, the rest of the grid is empty.
TEST(PointTableTest, AFailedReadShowsItsMessageAndKeepsWhatWasRead) {
  const struct {
    const char* name;
    const char* silent;
    const char* size_reply;
    bool item_unknown;
    const char* size_shown;
    const char* first_x;
  } cases[] = {
      {"size unanswered", "DP", nullptr, false, "old", ""},
      {"point 1 of the Y pass unanswered", nullptr, nullptr, false, "3", "0.00"},
      {"item unknown", nullptr, nullptr, true, "old", ""},
      {"size not a number", nullptr, "DTable size many", false, "old", ""},
      {"size beyond 16 bits", nullptr, "DTable size 40000", false, "old", ""},
      {"size not whole", nullptr, "DTable size 16.5", false, "old", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointTable f;
    f.SeedDevice(3);
    f.size().SetText("old");
    f.grid().SetTextMatrix(1, 1, "9.00");
    f.grid().SetTextMatrix(2, 2, "9.00");
    if (c.silent) f.SilenceEveryAttempt(c.silent);
    if (c.size_reply) f.personality->AnswerInstead("DP", 0, c.size_reply);
    if (c.item_unknown) f.personality->AnswerInstead("I62", 0, "D");
    if (!c.silent && !c.size_reply && !c.item_unknown) {
      for (int attempt = 1; attempt <= 4; ++attempt) f.device.InjectFault("DT1", 2 + attempt - 1, devsim::Silence());
    }

    EXPECT_FALSE(ReadPointTable(f.screen, PointTableRun::kButton));

    EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{kReadFailed});
    EXPECT_EQ(f.size().Text(), c.size_shown);
    EXPECT_EQ(f.grid().TextMatrix(1, 1), c.first_x);
    EXPECT_EQ(f.grid().TextMatrix(2, 2), "") << "Y of point 1 was not read";
    EXPECT_EQ(f.table_bar.back(), 0);
    f.ExpectIdle();
  }
}

TEST(PointTableTest, WriteInSendsTheSizeEveryPointAndTheCloseBetweenTheModeWrites) {
  PointTable f;
  f.FillGrid(2);
  f.grid().SetTextMatrix(1, 1, "15.00");
  f.grid().SetTextMatrix(1, 2, "20");
  f.grid().SetTextMatrix(2, 1, "50.5%");

  EXPECT_TRUE(WritePointTable(f.screen, PointTableRun::kButton));

  EXPECT_EQ(f.device.Transcript(), Join({kProgrammingMode, Table("P2"), Table("T0 0.1500 0.2000"),
                                         Table("T1 0.5050 0.0400"), Table("F"), kMonitorMode}));
  EXPECT_EQ(f.table->size, 2);
  EXPECT_EQ(f.table->points[1].x, "0.5050");
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{kTableWritten});
  EXPECT_EQ(f.table_bar, Joined({{5}, Steps(0, 1, 20), {100, 0}}));
  EXPECT_EQ(f.Mode(), "0");
  f.ExpectIdle();
}

TEST(PointTableTest, WriteInProgressMovesInTwentiethsOfTheSize) {
  PointTable f;
  f.FillGrid(40);

  EXPECT_TRUE(WritePointTable(f.screen, PointTableRun::kButton));

  EXPECT_EQ(f.table_bar, Joined({{5}, Steps(0, 1, 19), {100, 0}}));
  EXPECT_EQ(f.heard_at_table_bar[1], "DT2 0.0300 0.0600") << "step 1 after point 2";
  EXPECT_EQ(f.heard_at_table_bar[19], "DT38 0.3900 0.7800") << "step 19 after point 38";
  EXPECT_EQ(f.heard_at_table_bar[20], "DF") << "100 only after the close";
}

// What WRITE IN refuses to send: only the two mode writes reach the device.
TEST(PointTableTest, WriteInSendsNothingFromAnEmptySizeOrABadGrid) {
  const struct {
    const char* name;
    const char* size;
    const char* x2;
    ShownBox box;
  } cases[] = {
      {"blank size", "  ", "2", kBlankItem},
      {"size out of bounds", "101", "2", BoxOf(MsgInvalidData)},
      {"X not rising", "2", "0.5", BoxOf(MsgInvalidData)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointTable f;
    f.FillGrid(2);
    f.size().SetText(c.size);
    f.grid().SetTextMatrix(2, 1, c.x2);

    EXPECT_FALSE(WritePointTable(f.screen, PointTableRun::kButton));

    EXPECT_EQ(f.device.Transcript(), Join({kProgrammingMode, kMonitorMode}));
    EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{c.box});
    EXPECT_EQ(f.table_bar, (std::vector<double>{5, 0}));
    f.ExpectIdle();
  }
}

// A size or point not answered ends the write with its message: nothing more is sent, "DF" neither,
// and the device goes back to monitor mode.
TEST(PointTableTest, AnUnansweredSizeOrPointEndsWriteIn) {
  for (const char* silent : {"DP3", "DT1 0.0200 0.0400"}) {
    SCOPED_TRACE(silent);
    PointTable f;
    f.FillGrid(3);
    f.SilenceEveryAttempt(silent);

    EXPECT_FALSE(WritePointTable(f.screen, PointTableRun::kButton));

    const Transcript& heard = f.device.Transcript();
    EXPECT_EQ(Transcript(heard.end() - 6, heard.end()), Join({Table(silent + 1), kMonitorMode}));
    EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{kWriteFailed});
    EXPECT_EQ(f.table_bar.back(), 0);
    EXPECT_EQ(f.Mode(), "0");
    f.ExpectIdle();
  }
}

TEST(PointTableTest, AFailedProgrammingModeChangesNothingElse) {
  PointTable f;
  f.FillGrid(2);
  f.SilenceEveryAttempt("D1");
  EXPECT_FALSE(WritePointTable(f.screen, PointTableRun::kButton));
  EXPECT_EQ(f.device.Transcript(), test_support::Repeated(4, kProgrammingMode));
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{BoxOf(MsgProgrammingModeFailed)});
  EXPECT_TRUE(f.table_bar.empty());
}

// While a button runs the line is busy (and writing for WRITE IN) and the four table buttons are
// locked; afterwards everything is free again.
TEST(PointTableTest, TheButtonsLockTheScreenWhileTheyRun) {
  for (bool write : {false, true}) {
    SCOPED_TRACE(write ? "write" : "read");
    PointTable f;
    f.SeedDevice(2);
    f.FillGrid(2);
    std::vector<std::string> states;
    f.device.SetResponder([&](const std::string& command) {
      if (command.starts_with("DT0")) {
        const AppGlobals& globals = f.app.globals();
        states.push_back(std::string(f.screen.Get<CommandButton>("cmd_csvFileSave").Enabled() ? "open" : "locked") +
                         (globals.CommBusy ? " busy" : "") + (globals.DownloadRunning ? " writing" : ""));
      }
      return f.personality->Answer(command);
    });
    if (write)
      WritePointTable(f.screen, PointTableRun::kButton);
    else
      ReadPointTable(f.screen, PointTableRun::kButton);
    EXPECT_EQ(states.front(), write ? "locked busy writing" : "locked busy");
    f.ExpectIdle();
  }
}

// The user's clicks run the buttons' own runs (each refused while another operation runs, as the
// table buttons' tests show).
TEST(PointTableTest, AUsersClickRunsTheButton) {
  PointTable f;
  f.SeedDevice(2);
  f.FillGrid(2);
  f.screen.Tabs().SetTabEnabled(3, true);
  f.screen.Tabs().SetTab(3);
  f.screen.Get<CommandButton>("cmdWriteInTable").UserClick();
  f.screen.Get<CommandButton>("cmdReadOutTable").UserClick();
  EXPECT_EQ(f.device.Transcript(), Join({kProgrammingMode, Table("P2"), Table("T0 0.0100 0.0200"),
                                         Table("T1 0.0200 0.0400"), Table("F"), kMonitorMode, ReadCommands(2)}));
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{kTableWritten, kTableRead}));
  EXPECT_EQ(f.grid().TextMatrix(2, 2), "4.00");
}

// UPLOAD's and DOWNLOAD's copies drive the linearizer bar and leave it at the end, show nothing on
// success, leave the busy state and buttons to the transfer and the mode to it too.
TEST(PointTableTest, TheTransferStepsRunInTheTransfersStateOnTheLinearizerBar) {
  PointTable f;
  f.SeedDevice(2);
  f.app.globals().CommBusy = true;
  f.screen.Get<CommandButton>("cmd_csvFileSave").SetEnabled(false);

  EXPECT_TRUE(ReadPointTable(f.screen, PointTableRun::kTransferStep));
  EXPECT_EQ(f.device.Transcript(), ReadCommands(2));
  EXPECT_EQ(f.lnr_bar, Joined({{5}, Steps(0, 1, 10), Steps(50, 1, 10), {100}}));

  f.device.ClearTranscript();
  f.lnr_bar.clear();
  f.FillGrid(2);
  EXPECT_TRUE(WritePointTable(f.screen, PointTableRun::kTransferStep));
  EXPECT_EQ(f.device.Transcript(),
            Join({Table("P2"), Table("T0 0.0100 0.0200"), Table("T1 0.0200 0.0400"), Table("F")}));
  EXPECT_EQ(f.lnr_bar, Joined({{5}, Steps(0, 1, 20), {100}}));

  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_TRUE(f.table_bar.empty());
  EXPECT_TRUE(f.app.globals().CommBusy);
  EXPECT_FALSE(f.screen.Get<CommandButton>("cmd_csvFileSave").Enabled());
}

TEST(PointTableTest, TheTransferStepsReportTheirFailures) {
  PointTable f;
  f.SeedDevice(2);
  f.SilenceEveryAttempt("DT1");
  EXPECT_FALSE(ReadPointTable(f.screen, PointTableRun::kTransferStep));
  EXPECT_TRUE(f.Boxes().empty()) << "the read stops silently";
  EXPECT_EQ(f.lnr_bar.back(), 50) << "the bar stays where the read ended";

  f.FillGrid(2);
  f.SilenceEveryAttempt("DT1 0.0200 0.0400");
  EXPECT_FALSE(WritePointTable(f.screen, PointTableRun::kTransferStep));
  EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{kWriteFailed});
  const Transcript& heard = f.device.Transcript();
  EXPECT_EQ(Transcript(heard.end() - 3, heard.end()), Table("T1 0.0200 0.0400")) << "no close, no mode write";
}

// UPLOAD's step fails where the model uses its table, the linearization option being on.
TEST(PointTableTest, TheUploadStepFailsOnlyWithTheOptionOn) {
  for (bool option_on : {true, false}) {
    SCOPED_TRACE(option_on ? "option on" : "option off");
    PointTable f;
    f.screen.Get<OptionButton>("Opt_Lnr", option_on ? 1 : 0).SetValue(true);
    f.personality->AnswerInstead("I62", 0, "D");
    EXPECT_EQ(ReadLinearizerTable(f.screen), !option_on);
    EXPECT_EQ(f.Boxes(), option_on ? std::vector<ShownBox>{kReadFailed} : std::vector<ShownBox>{});
  }
}

// UPLOAD reads the table after its items. Where the model uses it (the linearization option on) a
// failed read shows its message once and no completion, the items read staying; with the option off
// the table is not in use and the UPLOAD completes.
TEST(PointTableTest, UploadReadsTheTableAfterItsItems) {
  const struct {
    const char* name;
    bool option_on;
    const char* fault;
    bool completes;
  } cases[] = {
      {"option on, read", true, nullptr, true},
      {"option on, point 1 unanswered", true, "DT1", false},
      {"option off, item 62 unknown", false, "I62", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::UploadFixture f;
    ConfigScreen& screen = f.StartOnModel(
        ScreenId::g2QyConfig_V2,
        test_support::DefinitionFile({{.item = "03", .upload = "Y", .shown = "N", .device_name = "Freq Unit"}},
                                     {"$SSTab", "True,True,True,True,True,True"}));
    auto table = devsim::AddPointTable(*f.device);
    table->size = 2;
    table->points[1] = {"0.5000", "0.2500"};
    f.device->store().SetValue("01", "03", "2");
    screen.Get<OptionButton>("Opt_Lnr", c.option_on ? 1 : 0).SetValue(true);
    if (c.fault && std::string(c.fault) == "DT1")
      for (int arrival = 2; arrival <= 5; ++arrival) f.line.InjectFault("DT1", arrival, devsim::Silence());
    if (c.fault && std::string(c.fault) == "I62") f.device->AnswerInstead("I62", 0, "D");

    f.Upload(screen);

    const std::vector<ShownBox> boxes = f.headless.messages.Log();
    const auto shown = [&boxes](const ShownBox& box) { return std::count(boxes.begin(), boxes.end(), box); };
    EXPECT_EQ(shown(BoxOf(MsgUploadComplete)), c.completes ? 1 : 0);
    EXPECT_EQ(shown(kReadFailed), c.fault && c.option_on ? 1 : 0);
    EXPECT_EQ(screen.Image.Value(1, 3), "2") << "the items read stay";
    EXPECT_EQ(screen.Get<TextBox>("txtSize").Text(), c.fault && std::string(c.fault) == "I62" ? "" : "2");
    EXPECT_EQ(screen.Get<Grid>("LnrFlexGrid").TextMatrix(2, 2), c.fault ? "" : "25.00");
    EXPECT_FALSE(f.app.globals().CommBusy);
  }
}

// DOWNLOAD with the linearization on writes the grid's table in its programming mode, after the
// items and before monitor mode; a table not written ends the DOWNLOAD without its completion.
TEST(PointTableTest, DownloadWritesTheTableAfterTheItemsWithTheOptionOn) {
  for (bool point_unanswered : {false, true}) {
    SCOPED_TRACE(point_unanswered ? "point 1 unanswered" : "written");
    test_support::DownloadProgram program;
    ConfigScreen& screen = program.Start("G2YPA2.def");
    auto table = devsim::AddPointTable(*program.device);
    table->size = 2;
    table->points = {{0, {"0.1000", "0.2000"}}, {1, {"0.5000", "0.2500"}}};
    // Settings CHECK passes on once UPLOAD has shown them: the lists as codes, scales and trims as pairs.
    for (const auto& [item, value] : {std::pair{"02", "1"}, {"05", "2"}, {"09", "10000 0"}, {"13", "2"}, {"12", "100"},
                                      {"32", "1"}, {"11", "110"}, {"33", "0"}, {"30", "1.5"}, {"26", "20 4"},
                                      {"28", "0 1"}})
      program.device->store().SetValue("01", item, value);
    ASSERT_TRUE(program.Upload(screen));
    screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    screen.Get<Grid>("LnrFlexGrid").SetTextMatrix(2, 2, "30");
    if (point_unanswered) program.line.InjectFault("DT1 0.5000 0.3000", 0, devsim::Silence());
    program.ClearLogs();

    program.Download(screen);

    const Transcript& sent = program.line.Transcript();
    const auto table_start = std::find(sent.begin(), sent.end(), "DP2") - 2;
    ASSERT_GE(sent.end() - table_start, 15);
    const Transcript point_1 = Table("T1 0.5000 0.3000");
    const Transcript expected =
        point_unanswered
            ? Join({Table("P2"), Table("T0 0.1000 0.2000"), test_support::Repeated(4, point_1), kMonitorMode})
            : Join({Table("P2"), Table("T0 0.1000 0.2000"), point_1, Table("F"), kMonitorMode});
    EXPECT_EQ(Transcript(table_start, table_start + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(program.headless.messages.Log(),
              (std::vector<ShownBox>{BoxOf(AskStartDownload), point_unanswered ? kWriteFailed : BoxOf(MsgDownloadComplete)}));
    if (!point_unanswered) {
      EXPECT_EQ(table->points[1].y, "0.3000");
    }
    EXPECT_EQ(program.device->Mode(), "0");
    EXPECT_FALSE(program.app.globals().CommBusy);
  }
}

TEST(PointTableTest, TheDeviceAnswersItsTableCommands) {
  PointTable f;
  devsim::Personality& device = *f.personality;
  EXPECT_EQ(device.Answer("G01"), "D      enter item");
  EXPECT_EQ(device.Answer("I62"), "DLinearize Table");
  EXPECT_EQ(device.Answer("DP"), "DTable size 0");
  EXPECT_EQ(device.Answer("DP3"), "DTable size 3");
  EXPECT_EQ(device.Answer("DT1 0.1500 0.2500"), "DT1 0.1500 0.2500");
  EXPECT_EQ(device.Answer("DT2"), "DT2 0.0000 0.0000");
  EXPECT_EQ(device.Answer("DF"), "DF");
  EXPECT_EQ(device.Answer("DT1"), "DT1 0.1500 0.2500");
  EXPECT_EQ(device.Answer("DP2"), "DTable size 2");
  EXPECT_EQ(device.Answer("DT1"), "DT1 0.0000 0.0000") << "a new size begins a new table";
}

// The shipped model with its simulated device: READ OUT fills the grid and the size, WRITE IN sends
// the edited table and ends in monitor mode.
TEST(PointTableTest, TheShippedModelsTableGoesOutAndBackIn) {
  test_support::InstalledProgramWithDevice program;
  ConfigScreen& screen = program.ChooseWithDevice("G2YPA2.def");
  program.headless.messages.AcceptOkBoxes(true);
  auto table = devsim::AddPointTable(*program.device);
  table->size = 3;
  table->points = {{0, {"0.0000", "0.0000"}}, {1, {"0.5000", "0.2500"}}, {2, {"1.0000", "1.0000"}}};

  ASSERT_TRUE(ReadPointTable(screen, PointTableRun::kButton));
  Grid& grid = screen.Get<Grid>("LnrFlexGrid");
  EXPECT_EQ(screen.Get<TextBox>("txtSize").Text(), "3");
  EXPECT_EQ(grid.TextMatrix(2, 2), "25.00");
  grid.SetTextMatrix(2, 2, "30");
  ASSERT_TRUE(WritePointTable(screen, PointTableRun::kButton));
  EXPECT_EQ(table->points[1].y, "0.3000");
  EXPECT_EQ(table->size, 3);
  EXPECT_EQ(program.device->Mode(), "0");
}

}  // namespace linearizer_point_table_test
}  // namespace virdal
