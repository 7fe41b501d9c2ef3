/*
 * Checks how the text of a model list becomes a ModelTable and how rows are found in it
 * afterwards. ReadModelList is driven with an explicit path to pin down the format, while
 * LoadModelList goes through the app, takes system/MdlVEDIFx.jpn under the fixture's folder and
 * turns a failure into a message box. The case loops over files make a fresh FilesFixture and
 * ModelTable each time round, so boxes and rows cannot leak between cases. Where old content or a
 * known layout matters, cells are planted through Rows.SetCell before the call.
 */
#include "files/model_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "common/texts/messages.h"
#include "support/files_fixture.h"
#include "support/named_pipe.h"
#include "support/ordinary_user.h"

namespace virdal {
namespace model_list_test {

using test_support::Concat;
using test_support::FilesFixture;

using Row = std::array<std::string, 3>;

// The order here is the column order of the cells: column 0 is read by DisplayName, column 1 holds
// the name that FindModelRowByDef compares, and column 2 is read by FamilyTag.
Row RowOf(const ModelTable& table, int row) {
  return {table.DisplayName(row), table.DefFileName(row), table.FamilyTag(row)};
}

// Rows "M0,D0.def,First" ... and the table they should give.
std::vector<std::string> ModelLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("M" + std::to_string(i) + ",D" + std::to_string(i) + ".def,First");
  return lines;
}
// Has to stay in step with ModelLines: the line "M1,D1.def,First" belongs to the row {"M1",
// "D1.def", "First"}. The overflow case pairs ModelLines(70) with ModelRows(69), so M69 is the
// line that gets dropped.
std::vector<Row> ModelRows(int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back({"M" + std::to_string(i), "D" + std::to_string(i) + ".def", "First"});
  return rows;
}

TEST(ModelListTest, ReadsTheRowsBetweenTypeAndEnd) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Row> rows;  // rows from 0; every later row is empty
  } kCases[] = {
      {"free lines, three rows, lines after the end",
       {"model list", "$Note is free text here", "$Type", "Q1,QH.def,First", "Q2,QK.def,Kiro", "Q3,QZ.def,Zett", "$End",
        "After,After.def,First"},
       {{"Q1", "QH.def", "First"}, {"Q2", "QK.def", "Kiro"}, {"Q3", "QZ.def", "Zett"}}},
      {"two fields leave the tag empty, a fourth is ignored",
       {"$Type", "A,a.def", "B,b.def,Kiro,extra", "$End"},
       {{"A", "a.def", ""}, {"B", "b.def", "Kiro"}}},
      {"quotes and blanks around fields go",
       {"$Type", "\" Q1 \" , \"QH.def\" ,\t\"First\""},
       {{"Q1", "QH.def", "First"}}},
      {"an empty line takes a row",
       {"$Type", "A,a.def,First", "", "B,b.def,Kiro", "$End"},
       {{"A", "a.def", "First"}, {"", "", ""}, {"B", "b.def", "Kiro"}}},
      {"the key line is exact",
       {"$type", "X,x.def,First", "$TypeX", "Y,y.def,First", "$Type", "Z,z.def,First"},
       {{"Z", "z.def", "First"}}},
      {"a line beginning with $ is a row",
       {"$Type", "$Foo", "A,a.def,First", "$End"},
       {{"$Foo", "", ""}, {"A", "a.def", "First"}}},
      {"70 rows without an end keep the first 69", Concat({{"$Type"}, ModelLines(70)}), ModelRows(69)},
      {"no key line leaves the list empty", {"A,a.def,First", "$End"}, {}},
      {"Japanese display names", {"$Type", "ｱﾅﾛｸﾞ変換器,QH.def,First"}, {{"ｱﾅﾛｸﾞ変換器", "QH.def", "First"}}},
  };
  for (const auto& c : kCases) {
    FilesFixture files;
    files.WriteLines("list.jpn", c.lines);
    ModelTable table;
    // Row 68 is the last one the 70-line case fills, where M68 must replace this text. In the
    // other cases the row must come back empty, which proves that a read clears old rows beyond
    // the ones it writes.
    table.Rows.SetCell(68, 0, "left from before");
    // Success only means the file was read as text: the case without a $Type line also returns
    // true, with an empty table. Turning that into a damaged-file report is left to LoadModelList.
    ASSERT_TRUE(ReadModelList(files.app.text_reader(), files.folder / "list.jpn", table)) << c.name;
    for (int row = 0; row < kModelRows; ++row) {
      // Past the expected rows the comparison is with three empty strings, so a stray row after
      // $End or a leftover cell fails too.
      const Row expected = row < static_cast<int>(c.rows.size()) ? c.rows[row] : Row{};
      EXPECT_EQ(RowOf(table, row), expected) << c.name << ", row " << row;
    }
  }
}

TEST(ModelListTest, LoadModelListReadsTheListBesideTheProgram) {
  FilesFixture files;
  // The line "none" has a single field but still takes row 0, which puts QH in row 1.
  files.WriteLines("system/MdlVEDIFx.jpn", {"$Type", "none", "QH,QH.def,First", "$End"});
  ModelTable table;
  LoadModelList(files.app, table);
  EXPECT_EQ(RowOf(table, 1), (Row{"QH", "QH.def", "First"}));
  EXPECT_TRUE(files.Boxes().empty());
}

