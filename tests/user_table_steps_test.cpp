// The user table inside UPLOAD and DOWNLOAD of the universal compact and the micro screen, against
// the simulated devices of shipped models and of models the tests write.

#include "tables/user_table_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/text/value_routines.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "devsim/user_tables.h"
#include "linearizer/cell_editor.h"
#include "support/answering_user.h"
#include "support/installed_program.h"
#include "support/transcripts.h"
#include "support/upload_fixture.h"
#include "tables/user_table_tab.h"

namespace virdal {
namespace user_table_steps_test {

using test_support::BoxOf;
using test_support::DefinitionFile;
using test_support::Join;
using test_support::Transcript;

// Each command on a table's item, selected afresh.
Transcript OnTable(const std::string& item, const std::vector<std::string>& commands) {
  Transcript all;
  for (const std::string& command : commands) all.insert(all.end(), {"G01", "I" + item, command});
  return all;
}

Transcript ModeWrite(const char* mode) { return test_support::ItemWrite("01", "01", mode); }

// Point commands of a column, "DT0" to "DT(n - 1)", each with its suffix.
std::vector<std::string> PointCommands(const std::string& letter, const std::vector<std::string>& suffixes) {
  std::vector<std::string> commands;
  for (std::size_t k = 0; k < suffixes.size(); ++k) commands.push_back("D" + letter + std::to_string(k) + suffixes[k]);
  return commands;
}
const std::vector<std::string> kThreeReads = {"", "", ""};

// The commands from the first one on a table's item to the end.
Transcript FromFirstTableCommand(const Transcript& heard) {
  const auto item = std::find_if(heard.begin(), heard.end(), [](const std::string& command) {
    return command == "I60" || command == "I61" || command == "I62";
  });
  return item == heard.end() ? Transcript{} : Transcript(item - 1, heard.end());
}

// The last item a model's UPLOAD reads and the data command it reads it with: the universal compact
// model's ROM version, the micro thermocouple model's parity.
struct LastRead {
  const char* item;
  const char* data;
};
LastRead LastReadOf(const std::string& def_file) {
  return def_file == "G2YU.def" ? LastRead{"I90", "D2"} : LastRead{"I83", "D"};
}

// What the device heard after the last item of the UPLOAD.
Transcript AfterTheItems(const Transcript& heard, const LastRead& last_read) {
  const auto last = std::find(heard.rbegin(), heard.rend(), last_read.item);
  if (last == heard.rend() || last == heard.rbegin()) return {};
  return Transcript(last.base() + 1, heard.end());
}

// The installed program on a model with a user table, its device's tables held by the test, the
// values the table tab's progress bar took recorded.
struct TableStepProgram : test_support::InstalledProgramWithDevice {
  std::vector<double> table_bar;

  LastRead last_read{};

  ConfigScreen& Start(const std::string& def_file) {
    last_read = LastReadOf(def_file);
    ConfigScreen& screen = ChooseWithDevice(def_file);
    app.forms().OnChanged = [this, &screen](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "LnrProgressBar")
        table_bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
    headless.messages.ClearLog();
    return screen;
  }

  devsim::UserTable& DeviceTable(const std::string& item) { return *devsim::UserTableOf(*device, item); }

  // A table of three points 1.5, 2, 3.25 at step 1 from base 0, the range code 2.
  void SeedDeviceTable(const std::string& item) {
    devsim::UserTable& table = DeviceTable(item);
    table.step = "1";
    table.base = "0";
    table.size = 3;
    table.range = "2";
    table.points = {{0, "1.5"}, {1, "2"}, {2, "3.25"}};
  }

  // UPLOAD with the model confirmed and the start accepted, OK to the boxes after them.
  void Upload(ConfigScreen& screen) {
    headless.messages.Answer(MsgAnswer::kYes);
    for (int box = 0; box < 5; ++box) headless.messages.Answer(MsgAnswer::kOk);
    test_support::OpenFixture::Click(screen, "cmdUpload");
  }

