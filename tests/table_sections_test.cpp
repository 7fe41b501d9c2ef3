/*
 * Checks how configuration files store a screen's table: the "$Table" and "$TableSize" sections
 * and the items of "$Data" that decide which grid they belong to. The writer tests fill a fixture,
 * then SaveAndCompare saves it, compares the bytes and reads them into a second fixture. The
 * reader tests open hand-written lines and look at the active table, the filled cells, the message
 * boxes and the author memo. Order matters in the file, because the model and values read before
 * "$Table" choose the grid its points go to.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/texts/messages.h"
#include "support/config_file_fixture.h"

namespace virdal {
namespace table_sections_test {

using test_support::BoxOf;
using test_support::CfgFormatBox;
using test_support::CfgGroupItemBox;
using test_support::Concat;
using test_support::ConfigFileFixture;
using test_support::FakeTableControls;
using test_support::FileBytes;
using test_support::ImageValues;
using Values = std::vector<std::tuple<int, int, std::string>>;
using Cells = std::vector<std::tuple<std::string, int, int, std::string>>;

// What a save writes at the end of the file when the memo was left empty. Each expected file of
// the writer tests ends with it.
constexpr const char* kEmptyMemo = "$Memo\r\n\"0\",\"\"\r\n\"1\",\"\"\r\n$End\r\n";

// Every grid cell that holds a text, as (grid, row, column, text).
Cells FilledCells(const FakeTableControls& controls) {
  // Empty cells are left out, so comparing the result also proves that nothing else was filled.
  // Within a grid the cells come row by row and then column by column, and expected lists must
  // follow that order.
  Cells cells;
  for (const auto& [name, grid] : controls.grids)
    for (int row = 0; row < grid.rows(); ++row)
      for (int col = 0; col < grid.fields(); ++col)
        if (!grid.Cell(row, col).empty()) cells.emplace_back(name, row, col, grid.Cell(row, col));
  return cells;
}

// Rows and columns count from 1 for the points, while the indices in the file count from 0.
void SetCells(FakeTableControls& controls, const Cells& cells) {
  for (const auto& [grid, row, col, text] : cells) controls.SetCell(grid, row, col, text);
}

// Index -1 stands for a control that is not part of a numbered set, such as txtBase; members of a
// set such as Combo or Text use their position.
void SetTexts(FakeTableControls& controls, const std::vector<std::tuple<std::string, int, std::string>>& texts) {
  for (const auto& [name, index, text] : texts) controls.texts[{name, index}] = text;
}

// Saves the fixture's screen, compares the file with the expected text and reads it back into a
// fresh fixture of the same screen, which it returns.
void SaveAndCompare(ConfigFileFixture& f, const std::string& expected, ConfigFileFixture& back) {
  // A fatal failure leaves just this helper, and the calling test goes on. The caller may fill the
  // second fixture beforehand to see what reading leaves alone and what it resets.
  ASSERT_TRUE(f.Save(f.Path("table.cfg")));
  EXPECT_EQ(FileBytes(f.Path("table.cfg")), expected);
  back.Open(f.Path("table.cfg"));
  EXPECT_TRUE(back.Boxes().empty());
}

TEST(TableSectionWriterTest, UniversalWithNoActiveTableAndEmptyFieldsHasAnEmptyTableSection) {
  ConfigFileFixture f(ScreenId::g2UnivConfig);
  f.def_file_name = "KUH.def";
  // The cell holds a text but no table is active, so it must not appear in the file. The "$Table"
  // heading is written all the same.
  f.controls.SetCell("LnrFlexGrid", 1, 1, "not active");
  ConfigFileFixture back(ScreenId::g2UnivConfig);
  SaveAndCompare(f, std::string("$DefFile\r\n\"KUH.def\"\r\n$Data\r\n$Table\r\n") + kEmptyMemo, back);
  EXPECT_EQ(back.active_table, ActiveTableKind::kNone);
  EXPECT_TRUE(FilledCells(back.controls).empty());
}

TEST(TableSectionWriterTest, UniversalLinearizerWritesFieldsThenXAndYOfEachPoint) {
  ConfigFileFixture f(ScreenId::g2UnivConfig);
  f.def_file_name = "KUH.def";
  // The reader finds the active table from this item; active_table, set below, matters to the
  // saving side.
  f.image.SetValue(1, 25, "ON");
  f.active_table = ActiveTableKind::kLinearizer;
  SetTexts(f.controls, {{"txtBase", -1, "0"}, {"txtStep", -1, "10"}, {"txtSize", -1, "3"}, {"cmbRange", -1, "0-100"}});
  // Each point takes two indices of group 6, found as 2 * (row - 1) + (column - 1). X in row 7
  // gives 12, and the last row, 101, gives 200 and 201. Group 5 holds base, step, size and range
  // as 0 to 3.
  const Cells points = {{"LnrFlexGrid", 1, 1, "0"},
                        {"LnrFlexGrid", 1, 2, "0.5"},
                        {"LnrFlexGrid", 7, 1, "60"},
                        {"LnrFlexGrid", 101, 1, "100"},
                        {"LnrFlexGrid", 101, 2, "99.9"}};
  SetCells(f.controls, points);
  ConfigFileFixture back(ScreenId::g2UnivConfig);
  // Y of row 7 is empty in the saved table and therefore has no record. Reading must leave this
  // text standing, as it sets just the cells that have a record.
  back.controls.SetCell("LnrFlexGrid", 7, 2, "kept");
  SaveAndCompare(f,
                 std::string("$DefFile\r\n\"KUH.def\"\r\n$Data\r\n\"1\",\"25\",\"ON\"\r\n$Table\r\n"
                             "\"5\",\"0\",\"0\"\r\n\"5\",\"1\",\"10\"\r\n\"5\",\"2\",\"3\"\r\n\"5\",\"3\",\"0-100\"\r\n"
                             "\"6\",\"0\",\"0\"\r\n\"6\",\"1\",\"0.5\"\r\n\"6\",\"12\",\"60\"\r\n"
                             "\"6\",\"200\",\"100\"\r\n\"6\",\"201\",\"99.9\"\r\n") +
                     kEmptyMemo,
                 back);
  EXPECT_EQ(back.active_table, ActiveTableKind::kLinearizer);
  EXPECT_EQ(FilledCells(back.controls), (Cells{{"LnrFlexGrid", 1, 1, "0"},
                                               {"LnrFlexGrid", 1, 2, "0.5"},
                                               {"LnrFlexGrid", 7, 1, "60"},
                                               {"LnrFlexGrid", 7, 2, "kept"},
                                               {"LnrFlexGrid", 101, 1, "100"},
                                               {"LnrFlexGrid", 101, 2, "99.9"}}));
  EXPECT_EQ(back.controls.Text("cmbRange"), "0-100");
  EXPECT_EQ(back.controls.Text("txtStep"), "10");
}

TEST(TableSectionWriterTest, UniversalUserTcTableRunsToIndex1000) {
  ConfigFileFixture f(ScreenId::g2UnivConfig);
  f.def_file_name = "KUH.def";
  // This input type tells the reader to put the points into the TC grid.
  f.image.SetValue(1, 10, "User's TC");
  f.active_table = ActiveTableKind::kUserTc;
  // A sensor table has one value per row, so the index is the row less 1 and row 1001 becomes
  // index 1000. No fields are set, hence no records of group 5.
  const Cells points = {
      {"TCFlexGrid", 1, 1, "-1.527"}, {"TCFlexGrid", 2, 1, "-1.486"}, {"TCFlexGrid", 1001, 1, "54.886"}};
  SetCells(f.controls, points);
  ConfigFileFixture back(ScreenId::g2UnivConfig);
  SaveAndCompare(f,
                 std::string("$DefFile\r\n\"KUH.def\"\r\n$Data\r\n\"1\",\"10\",\"User's TC\"\r\n$Table\r\n"
                             "\"6\",\"0\",\"-1.527\"\r\n\"6\",\"1\",\"-1.486\"\r\n\"6\",\"1000\",\"54.886\"\r\n") +
                     kEmptyMemo,
                 back);
  EXPECT_EQ(back.active_table, ActiveTableKind::kUserTc);
  EXPECT_EQ(FilledCells(back.controls), points);
}

TEST(TableSectionWriterTest, MicroRecomposesNineItemsAndWritesItsRtdTableTo299) {
  ConfigFileFixture f(ScreenId::g8QyConfig);
  f.def_file_name = "G8YR2.def";
  // The position in this list is what gets saved: "deg F" gives 1 and "Ohm" gives 7.
  f.unit_names = {"deg C", "deg F", "K", "mA", "mV", "V", "%", "Ohm", "%"};
  for (int row = 0; row < 14; ++row) f.definition.Options.at("$I10").SetCell(row, 1, "T" + std::to_string(row));
  for (const char* key : {"$I11", "$I41"})
    for (int row = 0; row < 3; ++row) f.definition.Options.at(key).SetCell(row, 1, "R" + std::to_string(row));
  // Nine items are put together from pairs of controls. Item 10 is the position of T8 and of deg
  // F, "8 1". Texts that are not in their list get a number past the listed choices or the last
  // one: "none" gives 3 with three options, "deg" gives 8. Item 13 comes from Text 6 and 7 but
  // item 14 from Text 4 and 5, so the pairs do not follow the item order.
  SetTexts(f.controls,
           {{"Combo", 0, "T8"},      {"lbl_unit", 2, "deg F"}, {"Combo", 1, "none"},   {"lbl_unit", 0, "Ohm"},
            {"Combo", 3, "R2"},      {"lbl_unit", 6, "deg"},   {"Text", 2, "a"},       {"Text", 3, "b"},
            {"Text", 4, "1"},        {"Text", 5, "2"},         {"Text", 6, "c"},       {"Text", 7, "d"},
            {"Text", 8, "e"},        {"Text", 9, "f"},         {"Text", 10, "g"},      {"Text", 11, "h"},
            {"txtBase", -1, "-200"}, {"txtStep", -1, "1"},     {"txtSize", -1, "300"}, {"cmbRange", -1, "x"}});
  // Shows that saving overwrites the old item with the pair from the boxes, "1 2".
  f.image.SetValue(1, 14, "replaced");
  f.active_table = ActiveTableKind::kUserRtd;
  SetCells(f.controls,
           {{"RTDFlexGrid", 1, 1, "18.49"}, {"RTDFlexGrid", 300, 1, "390.26"}, {"RTDFlexGrid", 301, 1, "no"}});
  ConfigFileFixture back(ScreenId::g8QyConfig);
  SaveAndCompare(f,
                 std::string("$DefFile\r\n\"G8YR2.def\"\r\n$Data\r\n"
                             "\"1\",\"10\",\"8 1\"\r\n\"1\",\"11\",\"3 7\"\r\n\"1\",\"12\",\"a b\"\r\n"
                             "\"1\",\"13\",\"c d\"\r\n\"1\",\"14\",\"1 2\"\r\n\"1\",\"15\",\" \"\r\n"
                             "\"1\",\"41\",\"2 8\"\r\n\"1\",\"42\",\"e f\"\r\n\"1\",\"43\",\"g h\"\r\n$Table\r\n"
                             "\"5\",\"0\",\"-200\"\r\n\"5\",\"1\",\"1\"\r\n\"5\",\"2\",\"300\"\r\n"
                             "\"6\",\"0\",\"18.49\"\r\n\"6\",\"299\",\"390.26\"\r\n") +
                     kEmptyMemo,
                 back);
  EXPECT_EQ(f.image.Value(1, 15), " ") << "the recomposed items stay in the image";
  EXPECT_EQ(back.image.Value(1, 15), "") << "a pair of empty boxes reads back unset";
  EXPECT_EQ(back.active_table, ActiveTableKind::kUserRtd);
  EXPECT_EQ(FilledCells(back.controls), (Cells{{"RTDFlexGrid", 1, 1, "18.49"}, {"RTDFlexGrid", 300, 1, "390.26"}}));
  EXPECT_EQ(back.controls.Text("txtBase"), "-200");
}

TEST(TableSectionWriterTest, SecondCompactWritesItsGridAsGroups2And3AndTheTableSize) {
  ConfigFileFixture f(ScreenId::g2QyConfig_V2);
  f.def_file_name = "G2YPA2.def";
  // Gives the list three choices, V0 to V2, so the text V1 is saved as 1. The unit beside it is
  // saved as text, which makes item 20 "1 mA".
  for (int row = 0; row < 3; ++row) f.definition.Options.at("$I20").SetCell(row, 1, "V" + std::to_string(row));
  // In items 9 and 26 the box with the higher number comes first, as in "t12 t11", while item 90
  // has Text 0 before Text 1.
  SetTexts(f.controls, {{"Combo", 1, "V1"},
                        {"lbl_unit", 15, "mA"},
                        {"Text", 0, "t0"},
                        {"Text", 1, "t1"},
                        {"Text", 11, "t11"},
                        {"Text", 12, "t12"},
                        {"Text", 15, "t15"},
                        {"Text", 16, "t16"},
                        {"txtSize", -1, "100"}});
  f.image.SetValue(0, 1, "g0");
  // The grid is the source for groups 2 and 3, so an item that the grid does not hold is dropped
  // on saving.
  f.image.SetValue(2, 5, "only in the image");
  // With n = 2 * (row - 1) + (column - 1), the group is 2 + n / 100 and the item n % 100. Y of row
  // 50 has n = 99 and closes group 2, X of row 51 opens group 3, and Y of row 100 is its item 99.
  // Row 101 lies beyond the table and is not written.
  SetCells(f.controls, {{"LnrFlexGrid", 1, 1, "0"},
                        {"LnrFlexGrid", 1, 2, "0"},
                        {"LnrFlexGrid", 50, 2, "49"},
                        {"LnrFlexGrid", 51, 1, "50"},
                        {"LnrFlexGrid", 100, 1, "99"},
                        {"LnrFlexGrid", 100, 2, "100"},
                        {"LnrFlexGrid", 101, 1, "beyond"}});
  ConfigFileFixture back(ScreenId::g2QyConfig_V2);
  SaveAndCompare(f,
                 std::string("$DefFile\r\n\"G2YPA2.def\"\r\n$Data\r\n\"0\",\"1\",\"g0\"\r\n"
                             "\"1\",\"9\",\"t12 t11\"\r\n\"1\",\"20\",\"1 mA\"\r\n\"1\",\"26\",\"t16 t15\"\r\n"
                             "\"1\",\"90\",\"t0 t1\"\r\n"
                             "\"2\",\"0\",\"0\"\r\n\"2\",\"1\",\"0\"\r\n\"2\",\"99\",\"49\"\r\n"
                             "\"3\",\"0\",\"50\"\r\n\"3\",\"98\",\"99\"\r\n\"3\",\"99\",\"100\"\r\n"
                             "$TableSize\r\n\"5\",\"0\",\"100\"\r\n") +
                     kEmptyMemo,
                 back);
  EXPECT_EQ(back.table_size_text, "100");
  // On this screen the points are read into the image as ordinary data items, so the image is
  // compared here and not the grid.
  EXPECT_EQ(ImageValues(back.image), (Values{{0, 1, "g0"},
                                             {1, 9, "t12 t11"},
                                             {1, 20, "1 mA"},
                                             {1, 26, "t16 t15"},
                                             {1, 90, "t0 t1"},
                                             {2, 0, "0"},
                                             {2, 1, "0"},
                                             {2, 99, "49"},
                                             {3, 0, "50"},
                                             {3, 98, "99"},
                                             {3, 99, "100"}}));
}

TEST(TableSectionWriterTest, SecondCompactWithoutASizeWritesNoTableSizeSection) {
  ConfigFileFixture f(ScreenId::g2QyConfig_V2);
  f.def_file_name = "G2YPA2.def";
  // With three choices and an empty selection the position comes out as 3, and the empty unit
  // leaves "3 " in item 20.
  for (int row = 0; row < 3; ++row) f.definition.Options.at("$I20").SetCell(row, 1, "V" + std::to_string(row));
  ConfigFileFixture back(ScreenId::g2QyConfig_V2);
  // The saved file has no size section, so the empty text at the end shows that opening a file
  // resets the old size.
  back.table_size_text = "stale";
  SaveAndCompare(f,
                 std::string("$DefFile\r\n\"G2YPA2.def\"\r\n$Data\r\n\"1\",\"9\",\" \"\r\n\"1\",\"20\",\"3 \"\r\n"
                             "\"1\",\"26\",\" \"\r\n\"1\",\"90\",\" \"\r\n") +
                     kEmptyMemo,
                 back);
  EXPECT_EQ(back.table_size_text, "");
}

TEST(TableSectionReaderTest, RecordsLandWhereTheValuesReadBeforeThemSay) {
  // Each case's file: "$DefFile" with the definition, "$Data" with its records, "$Table" with its
  // records, then "$Memo" with the author "A".
  struct Case {
    const char* name;
    ScreenId screen;
    // On the micro screen the model named here helps to choose the table: input type 13 selects
    // the TC grid for one model and 8 the RTD grid for another, while a third uses the linearizer
    // when item 25 is 1.
    std::string def_file_name;
    std::vector<std::string> data;
    // Group 6 carries points. A record of another group, such as 7, is passed over without a box.
    std::vector<std::string> table;
    ActiveTableKind active;
    Cells cells;
    // A refused record ends the section. If another record follows, it stands where a section name
    // is due and draws the format box as well, and reading stops before the memo. If the refused
    // record was the last one, the memo is still read.
    std::vector<ShownBox> boxes;
    std::string author;  // "A" when the memo section was reached
  };
  // The same index lands differently by table. In a sensor grid index 2 is row 3; in the
  // linearizer index 3 is Y of row 2. A user TC input type wins over a linearizer that is also on.
  // Indices are read as numbers, so "05" goes to row 6. The linearizer's last index is 201, so 202
  // would be row 102 and is refused, as are -1 and, on the micro screen, 300.
  const Case cases[] = {
      {"a user TC file whose linearizer is also ON fills the TC grid, one point to a row",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {"\"1\",\"25\",\"ON\"", "\"1\",\"10\",\"User's TC\""},
       {"\"6\",\"0\",\"a\"", "\"6\",\"1\",\"b\"", "\"6\",\"2\",\"c\""},
       ActiveTableKind::kUserTc,
       {{"TCFlexGrid", 1, 1, "a"}, {"TCFlexGrid", 2, 1, "b"}, {"TCFlexGrid", 3, 1, "c"}},
       {},
       "A"},
      {"a user RTD file fills the RTD grid",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {"\"1\",\"10\",\"User's RTD\""},
       {"\"6\",\"05\",\"r\"", "\"6\",\"1000\",\"z\""},
       ActiveTableKind::kUserRtd,
       {{"RTDFlexGrid", 6, 1, "r"}, {"RTDFlexGrid", 1001, 1, "z"}},
       {},
       "A"},
      {"the TC model loses its points when its input type is not 13",
       ScreenId::g8QyConfig,
       "G8YT2.def",
       {"\"1\",\"10\",\"12 0\"", "\"1\",\"25\",\"1\""},
       {"\"6\",\"0\",\"a\""},
       ActiveTableKind::kNone,
       {},
       {},
       "A"},
      {"the TC model with input type 13",
       ScreenId::g8QyConfig,
       "G8YT2.def",
       {"\"1\",\"10\",\"13 0\""},
       {"\"6\",\"299\",\"a\""},
       ActiveTableKind::kUserTc,
       {{"TCFlexGrid", 300, 1, "a"}},
       {},
       "A"},
      {"another micro model's linearizer is on at 1",
       ScreenId::g8QyConfig,
       "G8YM2.def",
       {"\"1\",\"25\",\"1\""},
       {"\"6\",\"3\",\"y\"", "\"7\",\"0\",\"other kind\""},
       ActiveTableKind::kLinearizer,
       {{"LnrFlexGrid", 2, 2, "y"}},
       {},
       "A"},
      {"no table: points are ignored",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {},
       {"\"6\",\"0\",\"a\""},
       ActiveTableKind::kNone,
       {},
       {},
       "A"},
      {"a point past the linearizer's 101 points is refused",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {"\"1\",\"25\",\"ON\""},
       {"\"6\",\"202\",\"x\"", "\"6\",\"0\",\"a\""},
       ActiveTableKind::kLinearizer,
       {},
       {CfgGroupItemBox(), CfgFormatBox()},
       ""},
      {"a negative index is refused",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {"\"1\",\"25\",\"ON\""},
       {"\"6\",\"-1\",\"x\""},
       ActiveTableKind::kLinearizer,
       {},
       {CfgGroupItemBox()},
       "A"},
      {"the micro screen's sensor tables end at index 299",
       ScreenId::g8QyConfig,
       "G8YR2.def",
       {"\"1\",\"10\",\"8 0\""},
       {"\"6\",\"300\",\"x\""},
       ActiveTableKind::kUserRtd,
       {},
       {CfgGroupItemBox()},
       "A"},
      {"a fourth field is applied, then ends the section",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {"\"1\",\"25\",\"ON\""},
       {"\"6\",\"0\",\"a\",\"b\"", "\"6\",\"1\",\"c\""},
       ActiveTableKind::kLinearizer,
       {{"LnrFlexGrid", 1, 1, "a"}},
       {CfgGroupItemBox(), CfgFormatBox()},
       ""},
      {"a blank line ends the section",
       ScreenId::g2UnivConfig,
       "KUH.def",
       {"\"1\",\"25\",\"ON\""},
       {"", "\"6\",\"1\",\"c\""},
       ActiveTableKind::kLinearizer,
       {},
       {CfgGroupItemBox(), CfgFormatBox()},
       ""},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(c.screen);
    f.OpenLines(Concat({{"$DefFile", "\"" + c.def_file_name + "\"", "$Data"},
                        c.data,
                        {"$Table"},
                        c.table,
                        {"$Memo", "\"0\",\"A\"", "$End"}}));
    EXPECT_EQ(f.active_table, c.active) << c.name;
    // Also checks that a record behind a refused one leaves no cell filled.
    EXPECT_EQ(FilledCells(f.controls), c.cells) << c.name;
    EXPECT_EQ(f.Boxes(), c.boxes) << c.name;
    EXPECT_EQ(f.author_memo.Author, c.author) << c.name;
  }
}

TEST(TableSectionReaderTest, AModelOrValuesAfterTheTableSectionAreRefused) {
  // Points placed by the values before the section; a later section could name another table.
  struct Case {
    const char* name;
    ScreenId screen;
    std::string def_file_name;
    std::vector<std::string> after_table;
  };
  // Each case would change the choice of grid after points were already placed by it: one empties
  // the input type, the other names a different model.
  const Case cases[] = {
      {"values that empty the input type", ScreenId::g2UnivConfig, "KUH.def", {"$Data", "\"1\",\"10\",\"\""}},
      {"a second model", ScreenId::g8QyConfig, "G8YT2.def", {"$DefFile", "\"G8YM2.def\""}},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(c.screen);
    // The universal screen stores the input type by name, the micro screen as a number followed by
    // a second one.
    const std::string input_type = c.screen == ScreenId::g2UnivConfig ? "User's TC" : "13 0";
    f.OpenLines(Concat({{"$DefFile", "\"" + c.def_file_name + "\"", "$Data", "\"1\",\"10\",\"" + input_type + "\"",
                         "$Table", "\"6\",\"0\",\"a\""},
                        c.after_table,
                        {"$Memo", "\"0\",\"A\"", "$End"}}));
    // Exactly one box: the section name itself is refused, so the records behind it are not tried
    // one by one.
    EXPECT_EQ(f.Boxes(), std::vector<ShownBox>{CfgFormatBox()}) << c.name;
    // What was read before the refusal stays as it is: the input type, the model, the active table
    // and its point. The memo behind the refused section is not reached, so the author stays
    // empty.
    EXPECT_EQ(f.image.Value(1, 10), input_type) << c.name;
    EXPECT_EQ(f.def_file_name, c.def_file_name) << c.name;
    EXPECT_EQ(f.active_table, ActiveTableKind::kUserTc) << c.name;
    EXPECT_EQ(FilledCells(f.controls), (Cells{{"TCFlexGrid", 1, 1, "a"}})) << c.name;
    EXPECT_EQ(f.author_memo.Author, "") << c.name;
  }
}

TEST(TableSectionReaderTest, SectionsBeforeTheTableSectionMayRepeat) {
  ConfigFileFixture f(ScreenId::g2UnivConfig);
  // The input type is empty in the first "$Data" and set in the second, and the later value counts
  // because both stand before "$Table". A second "$Table" adds to the same grid: index 1 fills row
  // 2 beside the point from the first.
  f.OpenLines({"$DefFile", "\"KUH.def\"", "$Data", "\"1\",\"10\",\"\"", "$Memo", "\"0\",\"A\"", "$Data",
               "\"1\",\"10\",\"User's RTD\"", "$Table", "\"6\",\"0\",\"r\"", "$Table", "\"6\",\"1\",\"s\"",
               "$Memo", "\"0\",\"B\"", "$End"});
  EXPECT_TRUE(f.Boxes().empty());
  EXPECT_EQ(f.active_table, ActiveTableKind::kUserRtd);
  EXPECT_EQ(FilledCells(f.controls), (Cells{{"RTDFlexGrid", 1, 1, "r"}, {"RTDFlexGrid", 2, 1, "s"}}));
  // A memo may follow the table section, and the later author replaces the earlier one.
  EXPECT_EQ(f.author_memo.Author, "B");
}

TEST(TableSectionReaderTest, FieldRecordsFillTheScreensFieldsAndIgnoreOtherIndices) {
  for (const ScreenId screen : {ScreenId::g2UnivConfig, ScreenId::g8QyConfig}) {
    ConfigFileFixture f(screen);
    // The file has no record for index 1, so this text must survive the reading.
    f.controls.SetText("txtStep", "kept");
    // No "$Data" precedes the section, so no table is active, yet the fields of group 5 are still
    // filled. Index 4 and the group "x" are passed over without a box.
    f.OpenLines({"$Table", "\"5\",\"0\",\"b\"", "\"5\",\"2\",\"s\"", "\"5\",\"3\",\"r\"", "\"5\",\"4\",\"no\"",
                 "\"x\",\"0\",\"kind 0\"", "$End"});
    EXPECT_EQ(f.controls.Text("txtBase"), "b");
    EXPECT_EQ(f.controls.Text("txtStep"), "kept");
    EXPECT_EQ(f.controls.Text("txtSize"), "s");
    // Index 3 is a field of the universal screen alone; on the micro screen the record is ignored
    // and the range stays empty.
    EXPECT_EQ(f.controls.Text("cmbRange"), screen == ScreenId::g2UnivConfig ? "r" : "");
    EXPECT_TRUE(f.Boxes().empty());
  }
}

TEST(TableSectionReaderTest, TheTableSizeSectionHoldsOneRecord) {
  struct Case {
    const char* name;
    ScreenId screen;
    std::vector<std::string> section;
    std::string size;
    std::vector<ShownBox> boxes;
  };
  // The section ends after its single record, so a second one stands where a section name is due
  // and draws the format box, while the first size is kept. A record with a fourth field is
  // applied before it is reported; one with two fields gives no size. On a screen that does not
  // know the section, its name is refused.
  const Case cases[] = {
      {"one record", ScreenId::g2QyConfig_V2, {"\"5\",\"0\",\"64\""}, "64", {}},
      {"a second record is no key",
       ScreenId::g2QyConfig_V2,
       {"\"5\",\"0\",\"64\"", "\"5\",\"0\",\"32\""},
       "64",
       {CfgFormatBox()}},
      {"a fourth field", ScreenId::g2QyConfig_V2, {"\"5\",\"0\",\"64\",\"x\""}, "64", {CfgGroupItemBox()}},
      {"fewer than three fields", ScreenId::g2QyConfig_V2, {"\"5\",\"0\""}, "", {CfgGroupItemBox()}},
      {"an empty section", ScreenId::g2QyConfig_V2, {}, "", {}},
      {"a screen without it", ScreenId::g2QyConfig, {"\"5\",\"0\",\"64\""}, "", {CfgFormatBox()}},
  };
  for (const Case& c : cases) {
    ConfigFileFixture f(c.screen);
    // Cases that expect an empty size prove with this that an old value is not carried over, even
    // when the section is refused.
    f.table_size_text = "stale";
    f.OpenLines(Concat({{"$Data", "\"0\",\"1\",\"v\"", "$TableSize"}, c.section, {"$End"}}));
    EXPECT_EQ(f.table_size_text, c.size) << c.name;
    EXPECT_EQ(f.Boxes(), c.boxes) << c.name;
  }
}

}  // namespace table_sections_test
}  // namespace virdal
