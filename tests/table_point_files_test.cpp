/*
 * Exercises saving and reading table points as comma-separated files, end to end through the click
 * handlers of the configuration screens. A TableFiles object holds a screen with a scratch folder:
 * Import writes in.csv there and Export gives back the bytes of out.csv. Both tell the scripted
 * file dialog its answer before they call the handler, because the handler takes its path from the
 * dialog. The tests then compare file bytes, grid cells, the value image and the logged message
 * boxes. Points stay text throughout, so a change in decimals counts as a difference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "linearizer/linearizer_reset.h"
#include "platform/message_box.h"
#include "support/family_fixture.h"
#include "support/scratch_folder.h"
#include "table_files/csv_export.h"
#include "table_files/csv_import.h"
#include "tables/user_table_grid.h"

namespace virdal {
namespace table_point_files_test {

using test_support::FamilyFixture;
using test_support::FileBytes;
using test_support::WriteFileBytes;

// Lines ended by CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  // The last line gets its ending too, so a result can be joined to further lines with a plain +.
  // An empty list gives an empty string, not a blank line.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The caller supplies the line ending as part of the line. Zero times gives an empty string.
std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int n = 0; n < times; ++n) text += line;
  return text;
}

// Must stay above kCountedFile, which is built from it: objects of one source file are initialised
// in the order of their definitions. The points are those of kWorkedPoints, so the two have to
// change together.
const std::string kThreePoints = Lines({"0.00,0.00", "50.00,40.00", "100.00,100.00"});
// The file the counting screen writes for the three points.
const std::string kCountedFile = "Size, 3 \r\n" + kThreePoints;

// Holds the texts of cells and file fields, not numbers. Under the defaulted comparison 50 and
// 50.00 are different points, and the tests on decimals rely on that.
struct Point {
  std::string x;
  std::string y;
  bool operator==(const Point&) const = default;
};

// GoogleTest finds this function through the namespace of Point, so it has to stay beside the
// type. Without it a failed comparison would print the raw bytes of the object.
void PrintTo(const Point& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

// A screen with its table point files in a scratch folder.
struct TableFiles : FamilyFixture {
  ConfigScreen& screen;

  // The base class is constructed before the member, so Show() runs on a finished FamilyFixture.
  // Two screens also get their linearizer grid reset here; on the others the tests start from the
  // grid as Show() leaves it.
  explicit TableFiles(ScreenId id) : FamilyFixture(id), screen(Show()) {
    headless.messages.AcceptOkBoxes(true);
    if (id == ScreenId::g8QyConfig || id == ScreenId::g2UnivConfig) ResetLinearizerGrid(screen);
  }

  Grid& grid() { return screen.Get<Grid>("LnrFlexGrid"); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  std::string Text(const char* name) { return screen.Get<TextBox>(name).Text(); }
  std::vector<ShownBox> Boxes() { return headless.messages.Log(); }

  // Row 0 holds the headers, so points[0] goes to row 1. Rows past the end of the list keep their
  // contents, and the size box is not touched: a test that needs a size sets txtSize itself.
  void SetPoints(const std::vector<Point>& points) {
    for (int row = 1; row <= static_cast<int>(points.size()); ++row) {
      grid().SetTextMatrix(row, 1, points[row - 1].x);
      grid().SetTextMatrix(row, 2, points[row - 1].y);
    }
  }
  // Reads rows 1 to the given number, empty ones included. Asking for one row more than there are
  // points shows that the table ends where it should.
  std::vector<Point> Points(int rows) {
    std::vector<Point> points;
    for (int row = 1; row <= rows; ++row) points.push_back({grid().TextMatrix(row, 1), grid().TextMatrix(row, 2)});
    return points;
  }
  // The value-image items of point k in the table layout (groups 02 and 03).
  Point ImagePoint(int k) {
    // A group holds 100 items, which is 50 points with X on the even and Y on the odd item. Point
    // 17 gives n = 32, so group 2, items 32 and 33; point 51 gives n = 100, so group 3, items 0
    // and 1.
    const int n = 2 * (k - 1);
    return {screen.Image.Value(2 + n / 100, n % 100), screen.Image.Value(2 + (n + 1) / 100, (n + 1) % 100)};
  }

  void Import(const std::string& bytes) {
    WriteFileBytes(Path("in.csv"), bytes);
    // The answer has to be in place before the click, since the handler asks for the path while it
    // runs.
    headless.files.Choose(Path("in.csv"));
    cmd_csvFileOpen_Click(screen);
  }
  // The result is read from the disk after the handler returns, so after a failed save it shows
  // what the old file still holds. The writer can be replaced to make the save fail part-way.
  std::string Export(const ChunkWriter& write = WriteAllBytes) {
    headless.files.Choose(Path("out.csv"));
    cmd_csvFileSave_Click(screen, write);
    return FileBytes(Path("out.csv"));
  }
};

const std::vector<Point> kWorkedPoints = {{"0.00", "0.00"}, {"50.00", "40.00"}, {"100.00", "100.00"}};

// The box expected when an import is refused. Lines are counted from 1, so a fault in the first
// line of the file gives 1.
ShownBox UnreadableLine(int line) {
  return {"ﾌｧｲﾙの" + std::to_string(line) + "行目を読み込めません。ﾃｰﾌﾞﾙは変更されていません。",
          MsgStyle::kExclamation, "ﾘﾆｱﾗｲｻﾞ"};
}

TEST(TablePointFilesTest, EachExportingScreenWritesItsLayout) {
  struct Case {
    ScreenId screen;
    std::string file;
  };
  // Three layouts are padded with comma rows up to the table's length: 3 points and 13, 97 or 98
  // such rows make 16, 100 and 101. The other three end after the last point. The two size
  // headings differ in their blanks, which the byte comparison notices.
  const Case cases[] = {
      {ScreenId::g2QyConfig, kThreePoints},
      {ScreenId::QyConfig_V3, kThreePoints},
      {ScreenId::g2QyConfig_V2, kCountedFile},
      {ScreenId::g2QyConfig_V4, kThreePoints + Repeat(",\r\n", 13)},
      {ScreenId::g2QyConfig_V5, kThreePoints + Repeat(",\r\n", 97)},
      {ScreenId::g8QyConfig, "Size,3\r\n" + kThreePoints + Repeat(",\r\n", 98)},
  };
  for (const Case& c : cases) {
    TableFiles f(c.screen);
    f.SetPoints(kWorkedPoints);
    // Find gives a null pointer on a screen without a size box, so the size is filled in just
    // where there is one.
    if (auto* size = f.screen.Find<TextBox>("txtSize")) size->SetText("3");
    // Cleared after the setup, so that the check below tells what the export alone does to the
    // flag.
    f.screen.DataModified = false;
    EXPECT_EQ(f.Export(), c.file) << IdentityOf(c.screen).name;
    EXPECT_FALSE(f.screen.DataModified) << IdentityOf(c.screen).name;
    EXPECT_TRUE(f.Boxes().empty()) << IdentityOf(c.screen).name;
  }
  // Pins the heading byte by byte: a blank on each side of the 3, then CR LF, ten bytes in all.
  EXPECT_EQ(kCountedFile.substr(0, 10), std::string("\x53\x69\x7A\x65\x2C\x20\x33\x20\x0D\x0A"));
}

TEST(TablePointFilesTest, EmptyAndHalfFilledRowsOnExport) {
  struct Case {
    ScreenId screen;
    std::vector<Point> points;
    std::string file;
  };
  const std::vector<Point> x_without_y = {{"1", ""}};
  const std::vector<Point> y_without_x = {{"", "2"}};
  // In the layouts without padding, a row that has a Y but no X is neither written nor counted,
  // while an X without Y is both. The padded layouts write each row as it stands, so the lone Y
  // comes out as ",2". The size box is not filled in here, yet the heading says 1 for the one row
  // with an X.
  const Case cases[] = {
      {ScreenId::g2QyConfig, {}, ""},
      {ScreenId::QyConfig_V3, {}, ""},
      {ScreenId::g2QyConfig_V2, {}, "Size, 0 \r\n"},
      {ScreenId::g2QyConfig_V4, {}, Repeat(",\r\n", 16)},
      {ScreenId::g2QyConfig, x_without_y, "1,\r\n"},
      {ScreenId::g2QyConfig_V2, x_without_y, "Size, 1 \r\n1,\r\n"},
      {ScreenId::g2QyConfig_V5, x_without_y, "1,\r\n" + Repeat(",\r\n", 99)},
      {ScreenId::QyConfig_V3, y_without_x, ""},
      {ScreenId::g2QyConfig_V2, y_without_x, "Size, 0 \r\n"},
      {ScreenId::g2QyConfig_V4, y_without_x, ",2\r\n" + Repeat(",\r\n", 15)},
  };
  for (const Case& c : cases) {
    TableFiles f(c.screen);
    f.SetPoints(c.points);
    EXPECT_EQ(f.Export(), c.file) << IdentityOf(c.screen).name;
  }
}

TEST(TablePointFilesTest, TheMicroScreenWritesItsSensorTableAndReadsItBack) {
  TableFiles f(ScreenId::g8QyConfig);
  // The sensor grid is laid out before any cell is set, as the test goes on to use rows up to 300.
  LayoutTcGrid(f.screen, true);
  f.screen.Get<TextBox>("txtBase").SetText("-50");
  f.screen.Get<TextBox>("txtStep").SetText("1");
  f.screen.Get<TextBox>("txtSize").SetText("3");
  Grid& tc = f.screen.Get<Grid>("TCFlexGrid");
  tc.SetTextMatrix(1, 1, "0.100");
  tc.SetTextMatrix(2, 1, "0.200");
  tc.SetTextMatrix(3, 1, "0.300");
  // A value in row 300 forces the gap to be written: rows 4 to 299 become 296 blank lines, and 3 +
  // 296 + 1 makes the 300 value lines expected below.
  tc.SetTextMatrix(300, 1, "9.999");

  const std::string file = f.Export();
  EXPECT_EQ(file, Lines({"Base,-50", "Step,1", "Size,3", "0.100", "0.200", "0.300"}) + Repeat("\r\n", 296) +
                      "9.999\r\n");

  // The boxes are emptied so that the texts checked afterwards must come from the file.
  for (const char* name : {"txtBase", "txtStep", "txtSize"}) f.screen.Get<TextBox>(name).SetText("");
  // Import would write a file of its own, so the handler is called directly on the file just
  // exported.
  f.headless.files.Choose(f.Path("out.csv"));
  cmd_csvFileOpen_Click(f.screen);
  EXPECT_EQ(f.Text("txtBase"), "-50");
  EXPECT_EQ(f.Text("txtStep"), "1");
  EXPECT_EQ(f.Text("txtSize"), "3");
  EXPECT_EQ(tc.TextMatrix(1, 1), "0.100");
  EXPECT_EQ(tc.TextMatrix(2, 1), "0.200");
  EXPECT_EQ(tc.TextMatrix(3, 1), "0.300");
  EXPECT_EQ(tc.TextMatrix(4, 1), "");
  // Blank lines count as rows when read. If they were skipped, this value would land in row 4.
  EXPECT_EQ(tc.TextMatrix(300, 1), "9.999");
}

TEST(TablePointFilesTest, TheUniversalScreenReadsOneSensorValuePerLine) {
  struct Case {
    const char* name;
    std::string values;
    std::vector<std::string> rows;
  };
  // A sensor line carries one value, and a comma after it adds nothing to the cell. The three
  // heading lines fill the text boxes and take up no grid row.
  const Case cases[] = {
      {"values as the micro screen writes them", Lines({"0.100", "0.200", "0.300"}), {"0.100", "0.200", "0.300"}},
      {"values each ended by a comma", Lines({"0.1,", "0.2,", "0.3,"}), {"0.1", "0.2", "0.3"}},
  };
  for (const Case& c : cases) {
    TableFiles f(ScreenId::g2UnivConfig);
    LayoutTcGrid(f.screen, true);
    f.Import(Lines({"Base,-50", "Step,1", "Size,3"}) + c.values);
    Grid& tc = f.screen.Get<Grid>("TCFlexGrid");
    EXPECT_EQ(f.Text("txtBase"), "-50") << c.name;
    EXPECT_EQ(f.Text("txtStep"), "1") << c.name;
    EXPECT_EQ(f.Text("txtSize"), "3") << c.name;
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(tc.TextMatrix(row, 1), c.rows[row - 1]) << c.name << " row " << row;
  }
}

TEST(TablePointFilesTest, TheLineReaderTakesTwoTrimmedFieldsOfALine) {
  struct Case {
    const char* name;
    std::string line;
    Point point;
  };
  const Case cases[] = {
      {"fields after the second are ignored", "1.5, 2.5,3.5", {"1.5", "2.5"}},
      {"fields in double quotes", "\"1.5\",\"2.5\"", {"1.5", "2.5"}},
      {"blanks around the fields", " 1.5 , 2.5 ", {"1.5", "2.5"}},
  };
  for (const Case& c : cases) {
    TableFiles f(ScreenId::QyConfig);
    // The second line shows that the reader goes on at the next line, whatever it dropped or
    // trimmed from the first.
    f.Import(Lines({c.line, "7,8"}));
    EXPECT_EQ(f.Points(2), (std::vector<Point>{c.point, {"7", "8"}})) << c.name;
    EXPECT_EQ(f.grid().TextMatrix(1, 0), "01") << c.name;
    // On this screen the points lie in group 1 from item 60 on, X before Y, so the first point
    // takes items 60 and 61.
    EXPECT_EQ(f.screen.Image.Value(1, 60), c.point.x) << c.name;
    EXPECT_EQ(f.screen.Image.Value(1, 61), c.point.y) << c.name;
  }
  TableFiles f(ScreenId::QyConfig);
  f.Import(Lines({"1.5", "7,8"}));
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{UnreadableLine(1)})) << "a line without a comma holds no point";
  // The good second line is not taken over either: one unreadable line refuses the whole file.
  EXPECT_EQ(f.Points(1), (std::vector<Point>{{"", ""}}));
}

TEST(TablePointFilesTest, TheLineReaderStopsAtTheTablesLastRow) {
  std::string lines;
  // With 101 lines the file is one point longer than the larger of the two tables tried here.
  for (int k = 1; k <= 101; ++k) lines += std::to_string(k) + "," + std::to_string(k) + "\r\n";
  TableFiles f(ScreenId::QyConfig);
  f.Import(lines);
  // X(k) is item 60 + 2 * (k - 1), so the 16th and last X of the short table is item 90.
  EXPECT_EQ(f.screen.Image.Value(1, 90), "16") << "X(16) is read";
  EXPECT_EQ(f.grid().TextMatrix(16, 1), "16");
  EXPECT_EQ(f.ImagePoint(17), (Point{"", ""})) << "the 17th line is not read";

  // The definition's name decides the length of the table: with this one the same screen takes 100
  // points and keeps them in groups 2 and 3.
  f.screen.DefFileName = "QHWZ1.def";
  f.Import(lines);
  EXPECT_EQ(f.ImagePoint(100), (Point{"100", "100"}));
  // A 101st point would have n = 200 in the scheme of ImagePoint, which is group 4, item 0.
  EXPECT_EQ(f.screen.Image.Value(4, 0), "") << "no 101st point";
}

TEST(TablePointFilesTest, AnEmptyFileLeavesTheEmptiedGridWithItsHeaders) {
  TableFiles f(ScreenId::QyConfig);
  f.SetPoints(kWorkedPoints);
  // The header is blanked first, so finding it again shows that the import writes the headers anew
  // even when there are no points.
  f.grid().SetTextMatrix(0, 1, "");
  f.Import("");
  EXPECT_EQ(f.Points(1), (std::vector<Point>{{"", ""}}));
  EXPECT_EQ(f.grid().TextMatrix(0, 1), "X(k)");
}

TEST(TablePointFilesTest, TheRecordReaderTakesTheFieldsOfEachLine) {
  struct Case {
    const char* name;
    ScreenId screen;
    std::string file;
    std::vector<Point> points;
    // Left empty, it means that the case makes no claim about the size box.
    std::string size = "";
  };
  // The size line is treated differently by screen. The second-generation V2 screen replaces it by
  // the number of points read, so 9 becomes 2, while the universal screen keeps the 3 from the
  // file. The universal screen also goes on past a row without X.
  const Case cases[] = {
      {"quoted fields", ScreenId::g2QyConfig_V4, Lines({"\"1.5\", \"2\"", "3,4"}), {{"1.5", "2"}, {"3", "4"}}},
      {"any word beginning with Siz is a size key", ScreenId::g2QyConfig_V2, Lines({"Sizzle,9", "50,1", "50,2"}),
       {{"50", "1"}, {"50.00", "2.00"}}, "2"},
      {"a heading and a size line are skipped", ScreenId::g2QyConfig_V5, Lines({"X,Y", "Size, 2 ", "1,2", "3,4"}),
       {{"1", "2"}, {"3", "4"}, {"", ""}}},
      {"lines holding only a comma end the table", ScreenId::g2QyConfig_V5, Lines({"1,2", ",", ","}),
       {{"1", "2"}, {"", ""}}},
      {"the universal screen keeps the size line's value and takes an empty X", ScreenId::g2UnivConfig,
       Lines({"Size,3", "1,2", ",4", "5,6"}), {{"1", "2"}, {"", "4"}, {"5", "6"}}, "3"},
  };
  for (const Case& c : cases) {
    TableFiles f(c.screen);
    f.Import(c.file);
    // The expected list sets how many rows are read, so a trailing empty point in it checks that
    // nothing follows.
    EXPECT_EQ(f.Points(static_cast<int>(c.points.size())), c.points) << c.name;
    if (!c.size.empty()) {
      EXPECT_EQ(f.Text("txtSize"), c.size) << c.name;
    }
  }
}

// A key the screen does not know is no point: the file is refused at that line.
TEST(TablePointFilesTest, AKeyTheScreenDoesNotKnowIsRefused) {
  // The key is case-sensitive: "Size" is known to the V2 screen, "size" is not. The single box in
  // the log shows that reading stops at the first bad line and does not report the later ones.
  const struct {
    const char* name;
    ScreenId screen;
    std::string file;
  } cases[] = {
      {"a size line where the screen has no size key", ScreenId::g2QyConfig_V4, kCountedFile},
      {"a lower-case size key", ScreenId::g2QyConfig_V2, Lines({"size,3", "1,2"})},
  };
  for (const auto& c : cases) {
    TableFiles f(c.screen);
    f.Import(c.file);
    EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{UnreadableLine(1)})) << c.name;
    EXPECT_EQ(f.Points(1), (std::vector<Point>{{"", ""}})) << c.name;
  }
}

TEST(TablePointFilesTest, TheFifthGenerationStopsAtAHundredPoints) {
  std::string lines;
  // The file runs 20 lines past the table's 100 rows, so reading has to stop at the limit and not
  // at the end of the file.
  for (int k = 1; k <= 120; ++k) lines += std::to_string(k) + "," + std::to_string(k) + "\r\n";
  TableFiles f(ScreenId::g2QyConfig_V5);
  f.Import(lines);
  EXPECT_EQ(f.Points(100).back(), (Point{"100", "100"}));
  EXPECT_EQ(f.ImagePoint(100), (Point{"100", "100"}));
  EXPECT_EQ(f.ImagePoint(51), (Point{"51", "51"})) << "points from 51 on are in group 03";
}

TEST(TablePointFilesTest, TheCountedFileReadsBackToTheSamePoints) {
  struct Case {
    ScreenId screen;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {ScreenId::g2QyConfig, kWorkedPoints},
      {ScreenId::g2QyConfig_V5, kWorkedPoints},
      {ScreenId::g2QyConfig_V2, kWorkedPoints},
  };
  for (const Case& c : cases) {
    TableFiles f(c.screen);
    f.screen.DataModified = false;
    f.Import(kCountedFile);
    // The empty fourth row shows that the size line was not taken for a point, which would have
    // pushed the three points down by one.
    EXPECT_EQ(f.Points(4), (std::vector<Point>{c.points[0], c.points[1], c.points[2], {"", ""}}))
        << IdentityOf(c.screen).name;
    EXPECT_FALSE(f.screen.DataModified) << IdentityOf(c.screen).name;
  }
  TableFiles g2(ScreenId::g2QyConfig);
  g2.Import(kThreePoints);
  EXPECT_EQ(g2.ImagePoint(3), (Point{"100.00", "100.00"})) << "the same points without the size line";
}

// The second generation's device holds hundredths, the micro device thousandths.
TEST(TablePointFilesTest, TheFirstPointStaysAsInTheFileAndLaterOnesGetTheDevicesDecimals) {
  // The device's decimals apply from the second point on. With hundredths 50.125 is rounded to
  // 50.13, with thousandths it stays 50.125, and the first point keeps "50" and "1" on both
  // screens.
  const struct {
    ScreenId screen;
    std::vector<Point> points;
  } cases[] = {
      {ScreenId::g2QyConfig_V2, {{"50", "1"}, {"50.00", "2.00"}, {"50.13", "3.00"}}},
      {ScreenId::g8QyConfig, {{"50", "1"}, {"50.000", "2.000"}, {"50.125", "3.000"}}},
  };
  for (const auto& c : cases) {
    TableFiles f(c.screen);
    // The file claims nine points but holds three. The size box must show the number read.
    f.Import(Lines({"Size,9", "50,1", "50,2", "50.125,3"}));
    EXPECT_EQ(f.Points(3), c.points) << IdentityOf(c.screen).name;
    EXPECT_EQ(f.Text("txtSize"), "3") << IdentityOf(c.screen).name;
  }
}

TEST(TablePointFilesTest, TheMicroScreenReadsItsOwnLinearizerFileBack) {
  // The points have three decimals already, so the formatting done on import leaves their texts
  // equal to what was exported.
  const std::vector<Point> points = {{"0.000", "0.000"}, {"50.125", "40.000"}, {"100.000", "100.000"}};
  TableFiles f(ScreenId::g8QyConfig);
  f.SetPoints(points);
  f.screen.Get<TextBox>("txtSize").SetText("3");
  f.Export();
  // Four rows are overwritten, one more than the file holds, so the empty fourth row below proves
  // that the import clears old points.
  f.SetPoints({{"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}});
  f.headless.files.Choose(f.Path("out.csv"));
  cmd_csvFileOpen_Click(f.screen);
  EXPECT_EQ(f.Points(4), (std::vector<Point>{points[0], points[1], points[2], {"", ""}}));
  EXPECT_EQ(f.Text("txtSize"), "3");
}

TEST(TablePointFilesTest, AShortImportEmptiesTheOldPointsInTheImage) {
  for (ScreenId screen : {ScreenId::g2QyConfig_V4, ScreenId::g2QyConfig_V5, ScreenId::g2QyConfig_V3}) {
    TableFiles f(screen);
    std::vector<Point> full(16, Point{"9", "9"});
    f.SetPoints(full);
    for (int k = 1; k <= 16; ++k) {
      // The image is filled here too, so that its leftover values can be checked apart from the
      // grid's. Sixteen points take items 0 to 31 of group 2.
      f.screen.Image.SetValue(2, 2 * (k - 1), "9");
      f.screen.Image.SetValue(2, 2 * (k - 1) + 1, "9");
    }
    f.Import(kThreePoints);
    EXPECT_EQ(f.ImagePoint(3), (Point{"100.00", "100.00"})) << IdentityOf(screen).name;
    for (int k = 4; k <= 16; ++k) {
      EXPECT_EQ(f.ImagePoint(k), (Point{"", ""})) << IdentityOf(screen).name << " point " << k;
      EXPECT_EQ(f.Points(k).back(), (Point{"", ""})) << IdentityOf(screen).name << " row " << k;
    }
  }
}

TEST(TablePointFilesTest, AMissingFileOrACancelledDialogLeavesTheTable) {
  TableFiles f(ScreenId::g2QyConfig_V5);
  f.SetPoints(kWorkedPoints);
  f.headless.files.Choose(f.Path("missing.csv"));
  cmd_csvFileOpen_Click(f.screen);
  EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{{"ﾌｧｲﾙが見つかりません", MsgStyle::kExclamation, "ﾘﾆｱﾗｲｻﾞ"}}));
  f.headless.files.Cancel();
  cmd_csvFileOpen_Click(f.screen);
  // A failing save dialog is treated like a cancelled one: no box is added to the one already
  // logged and no file is written.
  f.headless.files.Fail();
  cmd_csvFileSave_Click(f.screen);
  EXPECT_EQ(f.Points(3), kWorkedPoints);
  EXPECT_EQ(f.Boxes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(f.Path("out.csv")));
}

TEST(TablePointFilesTest, ACancelledDialogStillAbandonsThePendingEdit) {
  TableFiles f(ScreenId::g2QyConfig_V5);
  f.SetPoints(kWorkedPoints);
  TextBox& box = f.screen.Get<TextBox>("txtLnrNewValue");
  // Sets up an edit in progress: the entry box is visible over the table and holds a changed text
  // not yet taken over.
  box.SetVisible(true);
  box.SetText("77");
  box.SetDataChanged(true);
  f.headless.files.Cancel();
  cmd_csvFileOpen_Click(f.screen);
  // The edit is dropped although no file was chosen, so the handler does this whatever the dialog
  // answers. The 77 must not reach the table.
  EXPECT_FALSE(box.Visible());
  EXPECT_FALSE(box.DataChanged());
  EXPECT_EQ(f.Points(3), kWorkedPoints);
}

// Writes the first half of the bytes, then fails as a full disk does.
std::error_code FailHalfway(int fd, std::string_view bytes) {
  // Real bytes have to reach the disk before the error, or the test could not show that a
  // half-written file never replaces the old one.
  WriteAllBytes(fd, bytes.substr(0, bytes.size() / 2));
  return std::make_error_code(std::errc::no_space_on_device);
}

std::ptrdiff_t EntryCount(const std::filesystem::path& folder) {
  // A default-constructed iterator marks the end of the listing. Subfolders count as one entry
  // each and are not entered.
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(TablePointFilesTest, AFailedExportKeepsTheOldFileAndNamesTheFileAndTheReason) {
  const struct {
    const char* name;
    ChunkWriter write;
    std::filesystem::perms old_file_mode;
    std::string reason;
  } cases[] = {
      {"the disk fills up part-way", FailHalfway, std::filesystem::perms(0644), "ディスクの空き容量が足りません。"},
      {"a read-only file", WriteAllBytes, std::filesystem::perms(0444), "書き込みが許可されていません。"},
  };
  for (const auto& c : cases) {
    TableFiles f(ScreenId::g2QyConfig_V5);
    f.SetPoints(kWorkedPoints);
    WriteFileBytes(f.Path("out.csv"), "old");
    // The mode is set after the old contents are written, since 0444 would forbid that write.
    std::filesystem::permissions(f.Path("out.csv"), c.old_file_mode);
    // Counted with the old file in place, so a temporary file left behind by the export would
    // raise the number.
    const auto entries_before = EntryCount(f.folder.path());
    EXPECT_EQ(f.Export(c.write), "old") << c.name;
    // The line break in the message is LF followed by CR, and the comparison is exact.
    const std::string message = "ファイル " + f.Path("out.csv") + " に書き込めませんでした。\n\r" + c.reason;
    EXPECT_EQ(f.Boxes(), (std::vector<ShownBox>{{message, MsgStyle::kOk, "csvファイル保存"}})) << c.name;
    EXPECT_EQ(EntryCount(f.folder.path()), entries_before) << c.name << ": no temporary file is left";
  }
}

TEST(TablePointFilesTest, TheDialogsSetTheirPropertiesAndTheSaveDialogProposesNoName) {
  TableFiles f(ScreenId::g2QyConfig_V2);
  f.screen.Get<TextBox>("txtDirName").SetText(f.Path("data"));
  // Leaves traces of an earlier use in the shared dialog. The save dialog must drop the file name
  // and keep the filter index, the title must survive, and the open dialog must set its own filter
  // index of 0.
  f.app.shared_dialog().FileName = f.Path("opened.cfg");
  f.app.shared_dialog().DialogTitle = "kept";
  f.app.shared_dialog().FilterIndex = 2;
  f.Export();
  f.Import(kThreePoints);
  const std::vector<ShownFileDialog>& log = f.headless.files.Log();
  // The entries are indexed below, so the test stops here if one of the dialogs was not shown.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, FileDialogHost::Kind::Save);
  EXPECT_EQ(log[0].file_name, "");
  EXPECT_EQ(log[0].init_dir, f.Path("data"));
  EXPECT_EQ(log[0].flags, CommonDialog::kOverwritePrompt);
  EXPECT_EQ(log[0].filter_index, 2);
  EXPECT_EQ(log[0].filter, "カンマ区切りのファイル (*.csv)|*.csv|");
  EXPECT_EQ(f.app.shared_dialog().DialogTitle, "kept");
  EXPECT_EQ(f.screen.CsvSavePath, f.Path("out.csv"));
  EXPECT_EQ(log[1].kind, FileDialogHost::Kind::Open);
  EXPECT_EQ(log[1].flags, CommonDialog::kHideReadOnly);
  EXPECT_EQ(log[1].filter_index, 0);
  EXPECT_EQ(log[1].init_dir, f.Path("data"));
  EXPECT_TRUE(log[1].cancel_error);
}

TEST(TablePointFilesTest, TheButtonsCarryAFileFromOneScreenToAnother) {
  TableFiles v2(ScreenId::g2QyConfig_V2);
  v2.SetPoints(kWorkedPoints);
  v2.headless.files.Choose(v2.Path("carried.csv"));
  // Goes through the button and not the handler, so the connection between the two is tested as
  // well.
  v2.screen.Get<CommandButton>("cmd_csvFileSave").OnClick(Cause::User);
  ASSERT_EQ(FileBytes(v2.Path("carried.csv")), kCountedFile);

  TableFiles v5(ScreenId::g2QyConfig_V5);
  // Each fixture has its own scratch folder, so the file is copied into the second one before that
  // screen can open it.
  WriteFileBytes(v5.Path("carried.csv"), FileBytes(v2.Path("carried.csv")));
  v5.headless.files.Choose(v5.Path("carried.csv"));
  v5.screen.Get<CommandButton>("cmd_csvFileOpen").OnClick(Cause::User);
  EXPECT_EQ(v5.Points(3), kWorkedPoints);
}

}  // namespace table_point_files_test
}  // namespace virdal
