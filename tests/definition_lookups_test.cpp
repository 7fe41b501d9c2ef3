/*
 * Checks the lookups that turn a text, a group and item, or a column's text into a row number of a
 * table, and the publishing of item names into a fixed set of slots. Two helpers build a
 * DefinitionData from a screen's profile, one with three known rows and one with a name in each
 * row, and the tests then query it. The row numbers are meant to go straight back into Cell, so a
 * result of "not found" has to lie outside the table, where reading gives the empty text.
 */
#include "files/definition_lookups.h"

#include <gtest/gtest.h>

#include <string>

namespace virdal {
namespace definition_lookups_test {

TEST(DefinitionLookupsTest, CellsOutsideATableReadEmptyAndTakeNoWrite) {
  TextTable table(3, 2, 1);  // rows 1 to 3
  table.SetCell(1, 0, "first");
  // The cases step over each edge: rows -1 and 0 lie before the first row and 4 after the last,
  // fields -1 and 2 lie on either side of 0 and 1.
  const struct {
    int row;
    int field;
  } kOutside[] = {{-1, 0}, {0, 0}, {4, 0}, {1, -1}, {1, 2}};
  for (const auto& c : kOutside) {
    // The write comes first, so that a cell which did take it would show in the read below.
    table.SetCell(c.row, c.field, "written");
    EXPECT_EQ(table.Cell(c.row, c.field), "") << c.row << ", " << c.field;
  }
  // Row 0 pulled up to the nearest valid row would have overwritten this cell.
  EXPECT_EQ(table.Cell(1, 0), "first");
  EXPECT_EQ(table.Cell(3, 1), "");
}

TEST(DefinitionLookupsTest, FindOptionRowComparesWholeTextsAndSkipsTheEmptyText) {
  TextTable table(5, 3);
  // Column 1 is made of near misses. As numbers "0", "00" and " 0" would be equal, as texts they
  // are three different keys. "K" stands in rows 3 and 4, and the first one is given.
  const char* kRows[][3] = {{"0", "", "x"}, {"1", "00", "y"}, {"2", " 0", "z"}, {"3", "K", "k"}, {"4", "K", "k2"}};
  for (int row = 0; row < 5; ++row)
    for (int field = 0; field < 3; ++field) table.SetCell(row, field, kRows[row][field]);
  // The empty text gives -1 although row 0 holds it in column 1, and field 3 lies past the last
  // column.
  const struct {
    const char* text;
    int field;
    int row;
  } kCases[] = {
      {"", 1, -1},  {"0", 1, -1},  {"00", 1, 1}, {" 0", 1, 2},       {"K", 1, 3},
      {"k", 1, -1}, {"K ", 1, -1}, {"z", 2, 2},  {"missing", 1, -1}, {"x", 3, -1},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FindOptionRow(table, c.text, c.field), c.row) << '[' << c.text << "] in field " << c.field;
}

TEST(DefinitionLookupsTest, FindOptionRowGivesTheRowNumbersOfATableNumberedFromOne) {
  DefinitionData data(DefinitionProfileOf(ScreenId::g2QyConfig_V2));
  TextTable& table = data.Options.at("$I13");
  // This table's first row has number 1, so a match there gives 1 and not the offset 0.
  table.SetCell(1, 1, "first");
  table.SetCell(8, 1, "last");
  EXPECT_EQ(FindOptionRow(table, "first", 1), 1);
  EXPECT_EQ(FindOptionRow(table, "last", 1), 8);
  EXPECT_EQ(FindOptionRow(table, "", 1), -1);
}

// A definition table of the screen with rows (group, item, text-box index).
DefinitionData DataWithRows(ScreenId screen) {
  DefinitionData data(DefinitionProfileOf(screen));
  // Item "04" stands in both groups, so a lookup that compared the item alone would stop at row 1
  // when asked for group "02".
  const char* kRows[][3] = {{"01", "03_set", "3"}, {"01", "04", "13"}, {"02", "04", "4"}};
  for (int row = 0; row < 3; ++row) {
    data.Data.SetCell(row, 0, kRows[row][0]);
    data.Data.SetCell(row, 1, kRows[row][1]);
    data.Data.SetCell(row, 9, kRows[row][2]);
    // The title carries its row number, so a test that reads column 7 can tell which row was
    // found.
    data.Data.SetCell(row, 7, "title " + std::to_string(row));
  }
  return data;
}

TEST(DefinitionLookupsTest, FindItemRowInBothFormsOnEveryTableSize) {
  // The two forms differ when nothing matches: one gives -1, the other the row count, which is 32,
  // 33, 34 or 37 depending on the screen. Keys match as whole texts, so "03" does not find
  // "03_set" and "1" does not find "01". Unlike FindOptionRow, an empty key does match, at row 3
  // behind the three filled rows.
  const struct {
    ScreenId screen;
    const char* group;
    const char* item;
    int row;           // -1 form
    int row_or_count;  // row-count form
  } kCases[] = {
      {ScreenId::QyConfig, "01", "04", 1, 1},     {ScreenId::QyConfig, "02", "04", 2, 2},
      {ScreenId::QyConfig, "01", "03_set", 0, 0}, {ScreenId::QyConfig, "01", "03", -1, 32},
      {ScreenId::QyConfig, "1", "4", -1, 32},     {ScreenId::QyConfig, "01", "05", -1, 32},
      {ScreenId::g2QyConfig, "01", "05", -1, 32}, {ScreenId::g2QyConfig_V4, "01", "05", -1, 33},
      {ScreenId::g8QyConfig, "01", "05", -1, 34}, {ScreenId::UnivConfig, "01", "05", -1, 37},
      {ScreenId::QyConfig, "", "", 3, 3},  // the first empty row
  };
  for (const auto& c : kCases) {
    const DefinitionData data = DataWithRows(c.screen);
    EXPECT_EQ(FindItemRow(data.Data, c.group, c.item), c.row) << c.group << '/' << c.item;
    EXPECT_EQ(FindItemRowOrRowCount(data.Data, c.group, c.item), c.row_or_count) << c.group << '/' << c.item;
  }
}

TEST(DefinitionLookupsTest, ANotFoundRowUsedAsARowReadsEmpty) {
  const DefinitionData data = DataWithRows(ScreenId::g2QyConfig_V4);
  // Both misses fall outside this table of 33 rows, -1 before it and 33 just past row 32, so a
  // caller may read the cell without testing the row first.
  EXPECT_EQ(data.Data.Cell(FindItemRow(data.Data, "01", "99"), 7), "");
  EXPECT_EQ(data.Data.Cell(FindItemRowOrRowCount(data.Data, "01", "99"), 7), "");
  EXPECT_EQ(data.Data.Cell(FindItemRow(data.Data, "01", "04"), 7), "title 1");
  EXPECT_EQ(data.Option("$I99").Cell(FindOptionRow(data.Option("$I99"), "x", 1), 0), "");
}

TEST(DefinitionLookupsTest, FindDataRowByColumnFindsTheControlIndex) {
  const DefinitionData data = DataWithRows(ScreenId::g2QyConfig);
  // "3" must not stop at "13", nor "03" at "3". "04" stands in rows 1 and 2 and gives the first.
  // The empty text gives -1 although column 9 is unfilled from row 3 on.
  const struct {
    const char* text;
    int field;
    int row;
  } kCases[] = {{"3", 9, 0}, {"13", 9, 1}, {"", 9, -1}, {"03", 9, -1}, {"04", 1, 1}, {"3", 26, -1}};
  for (const auto& c : kCases)
    EXPECT_EQ(FindDataRowByColumn(data.Data, c.text, c.field), c.row) << '[' << c.text << "] in " << c.field;
}

// The value-box lookups: the first row of the key decides, column 9 by its leading number; the
// second lookup never gives the item of row 0.
TEST(DefinitionLookupsTest, FindItemTextIndexAndGetItemTextIndex) {
  DefinitionData data(DefinitionProfileOf(ScreenId::QyConfig));
  // The third text goes to column 9. "12abc" counts as 12, "x" has no leading number and counts as
  // 0, and an empty cell gives -1. Key 01/14 appears twice, and its first row decides with 7.
  const char* kRows[][3] = {{"00", "99", "0"}, {"01", "02", "12abc"}, {"01", "10", ""},
                            {"01", "14", "7"}, {"01", "14", "8"},     {"01", "15", "x"}};
  for (int row = 0; row < 6; ++row)
    for (int field : {0, 1}) data.Data.SetCell(row, field, kRows[row][field]);
  for (int row = 0; row < 6; ++row) data.Data.SetCell(row, 9, kRows[row][2]);
  const struct {
    const char* group;
    const char* item;
    int find;  // FindItemTextIndex
    int get;   // GetItemTextIndex
  } kCases[] = {
      {"00", "99", 0, -1},  {"01", "02", 12, 12}, {"01", "10", -1, -1}, {"01", "14", 7, 7},
      {"01", "15", 0, 0},   {"01", "20", -1, -1}, {"1", "14", -1, -1},
  };
  // The two lookups part at 00/99 alone: it sits in row 0, so the first gives its index 0 and the
  // second -1.
  for (const auto& c : kCases) {
    EXPECT_EQ(FindItemTextIndex(data.Data, c.group, c.item), c.find) << c.group << ' ' << c.item;
    EXPECT_EQ(GetItemTextIndex(data.Data, c.group, c.item), c.get) << c.group << ' ' << c.item;
  }
}

// A definition table whose every row names its item "<prefix><row>" in the screen's name column.
DefinitionData DataWithNames(ScreenId screen, const std::string& prefix) {
  DefinitionData data(DefinitionProfileOf(screen));
  // The name column depends on the screen's layout, so it is looked up instead of being fixed.
  const int name_field = ColumnIndex(data.Profile.layout, DefinitionColumn::kDeviceItemName);
  for (int row = 0; row < data.Data.rows(); ++row) data.Data.SetCell(row, name_field, prefix + std::to_string(row));
  return data;
}

TEST(DefinitionLookupsTest, PublishItemNamesKeepsTheSlotsAShorterTableDoesNotReach) {
  DeviceItemNames names{};
  // The longer table goes first and fills slots 0 to 33. The second has 32 rows, so it replaces
  // slots 0 to 31 and leaves 32 and 33 with their g8 names.
  PublishItemNames(DataWithNames(ScreenId::g8QyConfig, "g8 "), names);
  PublishItemNames(DataWithNames(ScreenId::g2QyConfig, "g2 "), names);
  EXPECT_EQ(names[0], "g2 0");
  EXPECT_EQ(names[31], "g2 31");
  EXPECT_EQ(names[32], "g8 32");
  EXPECT_EQ(names[33], "g8 33");
}

TEST(DefinitionLookupsTest, PublishItemNamesReadsTheNameColumnOfTheLayout) {
  DefinitionData data(DefinitionProfileOf(ScreenId::QyConfig_V2));  // layout B
  // The neighbouring column gets a different text, so reading one column too far left would
  // publish "send slot".
  data.Data.SetCell(0, 24, "send slot");
  data.Data.SetCell(0, 25, "Input Type");
  DeviceItemNames names{};
  PublishItemNames(data, names);
  EXPECT_EQ(names[0], "Input Type");
}

TEST(DefinitionLookupsTest, ScreensThatDoNotPublishLeaveTheNamesAlone) {
  for (ScreenId screen : {ScreenId::QyConfig, ScreenId::UnivConfig, ScreenId::QyConfig_V3}) {
    DeviceItemNames names{};
    names[0] = "earlier";
    // Each row of the table has a name, so a slot left unchanged comes from the choice of screen
    // and not from missing data.
    PublishItemNames(DataWithNames(screen, "x"), names);
    EXPECT_EQ(names[0], "earlier");
  }
}

}  // namespace definition_lookups_test
}  // namespace virdal
