// DOWNLOAD's steps around the items on the frequency, compact and micro screens: the tables written
// with and after the items, and the linearizer tab after the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "files/transfer_state.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"
#include "transfer/download.h"
#include "transfer/download_steps.h"

namespace virdal {
namespace download_screen_steps_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::ItemLine;
using test_support::ItemWrite;
using test_support::Join;
using test_support::PromptRead;
using test_support::Transcript;
using test_support::UploadFixture;

// A model of the screen whose definition holds the rows, with its device refusing writes outside
// programming mode.
struct ScreenDownload : UploadFixture {
  ConfigScreen& screen;

  ScreenDownload(ScreenId id, const std::vector<ItemLine>& rows, const std::string& def_file = "")
      : screen(StartOnModel(id, DefinitionFile(rows, {}, DefinitionProfileOf(id).layout), def_file)) {
    device->RequireProgrammingModeForWrites(true);
  }

  // DOWNLOAD with the start accepted; the boxes shown after the start question.
  std::vector<ShownBox> Download() {
    headless.messages.Answer(MsgAnswer::kOk);
    Click(screen, "cmdDownload");
    std::vector<ShownBox> boxes = headless.messages.Log();
    boxes.erase(boxes.begin());
    return boxes;
  }
};

// The ROM version, which the communication test of some screens reads.
const ItemLine kRomRow = {.group = "00", .item = "99", .device_name = "ROM VER"};

struct AfterItemsCase {
  const char* what;
  ScreenId screen;
  std::string def_file;
  // Group 01 items of the value image.
  std::vector<std::pair<int, std::string>> image;
  // Whether the table routines report their table written.
  bool written;
  std::vector<std::string> calls;
  bool completes;
};

std::vector<AfterItemsCase> AfterItemsCases() {
  return {
      {"universal compact, table written", ScreenId::g2UnivConfig, "", {{25, "ON"}}, true, {"DownloadUserTable"}, true},
      {"universal compact, table not written", ScreenId::g2UnivConfig, "", {{25, "ON"}}, false, {"DownloadUserTable"},
       false},
      {"universal compact, linearization off", ScreenId::g2UnivConfig, "", {{25, "OFF"}}, false, {}, true},
      {"micro, table in use", ScreenId::g8QyConfig, "G8YM2.def", {{25, "1"}}, true, {"DownloadUserTable"}, true},
      {"micro, table in use but not written", ScreenId::g8QyConfig, "G8YM2.def", {{25, "1"}}, false,
       {"DownloadUserTable"}, false},
      {"micro, no table", ScreenId::g8QyConfig, "G8YM2.def", {{25, "0"}}, false, {}, true},
      {"third compact generation", ScreenId::g2QyConfig_V3, "", {}, true, {"DownloadLinearizer"}, true},
      {"third compact generation, not written", ScreenId::g2QyConfig_V3, "", {}, false, {"DownloadLinearizer"},
       false},
      {"frequency", ScreenId::QyConfig_V2, "", {}, false, {}, true},
  };
}

// The table routines after the items, by screen: a table not written ends the DOWNLOAD without the
// completion message; the device is back in monitor mode and the screen unlocked either way.
TEST(DownloadScreenStepsTest, TheTableStepAfterTheItemsDecidesTheCompletion) {
  for (const AfterItemsCase& c : AfterItemsCases()) {
    SCOPED_TRACE(c.what);
    ScreenDownload f(c.screen, {kRomRow}, c.def_file);
    for (const auto& [item, value] : c.image) f.screen.Image.SetValue(1, item, value);
    // The universal input's tab holds the linearizer, which item 25 says the device uses or not.
    if (c.screen == ScreenId::g2UnivConfig) f.screen.ActiveTable = ActiveTableKind::kLinearizer;
    // The micro screen's CHECK judges the table the device uses, which these steps take as ready:
    // its tab holds none here (CHECK's refusal of a table is tested with the tab).
    if (c.screen == ScreenId::g8QyConfig) f.screen.ActiveTable = ActiveTableKind::kNone;
    std::vector<std::string> calls;
    // The table the step writes is ready; its refusal before the first write is tested with the tab.
    f.screen.Download.UserTableReady = [] { return true; };
    for (auto* routine : {&f.screen.Download.DownloadUserTable, &f.screen.Download.DownloadLinearizer})
      *routine = [&calls, &c, name = routine == &f.screen.Download.DownloadUserTable ? "DownloadUserTable"
                                                                                      : "DownloadLinearizer"] {
        calls.push_back(name);
        return c.written;
      };

    const std::vector<ShownBox> boxes = f.Download();

    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(boxes, c.completes ? std::vector<ShownBox>{BoxOf(MsgDownloadComplete)} : std::vector<ShownBox>{});
    EXPECT_EQ(f.device->Mode(), "0");
    EXPECT_TRUE(f.screen.Get<CommandButton>("cmdUpload").Enabled());
  }
}

TEST(DownloadScreenStepsTest, TheFrequencyScreenPausesAfterItsItems) {
  ScreenDownload f(ScreenId::QyConfig_V2, {kRomRow}, "QEKD2.def");
  std::int64_t last_heard = 0, pause = 0;
  f.line.SetResponder([&](const std::string& command) {
    last_heard = f.headless.runtime.Now();
    return f.device->Answer(command);
  });
  f.headless.messages.AcceptOkBoxes(false);
  f.headless.messages.Answer(MsgAnswer::kOk);
  f.headless.messages.AnswerWith([&](const ShownBox&) {
    pause = f.headless.runtime.Now() - last_heard;
    return MsgAnswer::kOk;
  });

  f.Click(f.screen, "cmdDownload");

  EXPECT_EQ(f.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
  EXPECT_GE(pause, 500) << "from monitor mode's answer to the completion message";
  EXPECT_LT(pause, 600) << "besides the answer's time on the line";
}

struct LinearizerWithItemsCase {
  const char* what;
  bool option_on;
  bool table_written;
  bool item_refused;
  bool called;
  bool result;
};

// The second generation writes its linearizer table after the items, before monitor mode, with the
// linearization on, also after a failed item; a table not written fails the item download.
TEST(DownloadScreenStepsTest, TheSecondGenerationsTableGoesWithItsItemsAndItsFailureCounts) {
  const LinearizerWithItemsCase cases[] = {
      {"on, written", true, true, false, true, true},
      {"on, not written", true, false, false, true, false},
      {"on, an item refused", true, true, true, true, false},
      {"off", false, true, false, false, true},
  };
  const Transcript monitor_mode = ItemWrite("01", "22", "0");
  for (const LinearizerWithItemsCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenDownload f(ScreenId::g2QyConfig_V2,
                     {{.item = "11", .condition = "Y", .send_slot = "1", .device_name = "Output Limit"}});
    f.screen.Image.SetValue(1, 11, "5");
    f.screen.Get<OptionButton>("Opt_Lnr", c.option_on ? 1 : 0).SetValue(true);
    if (c.item_refused) f.device->AnswerInstead("DD5", 1, "D6");
    bool called = false;
    std::size_t sent_before_table = 0;
    f.screen.Download.WriteLinearizerTable = [&] {
      called = true;
      sent_before_table = f.line.Transcript().size();
      return c.table_written;
    };
    BeginDownload(f.screen);

    EXPECT_EQ(DownloadAllItems(f.screen, f.screen.Download), c.result);

    EXPECT_EQ(called, c.called);
    const Transcript& sent = f.line.Transcript();
    EXPECT_EQ(Transcript(sent.end() - 3, sent.end()), monitor_mode);
    if (c.called) {
      EXPECT_EQ(sent_before_table, sent.size() - 3) << "the table before monitor mode";
    }
    EXPECT_EQ(f.device->Mode(), "0");
    EndDownload(f.screen);
  }
}

struct TableCheckCase {
  const char* what;
  std::string size;
  ShownBox message;
};

// With the linearization on, the second generation's table is judged after CHECK: a blank size or a
// bad table stops the DOWNLOAD before programming mode.
TEST(DownloadScreenStepsTest, TheSecondGenerationsTableIsCheckedBeforeAnyWrite) {
  const TableCheckCase cases[] = {
      {"size blank", " ", BoxOf(MsgTableBlankItem)},
      {"one point", "1", BoxOf(MsgInvalidData)},
  };
  for (const TableCheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenDownload f(ScreenId::g2QyConfig_V2, {});
    f.screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    f.screen.Get<TextBox>("txtSize").SetText(c.size);

    EXPECT_EQ(f.Download(), std::vector<ShownBox>{c.message});

    EXPECT_EQ(f.line.Transcript(), Join({PromptRead("01", "01"), ItemWrite("01", "22", "0")}));
  }
}

// The fourth and fifth generations with their type lists filled, the linearization on or off and
// their linearizer table a straight line.
struct TableWriteIn : ScreenDownload {
  explicit TableWriteIn(ScreenId id, bool option_on) : ScreenDownload(id, {kRomRow}) {
    for (int list = 1; list <= 6; ++list)
      if (auto* combo = screen.form().Find<ComboBox>("Combo", list)) combo->SetText("0");
    screen.Get<OptionButton>("Opt_Lnr", option_on ? 1 : 0).SetValue(true);
    Grid& grid = screen.Get<Grid>("LnrFlexGrid");
    const int points = id == ScreenId::g2QyConfig_V4 ? 16 : 100;
    for (int row = 1; row <= points; ++row)
      for (int col : {1, 2}) grid.SetTextMatrix(row, col, std::to_string((row - 1) * 100 / (points - 1)));
  }
  bool LinearizerTabEnabled() { return screen.Tabs().TabEnabled(3); }
};

struct WriteInCase {
  const char* what;
  ScreenId screen;
  bool option_on;
  bool refused;
  // A command of the table's write-in.
  std::string table_command;
  std::vector<ShownBox> boxes;
  bool tab_enabled;
};

// After the items, the table's WRITE IN unless the linearization is off; its failure ends the
// DOWNLOAD without the completion message. After a completed run the linearizer tab follows the
// option.
TEST(DownloadScreenStepsTest, TheFourthAndFifthGenerationsWriteInTheirTableUnlessTheLinearizationIsOff) {
  const ShownBox complete = BoxOf(MsgDownloadComplete), write_failed = BoxOf(MsgTableWriteFailed);
  const WriteInCase cases[] = {
      {"fourth, on", ScreenId::g2QyConfig_V4, true, false, "I91", {complete}, true},
      {"fourth, off", ScreenId::g2QyConfig_V4, false, false, "I91", {complete}, false},
      {"fourth, on, the table refused", ScreenId::g2QyConfig_V4, true, true, "I60", {write_failed}, true},
      {"fifth, on", ScreenId::g2QyConfig_V5, true, false, "I99", {complete}, true},
      {"fifth, on, the table refused", ScreenId::g2QyConfig_V5, true, true, "I00", {write_failed}, true},
  };
  for (const WriteInCase& c : cases) {
    SCOPED_TRACE(c.what);
    TableWriteIn f(c.screen, c.option_on);
    if (c.refused) f.device->AnswerInstead("D13", 0, "CNG");

    EXPECT_EQ(f.Download(), c.boxes);

    const Transcript& sent = f.line.Transcript();
    EXPECT_EQ(std::ranges::find(sent, c.table_command) != sent.end(), c.option_on);
    EXPECT_EQ(f.LinearizerTabEnabled(), c.tab_enabled);
    EXPECT_EQ(f.device->Mode(), "0");
    EXPECT_FALSE(f.app.globals().DownloadRunning);
  }
}

struct MicroTableCase {
  std::string def_file;
  std::string input_type;
  std::string table_item;
  bool chosen;
};

// The temperature models' user table is an input type: its number, alone as CHECK writes it or
// before a blank, not a longer number; the other models say so in item 25.
TEST(DownloadScreenStepsTest, TheMicroUserTableGoesWhereTheInputTypeIsTheModelsTable) {
  const MicroTableCase cases[] = {
      {"G8YT2.def", "13 0", "", true},  {"G8YT2.def", "13", "", true},   {"G8YT2.def", "130", "", false},
      {"G8YT2.def", "8", "1", false},   {"G8YR2.def", "8", "", true},    {"G8YR2.def", "8 1", "", true},
      {"G8YR2.def", "80", "", false},   {"G8YM2.def", "13", "1", true}, {"G8YM2.def", "13", "0", false},
  };
  ScreenDownload f(ScreenId::g8QyConfig, {kRomRow}, "G8YT2.def");
  for (const MicroTableCase& c : cases) {
    SCOPED_TRACE(c.def_file + " " + c.input_type + " " + c.table_item);
    f.screen.DefFileName = c.def_file;
    f.screen.Image.SetValue(1, 10, c.input_type);
    f.screen.Image.SetValue(1, 25, c.table_item);
    EXPECT_EQ(UserTableInputChosen(f.screen), c.chosen);
  }
}

}  // namespace download_screen_steps_test
}  // namespace virdal