  // From the first command after the last item's answer the device answers nothing.
  void SilentAfterTheItems() {
    line.SetResponder([this, last_item = std::string(), silent = false](const std::string& command) mutable {
      if (silent) return std::optional<std::string>();
      if (command.starts_with("I")) last_item = command;
      if (last_item == last_read.item && command == last_read.data) silent = true;
      return device->Answer(command);
    });
  }

  bool BarReached(double value) const {
    return std::find(table_bar.begin(), table_bar.end(), value) != table_bar.end();
  }
  // The first value above 0 the table bar took; 0 when none.
  double FirstBarStep() const {
    const auto step = std::find_if(table_bar.begin(), table_bar.end(), [](double value) { return value > 0; });
    return step == table_bar.end() ? 0 : *step;
  }

  const std::vector<ShownBox>& Messages() const { return headless.messages.Log(); }
  const Transcript& Heard() const { return line.Transcript(); }
};

const std::vector<ShownBox> kQuestions = {BoxOf(AskModelMatches), BoxOf(AskStartUpload)};

std::vector<ShownBox> AfterQuestions(std::vector<ShownBox> boxes) {
  boxes.insert(boxes.begin(), kQuestions.begin(), kQuestions.end());
  return boxes;
}

bool Visible(const ConfigScreen& screen, const char* name) { return screen.Get<Grid>(name).Visible(); }

// What the screen shows of the table tab after an UPLOAD.
struct TabShown {
  ActiveTableKind active;
  const char* grid;
};

TEST(UserTableStepsTest, CompactUploadLaysTheTabOutForTheUploadedValuesThenReadsTheTable) {
  const struct Case {
    const char* name;
    const char* kind;
    const char* type;
    const char* linearization;
    bool size_unanswered;
    Transcript after_items;
    std::vector<ShownBox> boxes;
    TabShown shown;
    bool read_to_the_end;
  } cases[] = {
      {"user RTD",
       "RTD",
       "User's RTD",
       "OFF",
       false,
       OnTable("61", Join({{"DP", "DS", "DZ", "DG"}, PointCommands("T", kThreeReads)})),
       {BoxOf(MsgUploadComplete)},
       {ActiveTableKind::kUserRtd, "RTDFlexGrid"},
       true},
      {"linearizer",
       "DC",
       "DC 4-20mA",
       "ON",
       false,
       OnTable("62", Join({{"DZ"}, PointCommands("X", kThreeReads), PointCommands("Y", kThreeReads)})),
       {BoxOf(MsgUploadComplete)},
       {ActiveTableKind::kLinearizer, "LnrFlexGrid"},
       true},
      // The tab showed the linearizer and stays laid out for the uploaded type.
      {"user TC, its size unanswered",
       "Thermocouple",
       "User's TC",
       "OFF",
       true,
       Join({OnTable("60", {"DP", "DS"}), test_support::Repeated(4, OnTable("60", {"DZ"}))}),
       {BoxOf(MsgTableReadFailed), BoxOf(MsgUploadError)},
       {ActiveTableKind::kUserTc, "TCFlexGrid"},
       false},
      // The tab showed the user TC table; its grid stays.
      {"no table",
       "Thermocouple",
       "K",
       "OFF",
       false,
       {},
       {BoxOf(MsgUploadComplete)},
       {ActiveTableKind::kNone, "TCFlexGrid"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableStepProgram program;
    ConfigScreen& screen = program.Start("G2YU.def");
    auto& store = program.device->store();
    store.SetValue("01", "00", c.kind);
    store.SetValue("01", "10", c.type);
    store.SetValue("01", "25", c.linearization);
    for (const char* item : {"60", "61", "62"}) program.SeedDeviceTable(item);
    if (c.size_unanswered) program.line.InjectFault("DZ", 0, devsim::Silence());
    if (c.shown.active == ActiveTableKind::kUserTc)
      SelectLinearizerTableTab(screen);
    else
      SelectTcTableTab(screen);
    // Left from an earlier table: a layout empties it.
    screen.Get<Grid>(c.shown.grid).SetTextMatrix(9, 1, "99");

    program.Upload(screen);

    EXPECT_EQ(program.Messages(), AfterQuestions(c.boxes));
    EXPECT_EQ(AfterTheItems(program.Heard(), program.last_read), c.after_items);
    EXPECT_EQ(screen.ActiveTable, c.shown.active);
    for (const char* grid : {"TCFlexGrid", "RTDFlexGrid", "LnrFlexGrid"})
      EXPECT_EQ(Visible(screen, grid), std::string(grid) == c.shown.grid) << grid;
    const bool laid_out = c.shown.active != ActiveTableKind::kNone;
    EXPECT_EQ(screen.Get<Grid>(c.shown.grid).TextMatrix(9, 1), laid_out ? "" : "99");
    EXPECT_EQ(program.BarReached(100), c.read_to_the_end);
    EXPECT_EQ(screen.Get<ComboBox>("Combo", 2).Text(), c.read_to_the_end ? c.type : "") << "the item screen rebuilt";
  }
}

TEST(UserTableStepsTest, CompactUploadShowsTheReadTable) {
  TableStepProgram program;
  ConfigScreen& screen = program.Start("G2YU.def");
  auto& store = program.device->store();
  store.SetValue("01", "00", "RTD");
  store.SetValue("01", "10", "User's RTD");
  program.SeedDeviceTable("61");

  program.Upload(screen);

  const Grid& grid = screen.Get<Grid>("RTDFlexGrid");
  EXPECT_EQ((std::vector<std::string>{grid.TextMatrix(1, 1), grid.TextMatrix(2, 1), grid.TextMatrix(3, 1)}),
            (std::vector<std::string>{"1.5", "2", "3.25"}));
  EXPECT_EQ(screen.Get<TextBox>("txtSize").Text(), "3");
  EXPECT_EQ(screen.Get<TextBox>("txtStep").Text(), "1");
  EXPECT_EQ(screen.Get<ComboBox>("cmbRange").Text(), "300 ohm");
}

TEST(UserTableStepsTest, MicroUploadReadsTheTableShownWithItsHandshakeAndLeavesFailuresToTheEngine) {
  enum class Fault { kNone, kSizeUnanswered, kHandshakeRefused, kSilentAfterItems };
  const Transcript opening = Join({ModeWrite("1"), OnTable("60", {"DR", "DC"}), ModeWrite("0")});
  const struct Case {
    const char* name;
    Fault fault;
    std::vector<ShownBox> boxes;
    std::optional<Transcript> after_items;
  } cases[] = {
      {"read",
       Fault::kNone,
       {BoxOf(MsgUploadComplete)},
       Join({opening, OnTable("60", Join({{"DP", "DS", "DZ"}, PointCommands("T", kThreeReads)}))})},
      {"size unanswered",
       Fault::kSizeUnanswered,
       {BoxOf(MsgUploadError)},
       Join({opening, OnTable("60", {"DP", "DS"}), test_support::Repeated(4, OnTable("60", {"DZ"}))})},
      {"handshake refused",
       Fault::kHandshakeRefused,
       {BoxOf(MsgTableReadWriteError), BoxOf(MsgUploadError)},
       Join({ModeWrite("1"), OnTable("60", {"DR"}), ModeWrite("0")})},
      // The device may have stayed in programming mode: the UPLOAD tries the monitor mode once more
      // after its error, and that failure is the user's last word.
      {"silent from the step's first command",
       Fault::kSilentAfterItems,
       {BoxOf(MsgProgrammingModeFailed), BoxOf(MsgTableReadWriteError), BoxOf(MsgMonitorModeFailed),
        BoxOf(MsgUploadError), BoxOf(MsgMonitorModeFailed)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableStepProgram program;
    ConfigScreen& screen = program.Start("G8YT2.def");
    program.SeedDeviceTable("60");
    SelectTcTableTab(screen);
    screen.Get<Grid>("TCFlexGrid").SetTextMatrix(9, 1, "99");
    if (c.fault == Fault::kSizeUnanswered) program.line.InjectFault("DZ", 0, devsim::Silence());
    if (c.fault == Fault::kHandshakeRefused) program.device->AnswerInstead("DR", 0, "DNG");
    if (c.fault == Fault::kSilentAfterItems) program.SilentAfterTheItems();

    program.Upload(screen);

    EXPECT_EQ(program.Messages(), AfterQuestions(c.boxes));
    if (c.after_items) {
      EXPECT_EQ(AfterTheItems(program.Heard(), program.last_read), *c.after_items);
    }
    EXPECT_EQ(screen.ActiveTable, ActiveTableKind::kUserTc);
    if (c.fault != Fault::kSilentAfterItems) {
      EXPECT_EQ(program.device->Mode(), "0");
    }
    const bool read = c.fault == Fault::kNone;
    EXPECT_EQ(screen.Get<Grid>("TCFlexGrid").TextMatrix(1, 1), read ? "1.500" : "");
    const bool opened = c.fault == Fault::kNone || c.fault == Fault::kSizeUnanswered;
    EXPECT_EQ(screen.Get<Grid>("TCFlexGrid").TextMatrix(9, 1), opened ? "" : "99") << "an opened read empties the grid";
    EXPECT_EQ(program.FirstBarStep(), 5);
    EXPECT_EQ(program.BarReached(100), read);
  }
}

// The tab's table of three points 1.5, 2, 3.25 at step 1 from base 0.
void FillTable(ConfigScreen& screen, const char* grid, const char* base = "0") {
  screen.Get<TextBox>("txtStep").SetText("1");
  screen.Get<TextBox>("txtBase").SetText(base);
  screen.Get<TextBox>("txtSize").SetText("3");
  const char* points[] = {"1.5", "2", "3.25"};
  for (int k = 0; k < 3; ++k) screen.Get<Grid>(grid).SetTextMatrix(k + 1, 1, points[k]);
}

const std::vector<std::string> kWrittenPoints = {"D1.5000", "D2.0000", "D3.2500"};

// The writes of the tab's three points on a sensor table's item, by series.
Transcript MicroSensorWrite(const std::string& item) {
  return OnTable(item,
                 Join({{"DR", "DC"}, PointCommands("T", kWrittenPoints), {"DP1", "DS0", "DZ3", "DW", "DR", "DC"}}));
}
Transcript CompactSensorWrite(const std::string& item) {
  return OnTable(item, Join({PointCommands("T", kWrittenPoints), {"DP1", "DS0", "DZ2"}}));
}

TEST(UserTableStepsTest, TheDownloadStepWritesTheActiveTableWithoutAModeOfItsOwn) {
  const struct Case {
    const char* name;
    const char* def_file;
    bool user_tc;
    const char* base;
    bool handshake_refused;
    bool ok;
    Transcript heard;
    std::vector<ShownBox> boxes;
  } cases[] = {
      {"micro", "G8YT2.def", true, "0", false, true, MicroSensorWrite("60"), {}},
      {"compact", "G2YU.def", true, "0", false, true, CompactSensorWrite("60"), {}},
      {"micro, blank base", "G8YT2.def", true, " ", false, false, {}, {BoxOf(MsgTableBlankItem)}},
      {"compact, blank base", "G2YU.def", true, "", false, false, {}, {BoxOf(MsgTableBlankItem)}},
      {"micro, closing handshake refused",
       "G8YT2.def",
       true,
       "0",
       true,
       false,
       OnTable("60", Join({{"DR", "DC"}, PointCommands("T", kWrittenPoints), {"DP1", "DS0", "DZ3", "DW"}})),
       {BoxOf(MsgTableReadWriteError)}},
      {"no table", "G8YT2.def", false, "0", false, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableStepProgram program;
    ConfigScreen& screen = program.Start(c.def_file);
    if (c.user_tc)
      SelectTcTableTab(screen);
    else
      SetActiveTable(screen, ActiveTableKind::kNone);
    FillTable(screen, "TCFlexGrid", c.base);
    if (c.handshake_refused) program.device->AnswerInstead("DW", 0, "DNG");
    program.line.ClearTranscript();

    EXPECT_EQ(DownloadUserTable(screen), c.ok);

    EXPECT_EQ(program.Heard(), c.heard);
    EXPECT_EQ(program.Messages(), c.boxes);
    EXPECT_EQ(program.BarReached(100), c.ok);
    if (c.ok && c.user_tc) {
      const devsim::UserTable& table = program.DeviceTable("60");
      EXPECT_EQ(table.size, 3);
      EXPECT_EQ(table.points, (std::map<int, std::string>{{0, "1.5000"}, {1, "2.0000"}, {2, "3.2500"}}));
    }
  }
}

// A micro model whose input type list (item 10) offers the user tables at the rows the temperature
// models give them (RTD 8, TC 13) and whose linearization (item 25) is an option group.
std::vector<std::string> MicroTableModel() {
  std::vector<std::string> input_types = {"$I10"};
  for (int row = 0; row <= 13; ++row)
    input_types.push_back(std::to_string(row) + "," +
                          (row == 13  ? "User's TC"
                           : row == 8 ? "User's RTD"
                                      : "Type " + std::to_string(row)) +
                          ",-200,1800,0.1,,,,Y");
  std::vector<std::string> sections = input_types;
  sections.insert(sections.end(), {"$I25", "0,0,OFF", "1,1,ON", "$SSTab", "True,True,True,True,True,True,True,True"});
  return DefinitionFile({{.item = "10",
                          .upload = "Y",
                          .combo = "0",
                          .key = "$I10",
                          .condition = "Y",
                          .send_slot = "1",
                          .device_name = "Input Type"},
                         {.item = "25",
                          .upload = "Y",
                          .key = "$I25",
                          .frame = "3",
                          .condition = "Y",
                          .kind = "O",
                          .send_slot = "2",
                          .device_name = "Linearize"}},
                        sections);
}

// A universal compact model with one value box sent by DOWNLOAD.
std::vector<std::string> CompactTableModel() {
  return DefinitionFile({{.item = "18", .text_box = "12", .condition = "Y", .send_slot = "1"}},
                        {"$SSTab", "True,True,True,True,True,True,True,True"});
}

// The program on a model of the universal compact or the micro screen whose device takes writes in
// programming mode only, driven through the item screen and DOWNLOAD.
struct TableDownload : test_support::UploadFixture {
  // The micro models by their definition file; the universal compact screen's first model.
  ConfigScreen& Start(ScreenId id, const std::string& def_file = "") {
    if (!def_file.empty() && RowOfModel(def_file) < 0) AddFirstSeriesModel(def_file, id);
    ConfigScreen& screen =
        StartOnModel(id, id == ScreenId::g8QyConfig ? MicroTableModel() : CompactTableModel(), def_file);
    device->RequireProgrammingModeForWrites(true);
    return screen;
  }
  // The screen showing the user TC table, as the user's choice of "User's TC" leaves it.
  ConfigScreen& StartWithUserTc(ScreenId id) {
    if (id == ScreenId::g2UnivConfig) {
      ConfigScreen& screen = Start(id);
      // The model's one value box is left out of the DOWNLOAD, as a locked box is.
      screen.Get<TextBox>("Text", 12).SetLocked(true);
      SelectTcTableTab(screen);
      // The input type whose table the tab holds, so that the device uses it.
      screen.Image.SetValue(1, 10, std::string(kUserTcInputType));
      return screen;
    }
    ConfigScreen& screen = Start(id, "G8YT2.def");
    ChooseInputType(screen, 13);
    return screen;
  }
  void Download(ConfigScreen& screen) {
    for (int box = 0; box < 4; ++box) headless.messages.Answer(MsgAnswer::kOk);
    Click(screen, "cmdDownload");
  }
  // The user chooses the input type of that row of "$I10".
  static void ChooseInputType(ConfigScreen& screen, int row) {
    ComboBox& types = screen.Get<ComboBox>("Combo", 0);
    Show(types);
    types.UserChoose(row);
  }
};

// The tab's linearizer of three points: 0/0, 50/40, 100/100.
void FillLinearizer(ConfigScreen& screen) {
  screen.Get<TextBox>("txtSize").SetText("3");
  const char* x[] = {"0", "50", "100"};
  const char* y[] = {"0", "40", "100"};
  Grid& grid = screen.Get<Grid>("LnrFlexGrid");
  for (int k = 0; k < 3; ++k) {
    grid.SetTextMatrix(k + 1, 1, x[k]);
    grid.SetTextMatrix(k + 1, 2, y[k]);
  }
}

TEST(UserTableStepsTest, MicroDownloadWritesTheTableOnlyWhenTheModelsRuleHoldsAfterCheck) {
  enum class Choice { kInputType, kLinearization };
  const struct Case {
    const char* def_file;
    Choice choice;
    int chosen;  // the input type's row, or the linearization button
    Transcript table_write;
  } cases[] = {
      {"G8YT2.def", Choice::kInputType, 13, MicroSensorWrite("60")},
      {"G8YR2.def", Choice::kInputType, 8, MicroSensorWrite("61")},
      {"G8YT2.def", Choice::kInputType, 0, {}},
      {"G8YV2.def", Choice::kLinearization, 1,
       OnTable("62", Join({{"DR", "DC"},
                           PointCommands("X", {"D0.000", "D50.000", "D100.000"}),
                           PointCommands("Y", {"D0.000", "D40.000", "D100.000"}),
                           {"DZ3", "DW", "DR", "DC"}}))},
      {"G8YV2.def", Choice::kLinearization, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.def_file) + " " + std::to_string(c.chosen));
    TableDownload f;
    ConfigScreen& screen = f.Start(ScreenId::g8QyConfig, c.def_file);
    if (c.choice == Choice::kInputType) {
      f.ChooseInputType(screen, c.chosen);
    } else {
      // An input type of the list, which the device takes, with the linearization chosen.
      f.ChooseInputType(screen, 0);
      OptionButton& button = screen.Get<OptionButton>("Opt_Lnr", c.chosen);
      test_support::OpenFixture::Show(button);
      button.UserClick();
    }
    FillTable(screen, "TCFlexGrid");
    FillTable(screen, "RTDFlexGrid");
    FillLinearizer(screen);
    f.line.ClearTranscript();
    f.headless.messages.ClearLog();

    f.Download(screen);

    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
    EXPECT_EQ(FromFirstTableCommand(f.line.Transcript()),
              c.table_write.empty() ? Transcript{} : Join({c.table_write, ModeWrite("0")}));
    if (c.choice == Choice::kInputType) {
      EXPECT_EQ(screen.Image.Value(1, 10), std::to_string(c.chosen)) << "as CHECK stores it";
    }
  }
}

TEST(UserTableStepsTest, DownloadWritesTheShownTableAfterTheItemsAndABlankBaseStopsItBeforeAnyWrite) {
  const struct Case {
    const char* name;
    ScreenId screen;
    const char* base;
    Transcript table_write;
    std::vector<ShownBox> boxes;
  } cases[] = {
      {"micro",
       ScreenId::g8QyConfig,
       "0",
       MicroSensorWrite("60"),
       {BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}},
      {"compact",
       ScreenId::g2UnivConfig,
       "0",
       CompactSensorWrite("60"),
       {BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}},
      // The micro screen's CHECK, which DOWNLOAD runs first, judges the table the device uses: a base
      // of blanks is no number there.
      {"micro, blank base", ScreenId::g8QyConfig, "  ", {}, {BoxOf(AskStartDownload), BoxOf(MsgInvalidData)}},
      {"compact, blank base", ScreenId::g2UnivConfig, "", {}, {BoxOf(AskStartDownload), BoxOf(MsgTableBlankItem)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableDownload f;
    ConfigScreen& screen = f.StartWithUserTc(c.screen);
    FillTable(screen, "TCFlexGrid", c.base);
    f.line.ClearTranscript();
    f.headless.messages.ClearLog();

    f.Download(screen);

    EXPECT_EQ(f.headless.messages.Log(), c.boxes);
    const Transcript& heard = f.line.Transcript();
    EXPECT_EQ(FromFirstTableCommand(heard),
              c.table_write.empty() ? Transcript{} : Join({c.table_write, ModeWrite("0")}));
    // A table refused stops the DOWNLOAD before its first write: no item is written, programming
    // mode is never entered, and the end of the DOWNLOAD writes monitor mode.
    if (c.table_write.empty()) {
      const Transcript programming = ModeWrite("1");
      EXPECT_EQ(std::search(heard.begin(), heard.end(), programming.begin(), programming.end()), heard.end());
      ASSERT_GE(heard.size(), 3u);
      EXPECT_EQ(Transcript(heard.end() - 3, heard.end()), ModeWrite("0"));
    }
    EXPECT_EQ(f.device->Mode(), "0");
  }
}

TEST(UserTableStepsTest, AMicroTableSavedAndOpenedAgainIsDownloadedAsSaved) {
  TableDownload f;
  ConfigScreen& screen = f.StartWithUserTc(ScreenId::g8QyConfig);
  const std::vector<std::string> points = {"0.5", "1.25", "2", "7.125"};
  screen.Get<TextBox>("txtStep").SetText("2");
  screen.Get<TextBox>("txtBase").SetText("-10");
  screen.Get<TextBox>("txtSize").SetText("4");
  for (int k = 0; k < 4; ++k) screen.Get<Grid>("TCFlexGrid").SetTextMatrix(k + 1, 1, points[k]);
  const std::string path = f.DataPath("user_tc.cfg");
  f.ClickSave(screen, path);
  // Another table on the tab before the file is opened again.
  SelectTcTableTab(screen);
  FillTable(screen, "TCFlexGrid");
  f.headless.messages.Answer(MsgAnswer::kNo);
  f.ClickOpen(screen, path);
  f.line.ClearTranscript();
  f.headless.messages.ClearLog();

  f.Download(screen);

  EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{BoxOf(AskStartDownload), BoxOf(MsgDownloadComplete)}));
  EXPECT_EQ(FromFirstTableCommand(f.line.Transcript()),
            Join({OnTable("60", Join({{"DR", "DC"},
                                      PointCommands("T", {"D0.5000", "D1.2500", "D2.0000", "D7.1250"}),
                                      {"DP2", "DS-10", "DZ4", "DW", "DR", "DC"}})),
                  ModeWrite("0")}));
}

// Choosing an input type, also the one the device had, never leaves a table that DOWNLOAD demands
// and the user cannot fill: on every table-tab model, each input kind and type chosen after UPLOAD
// from the factory device downloads, filling the tab's table where the type is a user table, and
// the device then holds the kind and the type.
struct TypeChoice {
  std::string model;
  std::string kind;
  std::string type;
  int type_row;
};

std::string TypeChoiceName(const ::testing::TestParamInfo<TypeChoice>& info) {
  std::string name = info.param.model.substr(0, info.param.model.find('.')) + "_" + info.param.kind + "_" +
                     info.param.type;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The offered types of a section: a name in field 1 and "Y" in field 8.
void AddOfferedTypes(std::vector<TypeChoice>& choices, const std::string& model, const std::string& kind,
                     const TextTable& types) {
  for (int row = types.first_row(); row < types.end_row(); ++row)
    if (!types.Cell(row, 1).empty() && types.Cell(row, 8) == "Y")
      choices.push_back({model, kind, types.Cell(row, 1), row - types.first_row()});
}

std::vector<TypeChoice> TypeChoices() {
  std::vector<TypeChoice> choices;
  test_support::InstalledProgram program;
  const ConfigScreen& universal = program.Choose("G2YU.def");
  const TextTable& kinds = universal.Definition.Option("$I00");
  for (int row = kinds.first_row(); row < kinds.end_row(); ++row)
    AddOfferedTypes(choices, "G2YU.def", kinds.Cell(row, 1), universal.Definition.Option(kinds.Cell(row, 2)));
  for (const char* model : {"G8YV2.def", "G8YM2.def", "G8YT2.def", "G8YR2.def"})
    AddOfferedTypes(choices, model, "", program.Choose(model).Definition.Option("$I10"));
  return choices;
}

void ChooseEntry(ConfigScreen& screen, const char* item, const std::string& entry) {
  const int row = FindItemRow(screen.Definition.Data, "01", item);
  auto& list = screen.Get<ComboBox>("Combo", ControlIndexAt(screen.Definition.Data, row, 10));
  test_support::OpenFixture::Show(list);
  for (int index = 0; index < list.ListCount(); ++index)
    if (list.List(index) == entry) {
      ASSERT_TRUE(list.UserChoose(index));
      return;
    }
  FAIL() << entry << " is not offered";
}

class InputTypeChoiceTest : public ::testing::TestWithParam<TypeChoice> {};

TEST_P(InputTypeChoiceTest, DownloadCompletesAndTheDeviceHoldsTheType) {
  const TypeChoice& c = GetParam();
  test_support::ServedProgram program;
  for (int n = 0; n < 100; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  ConfigScreen& screen = program.Start(c.model);
  program.Upload(screen);
  ASSERT_EQ(program.headless.messages.Log().back(), BoxOf(MsgUploadComplete));
  if (!c.kind.empty()) ChooseEntry(screen, "00", c.kind);
  ChooseEntry(screen, "10", c.type);
  if (c.type == kUserTcInputType) FillTable(screen, "TCFlexGrid");
  if (c.type == kUserRtdInputType) {
    FillTable(screen, "RTDFlexGrid");
    if (auto* range = screen.Find<ComboBox>("cmbRange")) range->SetText(std::string(RtdRangeTexts().front()));
  }

  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdDownload");

  ASSERT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete))
      << program.headless.messages.Log().back().prompt;
  if (!c.kind.empty()) {
    EXPECT_EQ(program.store().Value("01", "00"), c.kind);
    EXPECT_EQ(program.store().Value("01", "10"), c.type);
  } else {
    EXPECT_EQ(FirstToken(program.store().Value("01", "10")), std::to_string(c.type_row));
  }
}

INSTANTIATE_TEST_SUITE_P(TableTabModels, InputTypeChoiceTest, ::testing::ValuesIn(TypeChoices()), TypeChoiceName);

// With the linearization on, an input type chosen empties the linearizer the tab holds and leaves
// the tab usable: DOWNLOAD refuses the empty table before its first write, and completes once the
// user has filled it.
TEST(InputTypeChoiceTest, ALinearizerEmptiedByATypeChoiceCanBeFilledAndDownloaded) {
  test_support::ServedProgram program;
  for (int n = 0; n < 100; ++n) program.headless.messages.AnswerWith(test_support::AnswerSoTheStepGoesOn);
  ConfigScreen& screen = program.Start("G2YU.def");
  program.Upload(screen);
  ChooseEntry(screen, "00", "DC");
  auto& on = screen.Get<OptionButton>("Opt_Lnr", 1);
  test_support::OpenFixture::Show(on);
  on.UserClick();
  ChooseEntry(screen, "10", "DC 4-20mA");
  EXPECT_TRUE(screen.Tabs().TabEnabled(3));

  const auto device = program.store().Values();
  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdDownload");
  EXPECT_NE(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
  EXPECT_EQ(program.store().Values(), device);

  Grid& grid = screen.Get<Grid>("LnrFlexGrid");
  for (int point : {1, 2})
    for (int column : {1, 2}) grid.SetTextMatrix(point, column, point == 1 ? "0.00" : "100.00");
  screen.Get<TextBox>("txtSize").SetText("2");
  program.headless.messages.ClearLog();
  test_support::OpenFixture::Click(screen, "cmdDownload");
  EXPECT_EQ(program.headless.messages.Log().back(), BoxOf(MsgDownloadComplete));
}

}  // namespace user_table_steps_test
}  // namespace virdal
