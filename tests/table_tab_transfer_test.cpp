// READ OUT and WRITE IN of the shared table tab against the simulated universal compact and micro
// devices.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "devsim/user_tables.h"
#include "platform/runtime.h"
#include "support/files_fixture.h"
#include "support/table_tab_fixture.h"
#include "support/transcripts.h"
#include "tables/table_tab_buttons.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_tab.h"

namespace virdal {
namespace table_tab_transfer_test {

using test_support::TableTabFixture;
using test_support::Transcript;

constexpr ScreenId kCompact = ScreenId::g2UnivConfig;
constexpr ScreenId kMicro = ScreenId::g8QyConfig;

enum class Table { kTc, kRtd, kLinearizer };

// The item number does double duty: the expected commands select the table with "I60", "I61" or
// "I62", and DeviceTable() looks up the simulated device's table by the same text.
const char* ItemOf(Table table) { return table == Table::kTc ? "60" : table == Table::kRtd ? "61" : "62"; }

// Each command on the table's item, selected afresh.
Transcript On(Table table, const std::vector<std::string>& commands) {
  // Every command becomes three entries. On(Table::kTc, {"DP", "DS"}) gives G01, I60, DP, G01,
  // I60, DS, so a transfer that selected the item once and then sent several commands would not
  // match.
  Transcript all;
  for (const std::string& command : commands) all.insert(all.end(), {"G01", std::string("I") + ItemOf(table), command});
  return all;
}

// Mode goes through item 01, not the table's item. D1 asks for programming mode and D0 for monitor
// mode, and "0" is also what the device's Mode() reports at rest.
Transcript Mode(const char* value) { return {"G01", "I01", std::string("D") + value}; }

// Flattens the parts in the order given. On() takes the result as its command list, and whole
// transcripts can be joined the same way, which is how the micro cases put mode changes around the
// table commands.
Transcript Join(std::initializer_list<Transcript> parts) {
  Transcript all;
  for (const Transcript& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Point commands k = 0 to n - 1 of a column: "T0", "T1" ... with a suffix per point.
std::vector<std::string> Points(const std::string& letter, const std::vector<std::string>& suffixes) {
  std::vector<std::string> commands;
  // An empty suffix gives a read command and a "D" suffix gives a write: letter "T" at k = 1 makes
  // "DT1" from "" and "DT1D2.0000" from "D2.0000".
  for (std::size_t k = 0; k < suffixes.size(); ++k) commands.push_back("D" + letter + std::to_string(k) + suffixes[k]);
  return commands;
}

// The expected boxes are spelled out as literals, so a changed text, number or caption fails a
// test. The captions are not uniform: the two success boxes have a space inside the caption and
// the failure boxes do not. Keep each one exactly as it is.
const ShownBox kTableReadBox{"Tableの値を読み出しました。", 0, "ﾃｰﾌﾞﾙ ﾁｪｯｸ"};
const ShownBox kTableWrittenBox{"Tableの値を書き込みました。", 0, "ﾃｰﾌﾞﾙ ﾁｪｯｸ"};
const ShownBox kBlankItemBox{"空白の項目があります。値を入力して下さい。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};
const ShownBox kWriteFailedBox{"設定した値を書き込むことができませんでした。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};
const ShownBox kReadFailedBox{"値を読み出すことができませんでした。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};
const ShownBox kReadWriteErrorBox{"ﾃｰﾌﾞﾙﾃﾞｰﾀのRead/Writeｴﾗｰが発生しました。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"};
const ShownBox kInvalidDataBox{"不適当なデータがあります。色が反転した値を変更して下さい。", 48, "設定値ﾁｪｯｸ"};
const ShownBox kProgrammingModeFailedBox{"ﾌﾟﾛｸﾞﾗﾐﾝｸﾞﾓｰﾄﾞに移行できませんでした。", 48, "通信ｴﾗｰ"};
const ShownBox kMonitorModeFailedBox{"ﾓﾆﾀﾓｰﾄﾞに移行できませんでした。", 48, "通信ｴﾗｰ"};

// Looked up with Find and a null check wherever this list is used, so a screen that lacks one of
// the buttons passes over it instead of failing.
constexpr const char* kTableButtons[] = {"cmdReadOutTable", "cmdWriteInTable", "cmd_csvFileOpen", "cmd_csvFileSave"};

// A screen of the family with its device, the table tab showing one table.
struct TransferFixture : TableTabFixture {
  // The table is chosen first, then the tab is enabled and brought to the front, so every test
  // starts with the tab already showing its table.
  explicit TransferFixture(ScreenId id, Table table) : TableTabFixture(id), table(table) {
    if (table == Table::kTc) SelectTcTableTab(screen);
    if (table == Table::kRtd) SelectRtdTableTab(screen);
    if (table == Table::kLinearizer) SelectLinearizerTableTab(screen);
    tabs().SetTabEnabled(kTableTab, true);
    tabs().SetTab(kTableTab);
    // Whatever was sent while the screen was set up is dropped here. The transcripts compared
    // later therefore begin with the first command of the transfer itself.
    device.ClearTranscript();
  }

  // Returns the device's own record, not a copy: tests change it to arrange a read and look at it
  // again to see what a write stored.
  devsim::UserTable& DeviceTable() { return *devsim::UserTableOf(*personality, ItemOf(table)); }
  Grid& TableGrid() {
    return grid(table == Table::kTc ? "TCFlexGrid" : table == Table::kRtd ? "RTDFlexGrid" : "LnrFlexGrid");
  }
  ProgressBar& bar() { return screen.Get<ProgressBar>("Table_ProgressBar"); }
  const Transcript& Commands() const { return device.Transcript(); }
  const std::vector<ShownBox>& Messages() const { return headless.messages.Log(); }

  // The device's table of three points.
  void SeedDevice() {
    devsim::UserTable& stored = DeviceTable();
    stored.step = "1";
    stored.base = "0";
    stored.size = 3;
    // Range "2" is the device's code for what the compact screen shows as "300 ohm". A compact
    // read turns it into that text, and a compact write of that text sends DG2.
    stored.range = "2";
    // Points are for the TC and RTD tables, x and y for the linearizer. Filling all of them lets
    // one seed serve whichever table the fixture was made for.
    stored.points = {{0, "1.5"}, {1, "2"}, {2, "3.25"}};
    stored.x = {{0, "0"}, {1, "50"}, {2, "100"}};
    stored.y = {{0, "0"}, {1, "40"}, {2, "100"}};
  }

  // The tab's table of three points: 1.5, 2, 3.25, step 1, base 0 (the linearizer 0/0, 50/40,
  // 100/100), the RTD range "300 ohm".
  void FillTab(int points = 3) {
    box("txtSize").SetText(std::to_string(points));
    // The linearizer always gets three rows, whatever the points argument says, so call it with
    // the default there. Only the TC and RTD branch below follows the argument.
    if (table == Table::kLinearizer) {
      const char* x[] = {"0", "50", "100"};
      const char* y[] = {"0", "40", "100"};
      for (int k = 0; k < 3; ++k) {
        TableGrid().SetTextMatrix(k + 1, 1, x[k]);
        TableGrid().SetTextMatrix(k + 1, 2, y[k]);
      }
      return;
    }
    box("txtStep").SetText("1");
    box("txtBase").SetText("0");
    // Only some screens and tables have the range list, hence Find and the null check.
    if (auto* range = screen.Find<ComboBox>("cmbRange")) range->SetText("300 ohm");
    // Point k sits in grid row k + 1, column 1. Tests that touch a cell directly count the same
    // way: row 2 is point 1, the one sent as DT1.
    for (int k = 0; k < points; ++k) TableGrid().SetTextMatrix(k + 1, 1, FormatPoint(k));
  }

  // Points that rise: 1.5, 2, 3.25, then k / 10 + 3.5.
  static std::string FormatPoint(int k) {
    // The first three are the values the golden transcripts expect. From k = 3 on they are
    // computed: 3.5 + 0.3 gives "3.800000", since std::to_string writes six decimals, and k = 299
    // gives 33.4.
    const char* first[] = {"1.5", "2", "3.25"};
    if (k < 3) return first[k];
    return std::to_string(3.5 + k / 10.0);
  }

  // Records the bar when each command arrives and when each message opens, each change once.
  void RecordBar() {
    // The responder takes over all answers, so it has to pass each command on to the personality,
    // or the device would fall silent. The bar is noted before answering, so it shows the state at
    // the moment of sending.
    device.SetResponder([this](const std::string& command) {
      NoteBar();
      return personality->Answer(command);
    });
    // The bar is noted while the box is still open, which catches a value set after the last
    // command but before the message.
    headless.messages.AnswerWith([this](const ShownBox&) {
      NoteBar();
      return MsgAnswer::kOk;
    });
  }
  void NoteBar() {
    // Only neighbouring repeats are dropped. A value that comes back later is recorded again, so a
    // short read shows up as 0, 100, 0.
    if (bars.empty() || bars.back() != bar().Value()) bars.push_back(bar().Value());
  }

  Table table;
  std::vector<double> bars;
};

// Pins the full command order of a successful transfer. A micro read does its DR, DC handshake in
// programming mode and returns to monitor mode before reading data; a micro write stays in
// programming mode until its closing DW, DR, DC. The size goes out differently as well: for three
// points the compact series sends DZ2, one less than the count, and the micro series sends DZ3.
// Only the compact RTD table has the range command DG.
TEST(TableTabTransferTest, GoldenTranscriptsOfEachTableOnEachSeries) {
  const std::vector<std::string> three = {"", "", ""};
  // TC and RTD points go out with four decimals on both series. The linearizer cases below differ:
  // four decimals on compact, three on micro.
  const std::vector<std::string> written = {"D1.5000", "D2.0000", "D3.2500"};
  const struct {
    const char* name;
    ScreenId screen;
    Table table;
    bool write;
    Transcript commands;
  } kCases[] = {
      {"compact read, linearizer", kCompact, Table::kLinearizer, false,
       On(Table::kLinearizer, Join({{"DZ"}, Points("X", three), Points("Y", three)}))},
      {"compact read, TC", kCompact, Table::kTc, false, On(Table::kTc, Join({{"DP", "DS", "DZ"}, Points("T", three)}))},
      {"compact read, RTD", kCompact, Table::kRtd, false,
       On(Table::kRtd, Join({{"DP", "DS", "DZ", "DG"}, Points("T", three)}))},
      {"micro read, linearizer", kMicro, Table::kLinearizer, false,
       Join({Mode("1"), On(Table::kLinearizer, {"DR", "DC"}), Mode("0"),
             On(Table::kLinearizer, Join({{"DZ"}, Points("X", three), Points("Y", three)}))})},
      {"micro read, TC", kMicro, Table::kTc, false,
       Join({Mode("1"), On(Table::kTc, {"DR", "DC"}), Mode("0"),
             On(Table::kTc, Join({{"DP", "DS", "DZ"}, Points("T", three)}))})},
      {"micro read, RTD", kMicro, Table::kRtd, false,
       Join({Mode("1"), On(Table::kRtd, {"DR", "DC"}), Mode("0"),
             On(Table::kRtd, Join({{"DP", "DS", "DZ"}, Points("T", three)}))})},
      {"compact write, linearizer", kCompact, Table::kLinearizer, true,
       On(Table::kLinearizer, Join({Points("X", {"D0.0000", "D50.0000", "D100.0000"}),
                                    Points("Y", {"D0.0000", "D40.0000", "D100.0000"}),
                                    {"DZ2"}}))},
      {"compact write, TC", kCompact, Table::kTc, true,
       On(Table::kTc, Join({Points("T", written), {"DP1", "DS0", "DZ2"}}))},
      {"compact write, RTD", kCompact, Table::kRtd, true,
       On(Table::kRtd, Join({Points("T", written), {"DP1", "DS0", "DZ2", "DG2"}}))},
      {"micro write, linearizer", kMicro, Table::kLinearizer, true,
       Join({Mode("1"),
             On(Table::kLinearizer, Join({{"DR", "DC"},
                                          Points("X", {"D0.000", "D50.000", "D100.000"}),
                                          Points("Y", {"D0.000", "D40.000", "D100.000"}),
                                          {"DZ3", "DW", "DR", "DC"}})),
             Mode("0")})},
      {"micro write, TC", kMicro, Table::kTc, true,
       Join({Mode("1"),
             On(Table::kTc, Join({{"DR", "DC"}, Points("T", written), {"DP1", "DS0", "DZ3", "DW", "DR", "DC"}})),
             Mode("0")})},
      {"micro write, RTD", kMicro, Table::kRtd, true,
       Join({Mode("1"),
             On(Table::kRtd, Join({{"DR", "DC"}, Points("T", written), {"DP1", "DS0", "DZ3", "DW", "DR", "DC"}})),
             Mode("0")})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TransferFixture f(c.screen, c.table);
    if (c.write)
      f.FillTab();
    else
      f.SeedDevice();

    // Goes through the button as a user would, not straight to the handler. A false result ends
    // the whole test, not just this case, because ASSERT_TRUE returns from the test body.
    ASSERT_TRUE(f.screen.Get<CommandButton>(c.write ? "cmdWriteInTable" : "cmdReadOutTable").UserClick());

    EXPECT_EQ(f.Commands(), c.commands);
    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{c.write ? kTableWrittenBox : kTableReadBox});
    // After a success nothing may stay behind: the bar is back at 0, the device is in monitor
    // mode, both flags are off and the buttons can be used again.
    EXPECT_EQ(f.bar().Value(), 0);
    EXPECT_EQ(f.personality->Mode(), "0");
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_FALSE(f.app.globals().DownloadRunning);
    for (const char* name : kTableButtons)
      if (auto* button = f.screen.Find<CommandButton>(name)) {
        EXPECT_TRUE(button->Enabled()) << name;
      }
    if (c.write) {
      // Looks at what the device stored, not only at what was sent. The size must be 3 on both
      // series even though compact sent DZ2 and micro DZ3.
      EXPECT_EQ(f.DeviceTable().size, 3);
      // The linearizer stores x and y instead of points and has no step, so these two checks do
      // not apply to it.
      if (c.table != Table::kLinearizer) {
        EXPECT_EQ(f.DeviceTable().points.at(2), "3.2500");
        EXPECT_EQ(f.DeviceTable().step, "1");
      }
    }
  }
}

// What a read puts into the tab, by series: the compact series keeps the rows beyond the new size
// and cuts the unit off; the micro series empties the grid first and shows three decimals.
TEST(TableTabTransferTest, AReadFillsTheTabAsItsSeriesSays) {
  const struct {
    ScreenId screen;
    std::vector<std::string> rows;  // rows 1 to 5 afterwards
    const char* range;
  } kCases[] = {
      {kCompact, {"1.5", "2", "3.25", "old 4", "old 5"}, "300 ohm"},
      {kMicro, {"1.500", "2.000", "3.250", "", ""}, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    TransferFixture f(c.screen, Table::kRtd);
    f.SeedDevice();
    // Step and base are moved away from the seed's 1 and 0, so the boxes checked below must have
    // come from this device's replies.
    f.DeviceTable().step = "2";
    f.DeviceTable().base = "-10";
    // Five rows are filled while the device holds three points, so rows 4 and 5 tell whether the
    // read cleared the grid or only overwrote the first three rows.
    for (int row = 1; row <= 5; ++row) f.TableGrid().SetTextMatrix(row, 1, "old " + std::to_string(row));

    cmdReadOutTable_Click(f.screen);

    std::vector<std::string> rows;
    for (int row = 1; row <= 5; ++row) rows.push_back(f.TableGrid().TextMatrix(row, 1));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(f.box("txtSize").Text(), "3");
    EXPECT_EQ(f.box("txtStep").Text(), "2");
    EXPECT_EQ(f.box("txtBase").Text(), "-10");
    // Null stands for a case without a range to check, as on the micro screen.
    if (c.range) {
      EXPECT_EQ(f.screen.Get<ComboBox>("cmbRange").Text(), c.range);
    }
  }
}

// Replies the read takes as they come, and replies it cannot place: each of these ends the read with
// MsgTableReadFailed, never a cell outside the grid or a made-up value.
TEST(TableTabTransferTest, RepliesTheReadCannotPlaceFailIt) {
  const struct {
    const char* name;
    ScreenId screen;
    Table table;
    const char* command;
    const char* answer;  // the device's answer, "D" first
    bool read;
    // Shows how far the read got. The box is still empty when the size itself is refused, and
    // holds "3" when a later point fails, because DZ is read before the points.
    const char* size_after;
    // Proves where the read stopped. On compact, "D99" means 99 + 1 = 100 points, so the last
    // command is DT99. The micro linearizer answers "D150" but is held to 101 points, so it ends
    // at DY100.
    const char* last_command;
  } kCases[] = {
      {"compact size 99 reads 100 points", kCompact, Table::kTc, "DZ", "D99", true, "100", "DT99"},
      {"micro linearizer size 150 shows 101", kMicro, Table::kLinearizer, "DZ", "D150", true, "101", "DY100"},
      {"compact size beyond the grid", kCompact, Table::kTc, "DZ", "D1001", false, "", "DZ"},
      {"micro size beyond the grid", kMicro, Table::kRtd, "DZ", "D301", false, "", "DZ"},
      {"negative size", kCompact, Table::kRtd, "DZ", "D-2", false, "", "DZ"},
      {"size no number", kMicro, Table::kTc, "DZ", "Dabc", false, "", "DZ"},
      {"a point shorter than its unit", kCompact, Table::kRtd, "DT1", "D12", false, "3", "DT1"},
      {"a micro point no number", kMicro, Table::kTc, "DT1", "Dabc", false, "3", "DT1"},
      {"a range the list lacks", kCompact, Table::kRtd, "DG", "D7", true, "3", "DT2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TransferFixture f(c.screen, c.table);
    f.SeedDevice();
    auto* range = f.screen.Find<ComboBox>("cmbRange");
    // A starting choice different from the seeded range, so that a reply the list lacks can be
    // seen to leave it alone.
    if (range) range->SetText("50 ohm");
    f.personality->AnswerInstead(c.command, 0, c.answer);

    cmdReadOutTable_Click(f.screen);

    EXPECT_EQ(f.Messages(), std::vector<ShownBox>{c.read ? kTableReadBox : kReadFailedBox});
    EXPECT_EQ(f.box("txtSize").Text(), c.size_after);
    EXPECT_EQ(f.Commands().back(), c.last_command);
    // The only DG case is compact RTD, which has the range list, so the pointer is not null here.
    if (std::string(c.command) == "DG") {
      EXPECT_EQ(range->Text(), "50 ohm");
    }
  }
}

TEST(TableTabTransferTest, TheBarMovesByTheProgressRule) {
  // Both ends are included: steps(5, 100, 5) gives 20 values from 5 to 100. Whole numbers add up
  // exactly in a double, so the vectors can be compared for equality.
  const auto steps = [](double from, double to, double by) {
    std::vector<double> values;
    for (double value = from; value <= to; value += by) values.push_back(value);
    return values;
  };
  const auto join = [](std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const struct {
    const char* name;
    ScreenId screen;
    bool write;
    int points;
    // The bar may step backwards. In the micro write it reaches 5 while programming mode is set,
    // drops to 4 when the points start, climbs to 76 and then jumps to 90, 95 and 100 before it is
    // cleared.
    std::vector<double> bars;
  } kCases[] = {
      {"compact read of 3", kCompact, false, 3, {0, 100, 0}},
      {"compact read of 100", kCompact, false, 100, join({{0}, steps(10, 100, 10), {0}})},
      {"micro read of 300", kMicro, false, 300, join({steps(5, 100, 5), {0}})},
      {"micro write of 300, after programming mode", kMicro, true, 300,
       join({{0, 5}, steps(4, 76, 4), {90, 95, 100, 0}})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TransferFixture f(c.screen, Table::kTc);
    if (c.write) {
      f.FillTab(c.points);
    } else {
      f.SeedDevice();
      // Only the size is raised; the seed still holds three points, and the simulated device
      // answers for the others.
      f.DeviceTable().size = c.points;
    }
    // Recording starts after the setup, so only the transfer's own values are collected.
    f.RecordBar();

    (c.write ? cmdWriteInTable_Click : cmdReadOutTable_Click)(f.screen);
    // Catches a last change made after the final command and message, such as the reset to 0.
    f.NoteBar();

    EXPECT_EQ(f.bars, c.bars);
    EXPECT_EQ(f.Messages().size(), 1u);
  }
}

// Failures by event and screen: the messages in order, the bar afterwards (33 before the click), the
// buttons, the busy flags and the device's mode afterwards.
TEST(TableTabTransferTest, EachFailureEndsAsItsScreenSays) {
  const ShownBox programming_failed = test_support::BoxOf(MsgProgrammingModeFailed);
  const ShownBox monitor_failed = test_support::BoxOf(MsgMonitorModeFailed);
  // These helpers return the arranging step for a case. The inner lambda copies the pointer, which
  // stays valid because string literals are passed in.
  const auto silent = [](const char* command) {
    return [=](TransferFixture& f) { f.device.InjectFault(command, 0, devsim::Silence()); };
  };
  const auto answer = [](const char* command, const char* text) {
    return [=](TransferFixture& f) { f.personality->AnswerInstead(command, 0, text); };
  };
  // Spaces alone count as blank: the write ends with the blank item message and sends no table
  // command.
  const auto blank_step = [](TransferFixture& f) { f.box("txtStep").SetText("  "); };
  const auto invalid_point = [](TransferFixture& f) { f.TableGrid().SetTextMatrix(2, 1, "99"); };
  const auto range = [](const char* text) {
    return [=](TransferFixture& f) { f.screen.Get<ComboBox>("cmbRange").SetText(text); };
  };
  const struct {
    const char* name;
    ScreenId screen;
    Table table;
    bool write;
    std::function<void(TransferFixture&)> arrange;
    std::vector<ShownBox> messages;
    // With 33 set beforehand, the value tells three endings apart: 33 means the handler never
    // touched the bar, 0 that it was reset, and 100 that a failed compact transfer left it where
    // it stood.
    double bar;
    bool sends_table_commands;
    // Monitor mode is the expected end unless a case says otherwise, so only the lost answer to D1
    // has to name "1".
    const char* mode = "0";
  } kCases[] = {
      {"compact read, a command unanswered", kCompact, Table::kTc, false, silent("DT1"), {kReadFailedBox}, 100, true},
      {"micro read, a command unanswered", kMicro, Table::kTc, false, silent("DT1"), {kReadFailedBox}, 0, true},
      {"micro read, handshake not OK",
       kMicro,
       Table::kTc,
       false,
       answer("DR", "DNG"),
       {kReadWriteErrorBox, kReadFailedBox},
       0,
       true},
      {"micro read, programming mode fails and the read goes on",
       kMicro,
       Table::kTc,
       false,
       silent("D1"),
       {programming_failed, kTableReadBox},
       0,
       true},
      {"compact write, a field blank", kCompact, Table::kTc, true, blank_step, {kBlankItemBox}, 33, false},
      {"micro write, a field blank", kMicro, Table::kTc, true, blank_step, {kBlankItemBox}, 0, false},
      {"compact write, validation fails", kCompact, Table::kTc, true, invalid_point, {kInvalidDataBox}, 33, false},
      {"micro write, validation fails", kMicro, Table::kRtd, true, invalid_point, {kInvalidDataBox}, 0, false},
      {"compact RTD write, no range", kCompact, Table::kRtd, true, range(""), {kBlankItemBox}, 33, false},
      {"compact RTD write, a range the list lacks",
       kCompact,
       Table::kRtd,
       true,
       range("R1"),
       {kInvalidDataBox},
       33,
       false},
      // The device took the mode; only its answer was lost.
      {"micro write, programming mode unanswered",
       kMicro,
       Table::kTc,
       true,
       silent("D1"),
       {programming_failed},
       33,
       false,
       "1"},
      {"micro write, closing handshake not OK",
       kMicro,
       Table::kTc,
       true,
       answer("DW", "DNG"),
       {kReadWriteErrorBox},
       0,
       true},
      {"compact write, a command unanswered",
       kCompact,
       Table::kTc,
       true,
       silent("DT1D2.0000"),
       {kWriteFailedBox},
       100,
       true},
      {"micro write, a command unanswered", kMicro, Table::kTc, true, silent("DS0"), {kWriteFailedBox}, 0, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TransferFixture f(c.screen, c.table);
    f.SeedDevice();
    f.FillTab();
    // Has to follow SeedDevice and FillTab, which would otherwise overwrite the field, cell or
    // range a case has just spoiled.
    c.arrange(f);
    f.bar().SetValue(33);

    (c.write ? cmdWriteInTable_Click : cmdReadOutTable_Click)(f.screen);

    EXPECT_EQ(f.Messages(), c.messages);
    EXPECT_EQ(f.bar().Value(), c.bar);
    for (const char* name : kTableButtons)
      if (auto* button = f.screen.Find<CommandButton>(name)) {
        EXPECT_TRUE(button->Enabled()) << name;
      }
    EXPECT_FALSE(f.app.globals().CommBusy);
    EXPECT_FALSE(f.app.globals().DownloadRunning);
    EXPECT_EQ(f.personality->Mode(), c.mode);
    // Looks for the table's own item, for example "I60". Mode changes use I01 and do not count, so
    // a micro write that is refused early may have talked to the device and still gives false
    // here.
    const bool table_command = std::ranges::any_of(
        f.Commands(), [&](const std::string& command) { return command == std::string("I") + ItemOf(c.table); });
    EXPECT_EQ(table_command, c.sends_table_commands);
  }
}

// A device that answers nothing during a micro READ OUT: each step's message in turn.
TEST(TableTabTransferTest, ASilentMicroDeviceShowsEachStepsMessage) {
  TransferFixture f(kMicro, Table::kTc);
  // Replaces the personality altogether, so mode changes go unanswered as well as table commands.
  f.device.SetResponder([](const std::string&) { return std::nullopt; });

  cmdReadOutTable_Click(f.screen);

  // The order shows that a failed step does not stop the next: the handshake is tried without
  // programming mode, monitor mode is still requested after the failed handshake, and the read's
  // own failure comes last.
  EXPECT_EQ(f.Messages(), (std::vector<ShownBox>{test_support::BoxOf(MsgProgrammingModeFailed), kReadWriteErrorBox,
                                                 test_support::BoxOf(MsgMonitorModeFailed), kReadFailedBox}));
  EXPECT_EQ(f.bar().Value(), 0);
}

// While a table goes over the line: CommBusy on every screen, DownloadRunning during the micro
// WRITE IN, the tab's buttons disabled on the micro screen only.
TEST(TableTabTransferTest, WhatARunningTransferLocks) {
  const struct {
    const char* name;
    ScreenId screen;
    bool write;
    bool writing;
    bool buttons_enabled;
  } kCases[] = {
      {"compact READ OUT", kCompact, false, false, true},
      {"compact WRITE IN", kCompact, true, false, true},
      {"micro READ OUT", kMicro, false, false, false},
      {"micro WRITE IN", kMicro, true, true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TransferFixture f(c.screen, Table::kTc);
    f.SeedDevice();
    f.FillTab();
    std::vector<std::string> states;
    f.device.SetResponder([&](const std::string& command) {
      // The first point command marks the middle of a transfer: "DT0" in a read, "DT0D1.5000" in a
      // write. It is sent once per run, so exactly one state is recorded, and a transfer that
      // never got there fails the comparison with an empty list.
      if (command == "DT0" || command == "DT0D1.5000") {
        const AppGlobals& globals = f.app.globals();
        bool enabled = true;
        for (const char* name : kTableButtons)
          if (auto* button = f.screen.Find<CommandButton>(name)) enabled = enabled && button->Enabled();
        // Flags and buttons are folded into one text, such as "busy writing, buttons disabled" for
        // the micro write, so a mismatch prints the whole state.
        states.push_back(std::string(globals.CommBusy ? "busy" : "idle") + (globals.DownloadRunning ? " writing" : "") +
                         (enabled ? ", buttons enabled" : ", buttons disabled"));
      }
      return f.personality->Answer(command);
    });

    (c.write ? cmdWriteInTable_Click : cmdReadOutTable_Click)(f.screen);

    EXPECT_EQ(states, std::vector<std::string>{std::string("busy") + (c.writing ? " writing" : "") +
                                               (c.buttons_enabled ? ", buttons enabled" : ", buttons disabled")});
  }
}

// A micro step reply above 300 leaves the step box as it was, as the device's own tool does.
TEST(TableTabTransferTest, AMicroStepReplyAbove300LeavesTheStepBox) {
  TransferFixture f(kMicro, Table::kTc);
  f.SeedDevice();
  // 7 is neither the seeded step 1 nor the reply 301, so finding it afterwards means that nothing
  // was written to the box.
  f.box("txtStep").SetText("7");
  f.personality->AnswerInstead("DP", 0, "D301");

  cmdReadOutTable_Click(f.screen);

  EXPECT_EQ(f.box("txtStep").Text(), "7");
  // The refused step does not end the read: the size still arrives and the success message is
  // shown.
  EXPECT_EQ(f.box("txtSize").Text(), "3");
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kTableReadBox});
}

TEST(TableTabTransferTest, ASecondClickDuringACompactReadSendsNothing) {
  TransferFixture f(kCompact, Table::kTc);
  f.SeedDevice();
  // Has to be scheduled before the first click, because that call returns only when the transfer
  // is over. The compact buttons stay enabled during a read, so the second click is accepted, yet
  // it must add neither a command nor a message.
  f.headless.runtime.At(f.Now() + 30,
                        [&f] { EXPECT_TRUE(f.screen.Get<CommandButton>("cmdReadOutTable").UserClick()); });

  ASSERT_TRUE(f.screen.Get<CommandButton>("cmdReadOutTable").UserClick());

  EXPECT_EQ(f.Commands(), On(Table::kTc, {"DP", "DS", "DZ", "DT0", "DT1", "DT2"}));
  EXPECT_EQ(f.Messages(), std::vector<ShownBox>{kTableReadBox});
}

// A close asked for during a transfer waits for its end: the message, the buttons and, on the micro
// screen, monitor mode; then the program ends. After a failed write it stays open.
TEST(TableTabTransferTest, ACloseDuringATransferFollowsItsEnd) {
  const struct {
    const char* name;
    ScreenId screen;
    bool write;
    bool fails;
    std::vector<ShownBox> messages;
  } kCases[] = {
      {"compact READ OUT", kCompact, false, false, {kTableReadBox}},
      {"micro WRITE IN", kMicro, true, false, {kTableWrittenBox}},
      {"failed micro WRITE IN", kMicro, true, true, {kReadWriteErrorBox}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TransferFixture f(c.screen, Table::kTc);
    f.SeedDevice();
    f.FillTab();
    if (c.fails) f.personality->AnswerInstead("DW", 0, "DNG");
    // Starts as false, so the check below also fails if the close request never ran.
    bool refused = false;
    f.headless.runtime.At(f.Now() + 30, [&] { refused = !f.screen.Unload(); });
    const auto click = [&] { (c.write ? cmdWriteInTable_Click : cmdReadOutTable_Click)(f.screen); };

    if (c.fails)
      click();
    else
      EXPECT_THROW(click(), ProgramEnd);

    EXPECT_TRUE(refused);
    EXPECT_EQ(f.Messages(), c.messages);
    EXPECT_EQ(f.personality->Mode(), "0");
    // The micro write ends with the return to monitor mode, D0, even when it failed; the compact
    // read ends with its last point.
    EXPECT_EQ(f.Commands().back(), c.write ? "D0" : "DT2");
    if (c.fails) {
      // The failed write drops the pending close, so the user has to ask again.
      EXPECT_FALSE(f.app.globals().ExitRequested);
    }
    EXPECT_FALSE(f.screen.Get<Frame>("flaMsg_CannotEnd").Visible());
  }
}

}  // namespace table_tab_transfer_test
}  // namespace virdal