// The list itself spoiled: one box naming it with the reason, and an empty list.
TEST(ModelListTest, AListThatCannotBeReadOrIsDamagedIsNamedWithTheReason) {
  using Path = std::filesystem::path;
  // Both members are functions of the path because the folder is known only once the case's
  // fixture exists; spoil puts something at that path and box builds the message expected for it.
  const struct {
    const char* name;
    std::function<void(const Path&)> spoil;
    std::function<ShownBox(const Path&)> box;
  } kCases[] = {
      {"a folder", [](const Path& path) { std::filesystem::create_directories(path); },
       [](const Path& path) { return test_support::UnreadableFileBox(path, std::errc::is_a_directory); }},
      {"not to be read by the user",
       [](const Path& path) {
         // The content is a good list, so the permission bits set next are the only reason for the
         // load to fail.
         test_support::WriteFileBytes(path, "$Type\r\nA,a.def,First\r\n");
         chmod(path.c_str(), 0);
       },
       [](const Path& path) { return test_support::UnreadableFileBox(path, std::errc::permission_denied); }},
      {"empty", [](const Path& path) { test_support::WriteFileBytes(path, ""); }, test_support::DamagedFileBox},
      {"not text", [](const Path& path) { test_support::WriteFileBytes(path, "$Type\r\n\xFF\xFE\x80,a.def\r\n"); },
       test_support::DamagedFileBox},
      {"no model row", [](const Path& path) { test_support::WriteFileBytes(path, "$Type\r\n$End\r\n"); },
       test_support::DamagedFileBox},
      {"no $Type line", [](const Path& path) { test_support::WriteFileBytes(path, "A,a.def,First\r\n"); },
       test_support::DamagedFileBox},
      {"a named pipe", test_support::MakeNamedPipe, test_support::NotARegularFileBox},
      {"a link to /dev/zero", test_support::LinkToEndlessDevice, test_support::NotARegularFileBox},
  };
  for (const auto& c : kCases) {
    FilesFixture files;
    const Path path = files.folder.path() / "system/MdlVEDIFx.jpn";
    // Needed before spoil, since writing a file or making a pipe or link does not create the
    // missing parent folder.
    std::filesystem::create_directories(path.parent_path());
    c.spoil(path);
    // Opening a named pipe for reading normally blocks until something opens it for writing. This
    // object is in place before the load and lives until the end of the case.
    const test_support::LatePipeWriter writer(path);
    ModelTable table;
    {
      // Root can open a file of mode 0, so the load runs within this scope; the checks come after
      // it closes.
      const test_support::AsOrdinaryUser ordinary;
      LoadModelList(files.app, table);
    }
    EXPECT_EQ(files.Boxes(), std::vector<ShownBox>{c.box(path)}) << c.name;
    EXPECT_TRUE(table.Rows.IsEmpty()) << c.name;
  }
}

TEST(ModelListTest, AMissingListIsReportedOnceAndLeavesTheTableEmpty) {
  FilesFixture files;
  ModelTable table;
  // A failed load must empty the table, not keep the earlier content.
  table.Rows.SetCell(0, 0, "stale");
  LoadModelList(files.app, table);
  EXPECT_EQ(table.DisplayName(0), "");
  EXPECT_EQ(files.Boxes(), std::vector<ShownBox>{test_support::UnreadableFileBox(
                              files.folder.path() / "system/MdlVEDIFx.jpn", std::errc::no_such_file_or_directory)});

  // The file number is free again: a list that appears later is read.
  files.WriteLines("system/MdlVEDIFx.jpn", {"$Type", "A,a.def,First"});
  LoadModelList(files.app, table);
  EXPECT_EQ(table.DisplayName(0), "A");
}

// The comparison is case-sensitive and takes the whole name, so "qh.def" and "QH" both miss. Row 0
// is the result for a miss and also for "None.def", which really stands there; a caller cannot
// tell the two apart.
TEST(ModelListTest, FindModelRowByDefGivesTheFirstExactMatchOrZero) {
  ModelTable table;
  table.Rows.SetCell(0, 1, "None.def");
  table.Rows.SetCell(5, 1, "QH.def");
  table.Rows.SetCell(9, 1, "QH.def");
  const struct {
    const char* name;
    int row;
  } kCases[] = {{"QH.def", 5}, {"qh.def", 0}, {"QH", 0}, {"Missing.def", 0}, {"None.def", 0}};
  for (const auto& c : kCases) EXPECT_EQ(FindModelRowByDef(table, c.name), c.row) << c.name;
}

TEST(ModelListTest, RowsOutsideTheListReadEmpty) {
  ModelTable table;
  // With a tag in row 0, an index of -1 that was pulled up to 0 would give "First" and fail.
  table.Rows.SetCell(0, 2, "First");
  EXPECT_EQ(table.FamilyTag(-1), "");
  EXPECT_EQ(table.FamilyTag(kModelRows), "");
}

}  // namespace model_list_test
}  // namespace virdal
