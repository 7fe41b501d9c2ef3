// Table point files as users bring them (from a spreadsheet, an editor, another screen), imported on
// every screen that imports them: nothing is dropped, shifted or cut unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "common/text/value_routines.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearizer_reset.h"
#include "linearizer/table_buttons.h"
#include "platform/message_box.h"
#include "support/family_fixture.h"
#include "support/named_pipe.h"
#include "support/table_tab_fixture.h"
#include "support/transcripts.h"
#include "table_files/csv_export.h"
#include "table_files/csv_import.h"
#include "tables/table_tab_buttons.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_tab.h"

namespace virdal {
namespace table_file_import_test {

using test_support::FamilyFixture;
using test_support::FileBytes;
using test_support::Transcript;
using test_support::WriteFileBytes;
using S = ScreenId;

struct Point {
  std::string x;
  std::string y;
  bool operator==(const Point&) const = default;
};

void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

using Points = std::vector<Point>;

std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// The text as a spreadsheet saves "Unicode text": UTF-16, low byte first, with or without its mark.
std::string Utf16(const std::string& ascii, bool with_mark) {
  std::string bytes = with_mark ? "\xFF\xFE" : "";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

constexpr ScreenId kImportingScreens[] = {S::QyConfig,      S::UnivConfig,    S::QyConfig_V3,   S::g2QyConfig,
                                          S::g2UnivConfig,  S::g2QyConfig_V2, S::g2QyConfig_V3, S::g2QyConfig_V4,
                                          S::g2QyConfig_V5, S::g8QyConfig};
constexpr ScreenId kExportingScreens[] = {S::QyConfig_V3,   S::g2QyConfig,    S::g2QyConfig_V2,
                                          S::g2QyConfig_V4, S::g2QyConfig_V5, S::g8QyConfig};

// The micro screen shows the points after the first with its device's three decimals.
Points ShownOn(ScreenId id, Points points) {
  if (id != S::g8QyConfig) return points;
  for (std::size_t k = 1; k < points.size(); ++k)
    for (std::string* text : {&points[k].x, &points[k].y})
      if (IsNumeric(*text)) *text = FormatFixedDecimals(LeadingNumber(*text), 3);
  return points;
}

bool CountsItsPoints(ScreenId id) { return id == S::g2QyConfig_V2 || id == S::g8QyConfig; }
bool HasSizeBox(ScreenId id) { return CountsItsPoints(id) || id == S::g2UnivConfig; }

// The table the user had before the import: five points, size 5 where the screen has a size.
const Points kOldTable = {
    {"10.00", "10.00"}, {"20.00", "20.00"}, {"30.00", "30.00"}, {"40.00", "40.00"}, {"50.00", "50.00"}};

ShownBox Unreadable(int line, const std::string& title = "ﾘﾆｱﾗｲｻﾞ") {
  return {"ﾌｧｲﾙの" + std::to_string(line) + "行目を読み込めません。ﾃｰﾌﾞﾙは変更されていません。",
          MsgStyle::kExclamation, title};
}

ShownBox Beyond(int rows, int line, const std::string& title = "ﾘﾆｱﾗｲｻﾞ") {
  return {"ﾃｰﾌﾞﾙは" + std::to_string(rows) + "行までです。ﾌｧｲﾙの" + std::to_string(line) +
              "行目以降は読み込まれていません。",
          MsgStyle::kExclamation, title};
}

// A screen showing its linearizer with the old table in grid and value image.
struct ImportFixture : FamilyFixture {
  ConfigScreen& screen;

  explicit ImportFixture(ScreenId id) : FamilyFixture(id), screen(Show()) {
    headless.messages.AcceptOkBoxes(true);
    ResetLinearizerGrid(screen);
    SetPoints(kOldTable);
    if (HasSizeBox(id)) size().SetText("5");
  }

  Grid& grid() { return screen.Get<Grid>("LnrFlexGrid"); }
  TextBox& size() { return screen.Get<TextBox>("txtSize"); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  void SetPoints(const Points& points) {
    for (int row = 1; row <= static_cast<int>(points.size()); ++row) {
      grid().SetTextMatrix(row, 1, points[row - 1].x);
      grid().SetTextMatrix(row, 2, points[row - 1].y);
      StoreCellInImage(screen, {row, 1}, points[row - 1].x);
      StoreCellInImage(screen, {row, 2}, points[row - 1].y);
    }
  }
  Points GridPoints(int rows) {
    Points points;
    for (int row = 1; row <= rows; ++row) points.push_back({grid().TextMatrix(row, 1), grid().TextMatrix(row, 2)});
    return points;
  }
  void Import(const std::string& bytes) {
    WriteFileBytes(Path("in.csv"), bytes);
    headless.files.Choose(Path("in.csv"));
    headless.messages.ClearLog();
    cmd_csvFileOpen_Click(screen);
  }
  std::string Export() {
    headless.files.Choose(Path("out.csv"));
    cmd_csvFileSave_Click(screen);
    return FileBytes(Path("out.csv"));
  }
};

const Points kThree = {{"0.00", "0.00"}, {"50.00", "40.00"}, {"100.00", "100.00"}};
const std::vector<std::string> kThreeLines = {"0.00,0.00", "50.00,40.00", "100.00,100.00"};

// What a screen shows after an import: its points (the old table's rows after them emptied), the
// box shown, and the size box where the screen has one.
struct Outcome {
  Points points;
  std::vector<ShownBox> boxes = {};
};

struct FileCase {
  const char* name;
  std::string bytes;
  Outcome outcome;
  // Screens that read the file otherwise.
  std::vector<std::pair<std::vector<ScreenId>, Outcome>> except = {};
  // The size line's value, for the universal compact screen.
  std::string size_line = "";
};

Outcome OutcomeOn(const FileCase& c, ScreenId id) {
  for (const auto& [screens, outcome] : c.except)
    if (std::find(screens.begin(), screens.end(), id) != screens.end()) return outcome;
  return c.outcome;
}

const Outcome kRefusedAtLine1{kOldTable, {Unreadable(1)}};
const Outcome kRefusedAtLine2{kOldTable, {Unreadable(2)}};
const std::vector<ScreenId> kRecordReaders = {S::g2UnivConfig, S::g2QyConfig_V2, S::g2QyConfig_V4, S::g2QyConfig_V5,
                                              S::g8QyConfig};

// The screen that refills its grid from the value image shows the number of each text there (the
// image keeps the text, which its check judges).
TEST(TableFileImportTest, FilesUsersBringOnEveryImportingScreen) {
  const std::string heading = Utf8ToCp932("入力,出力");
  // Only the screen that skips a heading reads a file that opens with one; every other refuses it.
  const std::vector<std::pair<std::vector<ScreenId>, Outcome>> kHeadingSkipped = {{{S::g2QyConfig_V5}, {kThree}}};
  const std::vector<std::string> three_decimals = {"0.125,0.000", "50.555,40.125", "99.995,100.000"};
  const FileCase cases[] = {
      {"spreadsheet UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + Lines(kThreeLines), {kThree}},
      {"UTF-8 without the mark, with a Japanese heading", Lines({"入力,出力"}) + Lines(kThreeLines), kRefusedAtLine1,
       kHeadingSkipped},
      {"CP932 with a heading line", heading + "\r\n" + Lines(kThreeLines), kRefusedAtLine1, kHeadingSkipped},
      {"CP932, every field quoted, with a quoted heading",
       Utf8ToCp932(Lines({"\"入力\",\"出力\"", "\"0.00\",\"0.00\"", "\"50.00\",\"40.00\"", "\"100.00\",\"100.00\""})),
       kRefusedAtLine1, kHeadingSkipped},
      {"quoted fields", Lines({"\"0.00\",\"0.00\"", "\"50.00\",\"40.00\"", "\"100.00\",\"100.00\""}), {kThree}},
      {"LF only", Lines(kThreeLines, "\n"), {kThree}},
      {"CR only", Lines(kThreeLines, "\r"), {kThree}},
      {"a trailing empty line", Lines(kThreeLines) + "\r\n", {kThree}},
      {"a decimal comma in quotes", Lines({"\"0,5\",\"0,5\"", "50,40"}), kRefusedAtLine1},
      {"semicolons", Lines({"0;0", "50;40", "100;100"}), kRefusedAtLine1},
      {"German locale: decimal commas and semicolons", Lines({"-12,5;5", "50;40", "100;100"}), kRefusedAtLine1},
      {"tab-separated", Lines({"0.00\t0.00", "50.00\t40.00", "100.00\t100.00"}), kRefusedAtLine1},
      {"UTF-16 with its byte-order mark", Utf16(Lines(kThreeLines), true), kRefusedAtLine1},
      {"UTF-16 without the mark", Utf16(Lines(kThreeLines), false), kRefusedAtLine1},
      {"three decimals",
       Lines(three_decimals),
       {{{"0.125", "0.000"}, {"50.555", "40.125"}, {"99.995", "100.000"}}},
       {{{S::g2QyConfig_V2}, {{{"0.125", "0.000"}, {"50.56", "40.13"}, {"100.00", "100.00"}}}}}},
      {"a percent mark after every number",
       Lines({"0%,0%", "50%,40%", "100%,100%"}),
       {{{"0%", "0%"}, {"50%", "40%"}, {"100%", "100%"}}},
       {{{S::g2QyConfig}, {{{"0", "0"}, {"50", "40"}, {"100", "100"}}}}}},
      {"a blank row", Lines({kThreeLines[0], "", kThreeLines[1]}), kRefusedAtLine2},
      {"a row of one field", Lines({kThreeLines[0], "50.00", kThreeLines[1]}), kRefusedAtLine2},
      {"a row of three fields", Lines({kThreeLines[0], "50,40,30", kThreeLines[1]}),
       {{kThree[0], {"50", "40"}, kThree[1]}},
       {{kRecordReaders, kRefusedAtLine2}}},
      {"an empty X among the points", Lines({kThreeLines[0], ",40", kThreeLines[1]}),
       {{kThree[0], {"", "40"}, kThree[1]}},
       {{{S::g2QyConfig_V2, S::g2QyConfig_V4, S::g2QyConfig_V5, S::g8QyConfig}, kRefusedAtLine2}}},
      {"a heading among the points", Lines({kThreeLines[0], "X,Y"}), kRefusedAtLine2},
      {"too few rows", Lines({kThreeLines[0], kThreeLines[1]}), {{kThree[0], kThree[1]}}},
      {"a size line over a larger table",
       Lines({"Size,3"}) + Lines(kThreeLines),
       kRefusedAtLine1,
       {{{S::g2QyConfig, S::g2UnivConfig, S::g2QyConfig_V2, S::g2QyConfig_V5, S::g8QyConfig}, {kThree}}},
       "3"},
  };
  for (const FileCase& c : cases) {
    for (ScreenId id : kImportingScreens) {
      SCOPED_TRACE(std::string(IdentityOf(id).name) + ": " + c.name);
      ImportFixture f(id);
      f.Import(c.bytes);
      const Outcome expected = OutcomeOn(c, id);
      Points points = expected.boxes.empty() ? ShownOn(id, expected.points) : expected.points;
      points.resize(kOldTable.size() + 1);
      EXPECT_EQ(f.GridPoints(static_cast<int>(points.size())), points);
      EXPECT_EQ(f.headless.messages.Log(), expected.boxes);
      const bool refused = !expected.boxes.empty();
      if (CountsItsPoints(id)) {
        EXPECT_EQ(f.size().Text(), refused ? "5" : std::to_string(expected.points.size()));
      }
      if (id == S::g2UnivConfig) {
        EXPECT_EQ(f.size().Text(), refused ? "5" : c.size_line) << "a file without a size line leaves it empty";
      }
      EXPECT_FALSE(f.screen.DataModified);
    }
  }
}

// A named pipe chosen as the table file would hold the import for good, /dev/zero would fill the
// memory: neither is read, and the table stays as it was.
TEST(TableFileImportTest, ANamedPipeOrADeviceIsNotRead) {
  for (ScreenId id : kImportingScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    ImportFixture f(id);
    test_support::MakeNamedPipe(f.folder / "pipe.csv");
    test_support::LinkToEndlessDevice(f.folder / "zero.csv");
    const test_support::LatePipeWriter writer(f.folder / "pipe.csv");
    for (const char* name : {"pipe.csv", "zero.csv"}) {
      f.headless.files.Choose(f.Path(name));
      f.headless.messages.ClearLog();
      cmd_csvFileOpen_Click(f.screen);
      EXPECT_EQ(f.headless.messages.Log(), std::vector<ShownBox>{test_support::BoxOf(MsgLinearizerFileNotFound)}) << name;
      EXPECT_EQ(f.GridPoints(static_cast<int>(kOldTable.size())), kOldTable) << name;
    }
  }
}

TEST(TableFileImportTest, RowsBeyondTheTableAreReportedOnce) {
  const struct {
    ScreenId screen;
    int rows;
  } screens[] = {{S::QyConfig, 16},      {S::UnivConfig, 100},    {S::QyConfig_V3, 16},     {S::g2QyConfig, 100},
                 {S::g2UnivConfig, 100}, {S::g2QyConfig_V2, 100}, {S::g2QyConfig_V3, 100}, {S::g2QyConfig_V4, 16},
                 {S::g2QyConfig_V5, 100}, {S::g8QyConfig, 101}};
  std::vector<std::string> lines;
  for (int k = 1; k <= 120; ++k) lines.push_back(std::to_string(k) + ".00," + std::to_string(k) + ".00");
  for (const auto& s : screens) {
    SCOPED_TRACE(IdentityOf(s.screen).name);
    ImportFixture f(s.screen);
    f.Import(Lines(lines));
    const std::string last = std::to_string(s.rows) + (s.screen == S::g8QyConfig ? ".000" : ".00");
    EXPECT_EQ(f.GridPoints(s.rows).back(), (Point{last, last}));
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{Beyond(s.rows, s.rows + 1)}));
  }
}

// The file the user saves on a screen reads back on it as the same table.
TEST(TableFileImportTest, ASavedFileReadsBackTheSameOnItsScreen) {
  const Points table = {{"-15.00", "0.00"}, {"12.50", "20.00"}, {"50.00", "40.00"}, {"115.00", "100.00"}};
  const Points percent = {{"0%", "0%"}, {"12.5%", "20%"}, {"100%", "100%"}};
  for (ScreenId id : kExportingScreens) {
    // The screen that refills its grid from the value image shows numbers only.
    const std::vector<Points> tables =
        id == S::g2QyConfig ? std::vector<Points>{table} : std::vector<Points>{table, percent};
    for (const Points& shown : tables) {
      // The grid as a READ OUT fills it: on the micro screen with the device's three decimals.
      const Points points = ShownOn(id, shown);
      SCOPED_TRACE(std::string(IdentityOf(id).name) + " " + points[0].x);
      ImportFixture f(id);
      ResetLinearizerGrid(f.screen);
      f.SetPoints(points);
      if (HasSizeBox(id)) f.size().SetText(std::to_string(points.size()));
      const std::string bytes = f.Export();
      f.SetPoints(kOldTable);
      f.headless.files.Choose(f.Path("out.csv"));
      f.headless.messages.ClearLog();
      cmd_csvFileOpen_Click(f.screen);
      Points expected = points;
      expected.resize(kOldTable.size() + 1);
      EXPECT_EQ(f.GridPoints(static_cast<int>(expected.size())), expected);
      EXPECT_TRUE(f.headless.messages.Log().empty());
      if (HasSizeBox(id)) {
        EXPECT_EQ(f.size().Text(), std::to_string(points.size()));
      }
      EXPECT_EQ(f.Export(), bytes);
    }
  }
}

// An editor left open on a cell before an import (or any new table) is closed by it, so that a
// later click offers no stale value for the imported cell.
TEST(TableFileImportTest, AnImportClosesAnOpenCellEditor) {
  for (ScreenId id : kImportingScreens) {
    SCOPED_TRACE(IdentityOf(id).name);
    ImportFixture f(id);
    f.grid().SetRow(2);
    f.grid().SetCol(1);
    LnrFlexGrid_Click(f.screen);
    f.Import(Lines(kThreeLines));
    f.grid().SetRow(3);
    f.grid().SetCol(2);
    LnrFlexGrid_Click(f.screen);
    EXPECT_TRUE(f.headless.messages.Log().empty()) << "no question about the cell opened before";
    EXPECT_EQ(f.grid().TextMatrix(2, 1), ShownOn(id, kThree)[1].x);
  }
}

// A CHECK that passes is what lets WRITE IN send: a "%" file goes out as its numbers, a file of
// semicolon pairs does not pass.
TEST(TableFileImportTest, WriteInSendsTheImportedNumbers) {
  FamilyFixture f(S::g2QyConfig_V4);
  ConfigScreen& screen = f.Show();
  f.headless.messages.AcceptOkBoxes(true);
  WriteFileBytes((f.folder / "in.csv").string(), "\xEF\xBB\xBF" + Lines({"0%,0%", "50%,40%", "100%,100%"}));
  f.headless.files.Choose((f.folder / "in.csv").string());
  cmd_csvFileOpen_Click(screen);

  EXPECT_TRUE(WriteInLinearizerTable(screen));

  const std::vector<std::string> sent = {"0", "0", "50", "40", "100", "100"};
  Transcript expected = {"G01", "I01", "D1"};
  for (int n = 1; n <= 32; ++n) {
    const std::string value = n <= static_cast<int>(sent.size()) ? sent[n - 1] : "0";
    expected.insert(expected.end(), {"G01", "I" + std::to_string(59 + n), "D" + value});
  }
  expected.insert(expected.end(), {"G01", "I01", "D0"});
  EXPECT_EQ(f.device.Transcript(), expected);
}

// The universal compact screen with a 50-point table: a 3-point file without a size line leaves
// the size empty, and WRITE IN asks for it instead of sending 50 points.
TEST(TableFileImportTest, AFileWithoutASizeLineSendsNoOldSize) {
  test_support::TableTabFixture f(S::g2UnivConfig);
  SelectLinearizerTableTab(f.screen);
  f.SetLinearization(true);
  Grid& grid = f.grid("LnrFlexGrid");
  for (int row = 1; row <= 50; ++row) {
    grid.SetTextMatrix(row, 1, std::to_string(2 * row - 2));
    grid.SetTextMatrix(row, 2, std::to_string(2 * row - 2));
  }
  f.box("txtSize").SetText("50");
  WriteFileBytes((f.folder / "in.csv").string(), Lines(kThreeLines));
  f.headless.files.Choose((f.folder / "in.csv").string());
  cmd_csvFileOpen_Click(f.screen);
  EXPECT_EQ(f.box("txtSize").Text(), "");
  f.device.ClearTranscript();
  f.headless.messages.ClearLog();

  cmdWriteInTable_Click(f.screen);

  for (const std::string& command : f.device.Transcript()) EXPECT_FALSE(command.starts_with("DX")) << command;
  EXPECT_EQ(f.headless.messages.Log(),
            (std::vector<ShownBox>{{"空白の項目があります。値を入力して下さい。", 48, "ﾃｰﾌﾞﾙﾁｪｯｸ"}}));
}

// The universal compact screen sends as many points as its size line names: a file whose size line
// names another number of points is refused, so that the grid never shows a point WRITE IN leaves
// out, nor a size whose points the file lacks.
TEST(TableFileImportTest, TheUniversalCompactScreenRefusesASizeLineThatIsNotItsPointCount) {
  const std::vector<std::string> five = {"0,0", "25,20", "50,40", "75,70", "100,100"};
  for (const char* size : {"Size,3", "Size,6"}) {
    SCOPED_TRACE(size);
    ImportFixture f(S::g2UnivConfig);
    f.Import(Lines({size}) + Lines(five));
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{Unreadable(1)}));
    EXPECT_EQ(f.GridPoints(6), (Points{kOldTable[0], kOldTable[1], kOldTable[2], kOldTable[3], kOldTable[4], {}}));
    EXPECT_EQ(f.size().Text(), "5");
  }
  ImportFixture f(S::g2UnivConfig);
  f.Import(Lines({"Size,5"}) + Lines(five));
  EXPECT_TRUE(f.headless.messages.Log().empty());
  EXPECT_EQ(f.GridPoints(5).back(), (Point{"100", "100"}));
  EXPECT_EQ(f.size().Text(), "5");
}

// The user thermocouple and RTD tables take one value per line, in UTF-8 or CP932; a line holding a
// second value is refused with the table left as it was.
TEST(TableFileImportTest, SensorTablesTakeOneValuePerLine) {
  for (ScreenId id : {S::g2UnivConfig, S::g8QyConfig}) {
    SCOPED_TRACE(IdentityOf(id).name);
    ImportFixture f(id);
    LayoutTcGrid(f.screen, true);
    Grid& tc = f.screen.Get<Grid>("TCFlexGrid");
    f.Import("\xEF\xBB\xBF" + Lines({"Base,-50", "Step,1", "Size,3", "0.100", "0.200,", "0.300"}, "\n"));
    EXPECT_EQ(f.screen.Get<TextBox>("txtBase").Text(), "-50");
    EXPECT_EQ(tc.TextMatrix(1, 1), "0.100");
    EXPECT_EQ(tc.TextMatrix(2, 1), "0.200");
    EXPECT_EQ(tc.TextMatrix(3, 1), "0.300");
    EXPECT_TRUE(f.headless.messages.Log().empty());

    f.Import(Lines({"Base,-50", "Step,1", "Size,2", "0.5", "0.1,0.2"}));
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{Unreadable(5, "ﾃｰﾌﾞﾙﾁｪｯｸ")}));
    EXPECT_EQ(tc.TextMatrix(1, 1), "0.100");

    // A sheet's title row above the key lines is named as the line it is.
    f.Import(Utf8ToCp932(Lines({"ユーザー熱電対,", "Base,-50", "Step,1", "Size,2", "0.5", "0.6"})));
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{Unreadable(1, "ﾃｰﾌﾞﾙﾁｪｯｸ")}));
    EXPECT_EQ(tc.TextMatrix(1, 1), "0.100");

    // Values past the table's last point are left out, and the user is told under the same title.
    const int points = UserTablePoints(f.screen);
    std::vector<std::string> long_file = {"Base,-50", "Step,1"};
    for (int k = 0; k <= points; ++k) long_file.push_back("0.5");
    f.Import(Lines(long_file));
    EXPECT_EQ(f.headless.messages.Log(), (std::vector<ShownBox>{Beyond(points, points + 3, "ﾃｰﾌﾞﾙﾁｪｯｸ")}));
  }
}

}  // namespace table_file_import_test
}  // namespace virdal
