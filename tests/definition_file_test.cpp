/*
 * Checks how the definition file of a model is read into the tables of DefinitionData, and which
 * input stops the reading. The table-driven test sends lines through ExpectRead, which writes them
 * to a temporary program folder, reads them back through ReadDefinitionFile and compares the
 * message box, NotRead and chosen cells. The other tests read several files into one
 * DefinitionData to see what is cleared and what stays, and try names that are missing or lead out
 * of the screen's folder. What counts as valid depends on the screen: its DefinitionProfile
 * decides the sections, the row counts and the folder.
 */
#include "files/definition_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "files/screen_file_state.h"
#include "support/files_fixture.h"

namespace virdal {
namespace definition_file_test {

using test_support::Concat;
using test_support::DamagedFileBox;
using test_support::DefFormatErrorBox;
using test_support::FilesFixture;
using test_support::NumberedLines;
using test_support::UnreadableFileBox;

// A table of the definition data by the key of its section.
const TextTable& TableNamed(const DefinitionData& data, const std::string& key) {
  // These four keys have members of their own; any other key is looked up among the option
  // sections. The result refers into data, so data has to outlive it.
  if (key == "$Data") return data.Data;
  if (key == "$SSTab") return data.TabFlags;
  if (key == "$I11Title") return data.I11Title;
  if (key == "$I11Body") return data.I11Body;
  return data.Option(key);
}

// The text expected in one field. Row and field count from 0, so {"$Data", 2, 1, "12"} means the
// second field of the third data line.
struct Cell {
  std::string table;
  int row;
  int field;
  std::string text;
};

// Each field holds its number, so that every column the program reads as a number holds one.
std::vector<std::string> ThirtyFields() {
  std::string line = "0";
  // The loop adds 1 to 29 to the leading 0, which makes 30 fields, four more than the 26 a table
  // row keeps. The line is returned as a list of one so that Concat can join it to other lines.
  for (int i = 1; i < 30; ++i) line += "," + std::to_string(i);
  return {line};
}

// The one box a reading shows, if any: the format message, or the file is damaged (it has no
// "$Data" section).
enum class Shown { kNothing, kFormatError, kDamaged };

// Reads the lines as the screen's definition file of a fresh program; checks the cells and the box
// shown, which names the file.
void ExpectRead(ScreenId screen, const std::vector<std::string>& lines, Shown shown, const std::vector<Cell>& cells,
                const std::string& name) {
  FilesFixture files;
  // The file a screen opens need not bear the name of the model: UnivConfig reads Univ.def for
  // whatever name it gets. Writing under the mapped name lets the reading of "Model.def" find it
  // on every screen.
  const std::string file = FilesFixture::FileReadFor(screen, "Model.def");
  files.WriteDefinition(screen, file, lines);
  DefinitionData data(DefinitionProfileOf(screen));
  ReadDefinitionFile(files.app, "Model.def", data);
  const std::filesystem::path path = files.folder.path() / DefinitionProfileOf(screen).folder / file;
  // Stays empty for kNothing, so a box that nobody expects fails the comparison just as a missing
  // one does.
  std::vector<ShownBox> expected_boxes;
  if (shown == Shown::kFormatError) expected_boxes.push_back(DefFormatErrorBox(path));
  if (shown == Shown::kDamaged) expected_boxes.push_back(DamagedFileBox(path));
  // NotRead is set for a damaged file as well as for a format error, although the tables may hold
  // cells from either.
  EXPECT_EQ(data.NotRead.has_value(), shown != Shown::kNothing) << name;
  EXPECT_EQ(files.Boxes(), expected_boxes) << name;
  // Checked after a refused reading too: lines read before the stop keep their place in the
  // tables, and sections after it stay empty.
  for (const Cell& cell : cells)
    EXPECT_EQ(TableNamed(data, cell.table).Cell(cell.row, cell.field), cell.text)
        << name << ": " << cell.table << " (" << cell.row << ", " << cell.field << ")";
}

// Each case is read in a fresh program, so an expected empty cell means that this file did not
// fill it. A format error goes before the missing "$Data" section: four lines under $I21 have no
// "$Data" either, yet only the format message is shown.
TEST(DefinitionFileTest, ReadsSectionsAsTheScreenAcceptsThem) {
  const struct {
    const char* name;
    ScreenId screen;
    std::vector<std::string> lines;
    Shown shown;
    // Often includes a cell just past the accepted input. With 33 lines r0 to r32 on a 32-row
    // screen, r31 stands in row 31, r32 is refused, and the $SSTab line after it is never reached.
    std::vector<Cell> cells;
  } kCases[] = {
      {"free lines are skipped; three data rows leave the rest empty",
       ScreenId::QyConfig,
       {"free,1,2", "", "$Data", "01,10,,,Y,Y,1,入力種類", "01,11", "01,12", "$SSTab", "True,False"},
       Shown::kNothing,
       {{"$Data", 0, 1, "10"},
        {"$Data", 0, 7, "入力種類"},
        {"$Data", 2, 1, "12"},
        {"$Data", 3, 0, ""},
        {"$SSTab", 0, 1, "False"}}},
      {"a later $SSTab line overwrites only the fields it has",
       ScreenId::QyConfig,
       {"$SSTab", "True,True,False", "False", "$End"},
       Shown::kDamaged,
       {{"$SSTab", 0, 0, "False"}, {"$SSTab", 0, 1, "True"}, {"$SSTab", 0, 2, "False"}, {"$SSTab", 0, 3, ""}}},
      {"a 33rd data line on a 32-row screen stops the reading",
       ScreenId::QyConfig,
       Concat({{"$Data"}, NumberedLines("r", 33), {"$SSTab", "True"}}),
       Shown::kFormatError,
       {{"$Data", 31, 0, "r31"}, {"$SSTab", 0, 0, ""}}},
      {"a file may end after its last data line",
       ScreenId::QyConfig,
       {"$Data", "01,10"},
       Shown::kNothing,
       {{"$Data", 0, 1, "10"}}},
      {"an unknown key as the file's last line ends it quietly",
       ScreenId::QyConfig,
       {"$Data", "01,10", "$Unknown"},
       Shown::kNothing,
       {{"$Data", 0, 0, "01"}}},
      {"an unknown key with a line after it is a format error",
       ScreenId::QyConfig,
       {"$Data", "01,10", "$Unknown", "x"},
       Shown::kFormatError,
       {{"$Data", 0, 0, "01"}}},
      {"a key in another letter case is refused",
       ScreenId::QyConfig,
       {"$data", "01,10", "$End"},
       Shown::kFormatError,
       {{"$Data", 0, 0, ""}}},
      {"nothing after $End is read",
       ScreenId::QyConfig,
       {"$Data", "01,10", "$End", "$SSTab", "True"},
       Shown::kNothing,
       {{"$SSTab", 0, 0, ""}}},
      {"a 30-field line fills fields 0 to 25",
       ScreenId::QyConfig,
       Concat({{"$Data"}, ThirtyFields()}),
       Shown::kNothing,
       {{"$Data", 0, 0, "0"}, {"$Data", 0, 25, "25"}}},
      {"a repeated key overwrites only the fields its lines have",
       ScreenId::QyConfig,
       {"$Data", "01,10,7,b", "$SSTab", "True", "$Data", "02", "$End"},
       Shown::kNothing,
       {{"$Data", 0, 0, "02"}, {"$Data", 0, 1, "10"}, {"$Data", 0, 3, "b"}}},
      {"$I11 body before title; body lines past five are skipped",
       ScreenId::QyConfig,
       Concat({{"$I11", "$I11Body"},
               NumberedLines("b", 7),
               {"$I11Title", "t0,t1,t2,t3,t4,t5,t6,t7,t8,t9"},
               {"$SSTab", "True", "$End"}}),
       Shown::kDamaged,
       {{"$I11Body", 0, 0, "b0"}, {"$I11Body", 4, 0, "b4"}, {"$I11Title", 0, 9, "t9"}, {"$SSTab", 0, 0, "True"}}},
      {"$I11 title then body; other lines in the container are ignored",
       ScreenId::QyConfig_V3,
       {"$I11", "stray", "$I11Title", "t0,t1", "$I11Body", "b0", "$I10", "1,K"},
       Shown::kDamaged,
       {{"$I11Title", 0, 0, "t0"}, {"$I11Body", 0, 0, "b0"}, {"$I11Body", 1, 0, ""}, {"$I10", 0, 1, "K"}}},
      {"$I11Title outside $I11 is refused",
       ScreenId::QyConfig,
       {"$Data", "01,10", "$I11Title", "t0"},
       Shown::kFormatError,
       {{"$I11Title", 0, 0, ""}}},
      {"$I11 is an option section where it has no title and body",
       ScreenId::g2QyConfig,
       {"$I11", "1,4-20mA,4,20,1,mA,X", "$End"},
       Shown::kDamaged,
       {{"$I11", 0, 6, "X"}}},
      {"a screen without $I11 refuses it",
       ScreenId::QyConfig_V2,
       {"$Data", "01,10", "$I11", "x", "$End"},
       Shown::kFormatError,
       {{"$Data", 0, 1, "10"}}},
      {"the universal screen refuses $SSTab",
       ScreenId::UnivConfig,
       {"$Data", "01,10", "$SSTab", "True", "$End"},
       Shown::kFormatError,
       {{"$Data", 0, 1, "10"}, {"$SSTab", 0, 0, ""}}},
      {"no key line at all", ScreenId::QyConfig, {"just text", "01,10"}, Shown::kDamaged, {{"$Data", 0, 0, ""}}},
      {"an empty file", ScreenId::QyConfig, {}, Shown::kDamaged, {{"$Data", 0, 0, ""}}},
      // Option sections.
      {"a short option section ends at the next key",
       ScreenId::QyConfig,
       {"$I21", "1,C,degC", "2,F,degF", "$I23", "0,OFF", "$End"},
       Shown::kDamaged,
       {{"$I21", 1, 2, "degF"}, {"$I21", 2, 0, ""}, {"$I23", 0, 1, "OFF"}}},
      {"a fourth line in a 3-row section stops the reading",
       ScreenId::QyConfig,
       {"$I21", "a", "b", "c", "d", "$I23", "0,OFF"},
       Shown::kFormatError,
       {{"$I21", 2, 0, "c"}, {"$I23", 0, 0, ""}}},
      {"extra fields are dropped, missing ones stay empty",
       ScreenId::QyConfig,
       {"$I23", "a,b,c,d", "e", "$End"},
       Shown::kDamaged,
       {{"$I23", 0, 1, "b"}, {"$I23", 1, 0, "e"}, {"$I23", 1, 1, ""}}},
      {"an empty line takes a row",
       ScreenId::QyConfig,
       {"$I21", "a", "", "c", "$End"},
       Shown::kDamaged,
       {{"$I21", 1, 0, ""}, {"$I21", 2, 0, "c"}}},
      {"an option section may end the file", ScreenId::QyConfig, {"$I21", "a", "b"}, Shown::kDamaged, {{"$I21", 1, 0, "b"}}},
      {"$I13 of g2QyConfig_V2 is numbered from 1",
       ScreenId::g2QyConfig_V2,
       Concat({{"$I13"}, NumberedLines("c", 8), {"$End"}}),
       Shown::kDamaged,
       {{"$I13", 1, 0, "c0"}, {"$I13", 8, 0, "c7"}, {"$I13", 0, 0, ""}}},
      {"a ninth $I13 line stops the reading",
       ScreenId::g2QyConfig_V2,
       Concat({{"$I13"}, NumberedLines("c", 9), {"$End"}}),
       Shown::kFormatError,
       {{"$I13", 8, 0, "c7"}}},
      {"g2QyConfig_V4 takes two $I24 rows",
       ScreenId::g2QyConfig_V4,
       {"$I24", "a", "b", "c", "$End"},
       Shown::kFormatError,
       {{"$I24", 1, 0, "b"}}},
      {"g2QyConfig_V5 takes three $I24 rows",
       ScreenId::g2QyConfig_V5,
       {"$I24", "a", "b", "c", "$End"},
       Shown::kDamaged,
       {{"$I24", 2, 0, "c"}}},
      {"g8QyConfig takes 34 data rows",
       ScreenId::g8QyConfig,
       Concat({{"$Data"}, NumberedLines("", 34), {"$End"}}),
       Shown::kNothing,
       {{"$Data", 33, 0, "33"}}},
      {"g2QyConfig stops at the 33rd",
       ScreenId::g2QyConfig,
       Concat({{"$Data"}, NumberedLines("r", 34), {"$End"}}),
       Shown::kFormatError,
       {{"$Data", 31, 0, "r31"}}},
  };
  // Row numbering differs by section. Eight $I13 lines on g2QyConfig_V2 fill rows 1 to 8 and leave
  // row 0 empty, so a ninth has no row left; on g8QyConfig 34 data lines fill rows 0 to 33.
  for (const auto& c : kCases) ExpectRead(c.screen, c.lines, c.shown, c.cells, c.name);
}

// A screen choosing two models of its list in turn.
TEST(DefinitionFileTest, TabFlagsStayWhenTheNextModelHasNoneAndOtherTablesAreCleared) {
  // Both definitions are read into the one Definition of the screen, as happens when a user goes
  // from one model to the next.
  FilesFixture files;
  files.WriteLines("system/MdlVEDIFx.jpn", {"$Type", "none", "Model A,A.def,First", "Model B,B.def,First", "$End"});
  // Model A fills every kind of table, so anything left over from it after model B shows up in the
  // cells checked below.
  files.WriteDefinition(ScreenId::QyConfig, "A.def",
                        {"$Data", "01,10", "01,11", "$I21", "1,C", "$I11", "$I11Title", "t0", "$I11Body", "b0",
                         "$SSTab", "True,False,True", "$End"});
  files.WriteDefinition(ScreenId::QyConfig, "B.def", {"$Data", "01,20", "$End"});
  ScreenFileState screen(DefinitionProfileOf(ScreenId::QyConfig));
  LoadModelList(files.app, screen.Models);

  // Row 0 of the list is the "none" entry; rows 1 and 2 are Model A and Model B.
  for (int row : {1, 2}) {
    screen.DefFileName = screen.Models.DefFileName(row);
    ReadDefinitionFile(files.app, screen.DefFileName, screen.Definition);
  }

  const DefinitionData& data = screen.Definition;
  EXPECT_EQ(data.Data.Cell(0, 1), "20");
  // A has two data lines and B only one. The second row has to be empty, so clearing covers the
  // whole table and not just the rows that B overwrites.
  EXPECT_EQ(data.Data.Cell(1, 1), "");
  EXPECT_EQ(data.Option("$I21").Cell(0, 1), "");
  EXPECT_EQ(data.I11Title.Cell(0, 0), "");
  EXPECT_EQ(data.I11Body.Cell(0, 0), "");
  // The flags of A were True,False,True. B has no $SSTab section, so fields 1 and 2 still hold A's
  // values.
  EXPECT_EQ(data.TabFlags.Cell(0, 1), "False");
  EXPECT_EQ(data.TabFlags.Cell(0, 2), "True");
  // Keeping the old tab flags is normal behaviour and not an error, so neither reading shows a
  // box.
  EXPECT_TRUE(files.Boxes().empty());
}

TEST(DefinitionFileTest, AMissingFileLeavesTheTablesClearedAndIsReportedOnce) {
  FilesFixture files;
  files.WriteDefinition(ScreenId::QyConfig, "A.def", {"$Data", "01,10", "$SSTab", "True", "$End"});
  DefinitionData data(DefinitionProfileOf(ScreenId::QyConfig));
  // Fills the tables first. Without this, empty cells after a failed reading would not prove that
  // it cleared anything.
  ReadDefinitionFile(files.app, "A.def", data);

  // The empty name joins to the folder itself, which has to be reported like a missing file and
  // not opened.
  for (const char* name : {"Missing.def", ""}) {
    // Emptied before each name, so the comparison below also shows that one failure gives exactly
    // one box.
    files.headless.messages.ClearLog();
    ReadDefinitionFile(files.app, name, data);
    const std::filesystem::path path = files.folder.path() / "system/Qy_1" / name;
    EXPECT_EQ(files.Boxes(), std::vector<ShownBox>{UnreadableFileBox(path, std::errc::no_such_file_or_directory)})
        << '[' << name << ']';
    // For the empty name this is an optional that holds an empty string, which differs from
    // nullopt. Code that asks whether the reading failed has to test has_value, not whether the
    // text is empty.
    EXPECT_EQ(data.NotRead, std::optional<std::string>(name)) << '[' << name << ']';
    EXPECT_EQ(data.Data.Cell(0, 1), "") << '[' << name << ']';
    // Only the tab flags outlive a failed reading, the same exception as for a model without a
    // $SSTab section.
    EXPECT_EQ(data.TabFlags.Cell(0, 0), "True") << '[' << name << ']';
  }

  // The definition file number is free again.
  ReadDefinitionFile(files.app, "A.def", data);
  EXPECT_EQ(data.Data.Cell(0, 1), "10");
  // A good reading also resets NotRead, so the failure before it does not stick to the data.
  EXPECT_EQ(data.NotRead, std::nullopt);
}

// Puts a readable definition at the places the names lead to. Opening one would put "10" into the
// cell checked, so an empty cell shows that the name was refused and not merely that nothing was
// found.
TEST(DefinitionFileTest, ANameReachingOutsideTheFolderIsNotOpened) {
  FilesFixture files;
  const std::vector<std::string> lines = {"$Data", "01,10", "$End"};
  files.WriteLines("system/Target.def", lines);
  files.WriteLines("Target.def", lines);
  // This file lies below the screen's folder, not outside it, and its name is refused all the
  // same: a name may not contain a folder part.
  files.WriteDefinition(ScreenId::QyConfig, "sub/Target.def", lines);
  files.WriteDefinition(ScreenId::QyConfig, "..\\Target.def", lines);
  // Lies directly in the screen's folder, but two dots in a row are refused wherever they stand in
  // the name.
  files.WriteDefinition(ScreenId::QyConfig, "A..def", lines);
  // Joining an absolute path with the / operator of std::filesystem drops the left side, so the
  // screen's folder would not hold such a name back.
  const std::string absolute = (files.folder / "Target.def").string();
  for (const std::string name :
       {"../Target.def", "../../Target.def", "sub/Target.def", "..\\Target.def", "A..def", absolute.c_str()}) {
    files.headless.messages.ClearLog();
    // New for each name, so the empty cell cannot be the result of clearing after an earlier name
    // had been read.
    DefinitionData data(DefinitionProfileOf(ScreenId::QyConfig));
    ReadDefinitionFile(files.app, name, data);
    EXPECT_EQ(data.Data.Cell(0, 1), "") << name;
    // The box shows the name as it was given, because no path is built for a refused name. For a
    // file that is merely missing it shows the full path.
    EXPECT_EQ(files.Boxes(), std::vector<ShownBox>{UnreadableFileBox(name, std::errc::no_such_file_or_directory)})
        << name;
  }
}

TEST(DefinitionFileTest, BuildDefinitionFilePathJoinsTheScreensFolder) {
  const std::filesystem::path app = "/opt/virdal";
  const struct {
    ScreenId screen;
    const char* name;
    // Holds nullopt where the name is refused, so a caller has to check the result before using it
    // as a path.
    std::optional<std::filesystem::path> path;
  } kCases[] = {
      {ScreenId::QyConfig, "QH.def", app / "system" / "Qy_1" / "QH.def"},
      {ScreenId::g2QyConfig_V3, "K3.def", app / "system" / "g2Qy_3" / "K3.def"},
      {ScreenId::UnivConfig, "QH.def", app / "system" / "Univ" / "Univ.def"},
      {ScreenId::UnivConfig, "../x", app / "system" / "Univ" / "Univ.def"},
      {ScreenId::QyConfig, "../QH.def", std::nullopt},
  };
  // The same kind of name gives different results by screen: "../QH.def" is refused on QyConfig,
  // while UnivConfig turns "../x" into its fixed Univ.def because it does not use the name at all.
  for (const auto& c : kCases)
    EXPECT_EQ(BuildDefinitionFilePath(app, DefinitionProfileOf(c.screen), c.name), c.path) << c.name;
}

}  // namespace definition_file_test
}  // namespace virdal
