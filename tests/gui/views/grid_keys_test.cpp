// The keys a user presses in a grid of a shipped model: while READ OUT fills the grid, every value
// goes into its own cell and the device hears what it hears without them; PageUp, PageDown, Home
// and End move the current cell as in any table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QTableWidget>
#include <algorithm>
#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/text/numbers.h"
#include "devsim/item_settings.h"
#include "devsim/point_table.h"
#include "support/picture.h"
#include "support/table_page.h"

namespace virdal {
namespace grid_keys_test {

using test_support::LeavePicture;
using test_support::Settle;
using test_support::TablePage;

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// The device's tables, each value another.
void SixteenPointsBySteps(devsim::Personality& device) {
  for (int n = 0; n < 32; ++n) device.store().SetValue("01", TwoDigits(60 + n), std::to_string(5 * n));
}
void HundredPointTable(devsim::Personality& device) {
  const auto table = devsim::AddPointTable(device);
  table->size = 100;
  for (int k = 0; k < 100; ++k) table->points[k] = {FormatFourDecimals(k / 100.0), FormatFourDecimals(k / 200.0)};
}
void UserThermocoupleTable(devsim::Personality& device) { devsim::ApplyTableSettings(device, {"60=300"}); }
void UserLinearizerTable(devsim::Personality& device) { devsim::ApplyTableSettings(device, {"62=100"}); }

struct ReadOutCase {
  const char* name;
  const char* def_file;
  std::map<std::string, std::string> held;
  const char* grid;
  void (*seed)(devsim::Personality&);
};

void PrintTo(const ReadOutCase& c, std::ostream* out) { *out << c.name; }

// Every fill of a grid from its device that a button starts, one model for each.
const ReadOutCase kReadOuts[] = {
    {"G2YPA4_items", "G2YPA4.def", {{"10", "1"}}, "LnrFlexGrid", SixteenPointsBySteps},
    {"G2YPA2_point_table", "G2YPA2.def", {{"61", "1"}}, "LnrFlexGrid", HundredPointTable},
    {"G8YT2_user_tc", "G8YT2.def", {{"10", "13"}}, "TCFlexGrid", UserThermocoupleTable},
    {"G8YV2_user_linearizer", "G8YV2.def", {{"25", "1"}}, "LnrFlexGrid", UserLinearizerTable},
};

std::vector<std::string> Cells(const Grid& grid) {
  std::vector<std::string> cells;
  for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) cells.push_back(grid.TextMatrix(row, col));
  return cells;
}

class ReadOutWithKeysTest : public testing::TestWithParam<ReadOutCase> {};

// The user moves about the grid while READ OUT fills it: the arrows, paging, Home and End move the
// cell the table shows, and READ OUT still puts each value into its own cell, the device hearing
// the same commands as when nobody touches a key.
TEST_P(ReadOutWithKeysTest, EveryValueGoesIntoItsOwnCellWhateverTheKeys) {
  TablePage f(GetParam().def_file, GetParam().held, GetParam().grid);
  ASSERT_TRUE(f.Ready());
  GetParam().seed(f.device.device());
  f.device.ClearTranscript();
  f.Press("cmdReadOutTable");
  const std::vector<std::string> read = Cells(f.grid);
  const std::vector<std::string> heard = f.device.Transcript();
  ASSERT_GT(heard.size(), 20u);
  f.Press(Qt::Key_Home, Qt::ControlModifier);
  ASSERT_EQ(f.Shown(), std::pair(1, 1));

  const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},    {Qt::Key_PageDown, Qt::NoModifier},
      {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::NoModifier},
      {Qt::Key_Up, Qt::NoModifier}};
  const std::size_t every = heard.size() / (keys.size() + 1);
  std::size_t pressed = 0;
  f.device.ClearTranscript();
  f.device.BeforeAnswer = [&](std::size_t heard_so_far) {
    if (heard_so_far % every != 0 || pressed >= keys.size()) return;
    ASSERT_EQ(QApplication::focusWidget(), f.table);
    f.Key(keys[pressed].first, keys[pressed].second);
    ++pressed;
  };
  f.Press("cmdReadOutTable");
  f.device.BeforeAnswer = nullptr;

  EXPECT_EQ(pressed, keys.size());
  EXPECT_EQ(Cells(f.grid), read);
  EXPECT_EQ(f.device.Transcript(), heard);
  const std::pair<int, int> left_at{f.grid.Rows() - 2, 1};
  EXPECT_EQ(f.Shown(), left_at) << "the keys moved the cell the table shows";
  EXPECT_TRUE(f.InSight(left_at));
  LeavePicture(*f.table->window(), "after_read_out");
  f.Press(Qt::Key_Down);
  EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), std::pair(left_at.first + 1, 1));
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, ReadOutWithKeysTest, testing::ValuesIn(kReadOuts),
                         [](const testing::TestParamInfo<ReadOutCase>& c) { return std::string(c.param.name); });

// On G2YPA4, whose device holds the table 0, 5, 10 ... 155, a Down or a Right pressed while X(4) is
// read leaves 30.00 in X(4)'s cell: the device's items in turn, the values as they read.
TEST(ReadOutWithKeysTest, AKeyWhileAValueIsReadLeavesItInItsCell) {
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) {
    TablePage f("G2YPA4.def", {{"10", "1"}}, "LnrFlexGrid");
    ASSERT_TRUE(f.Ready());
    SixteenPointsBySteps(f.device.device());
    f.device.ClearTranscript();
    f.device.BeforeAnswer = [&f, key](std::size_t) {
      if (f.device.Transcript().back() == "I66") f.Key(key);
    };
    f.Press("cmdReadOutTable");
    f.device.BeforeAnswer = nullptr;

    std::vector<std::string> items, cells;
    for (int n = 0; n < 32; ++n) {
      items.insert(items.end(), {"G01", "I" + TwoDigits(60 + n)});
      cells.push_back(FormatTwoDecimals(5.0 * n));
    }
    EXPECT_EQ(f.device.Transcript(), items);
    EXPECT_EQ(Cells(f.grid), cells);
    EXPECT_EQ(f.grid.TextMatrix(4, 1), "30.00");
    EXPECT_EQ(f.Shown(), key == Qt::Key_Down ? std::pair(2, 1) : std::pair(1, 2));
  }
}

struct PagedTable {
  const char* def_file;
  std::map<std::string, std::string> held;
  const char* grid;
  int last_row;
};

void PrintTo(const PagedTable& t, std::ostream* out) { *out << t.def_file << " " << t.grid; }

class PagingKeysTest : public testing::TestWithParam<PagedTable> {};

// PageDown and PageUp move the current cell by the rows the table shows, Home and End along its
// row, Ctrl+Home and Ctrl+End to the first and the last cell; the table shows the cell, no editor
// opens, and the keyboard stays in the grid.
TEST_P(PagingKeysTest, PagingHomeAndEndMoveTheCurrentCellAsInAnyTable) {
  TablePage f(GetParam().def_file, GetParam().held, GetParam().grid);
  ASSERT_TRUE(f.Ready());
  const int last = GetParam().last_row, page = f.PageRows(), end = f.grid.Cols() - 1;
  ASSERT_EQ(f.grid.Rows() - 1, last);
  ASSERT_GT(page, 1);
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::pair<int, int> to;
  };
  std::vector<Press> walk = {
      {Qt::Key_PageDown, Qt::NoModifier, {1 + page, 1}},    {Qt::Key_End, Qt::ControlModifier, {last, end}},
      {Qt::Key_PageUp, Qt::NoModifier, {last - page, end}}, {Qt::Key_Home, Qt::NoModifier, {last - page, 1}},
      {Qt::Key_End, Qt::NoModifier, {last - page, end}},    {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
      {Qt::Key_PageUp, Qt::NoModifier, {1, 1}},
  };
  for (int row = 1 + page; row < last + page; row += page)
    walk.push_back({Qt::Key_PageDown, Qt::NoModifier, {std::min(row, last), 1}});
  walk.push_back({Qt::Key_PageDown, Qt::NoModifier, {last, 1}});
  for (const Press& press : walk) {
    SCOPED_TRACE(QKeySequence(press.key | press.modifiers).toString().toStdString() + " to " +
                 std::to_string(press.to.first) + "," + std::to_string(press.to.second));
    f.Press(press.key, press.modifiers);
    EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), press.to);
    EXPECT_EQ(f.Shown(), press.to);
    EXPECT_TRUE(f.InSight(press.to));
    EXPECT_EQ(QApplication::focusWidget(), f.table);
    EXPECT_TRUE(f.boxes.Log().empty());
  }
  const QWidget* value_box = f.windows.WindowOf(*f.screen)->ViewOf(f.screen->Get<TextBox>("txtLnrNewValue"))->widget();
  EXPECT_FALSE(value_box->isVisible()) << "the keys open no editor";
  LeavePicture(*f.table->window(), "at_the_last_row");
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, PagingKeysTest,
                         testing::Values(PagedTable{"G2YPA4.def", {{"10", "1"}}, "LnrFlexGrid", 16},
                                         PagedTable{"G2YPA5.def", {{"10", "1"}}, "LnrFlexGrid", 100},
                                         PagedTable{"G8YT2.def", {{"10", "13"}}, "TCFlexGrid", 300}),
                         [](const testing::TestParamInfo<PagedTable>& t) {
                           const std::string model(t.param.def_file);
                           return model.substr(0, model.find('.')) + "_" + t.param.grid;
                         });

// On G2YPA5, Ctrl+End goes to the last Y, a typed number opens the in-place box there, and Return
// stores it and closes the box: the grid has the keys again, as after Escape, and the next key
// moves its current cell at once.
TEST(InPlaceBoxKeysTest, AfterReturnOnTheLastCellTheNextKeyMovesInTheGrid) {
  const struct {
    Qt::Key key;
    int rows_up;
  } keys[] = {{Qt::Key_PageUp, 0}, {Qt::Key_Up, 1}};
  for (const auto& next : keys) {
    SCOPED_TRACE(QKeySequence(next.key).toString().toStdString());
    TablePage f("G2YPA5.def", {{"10", "1"}}, "LnrFlexGrid");
    ASSERT_TRUE(f.Ready());
    const QWidget* box = f.windows.WindowOf(*f.screen)->ViewOf(f.screen->Get<TextBox>("txtLnrNewValue"))->widget();
    f.Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(f.Shown(), std::pair(100, 2));
    for (const Qt::Key typed : {Qt::Key_9, Qt::Key_9, Qt::Key_Period, Qt::Key_5}) f.Press(typed);
    ASSERT_EQ(QApplication::focusWidget(), box);
    f.Press(Qt::Key_Return);
    EXPECT_EQ(f.grid.TextMatrix(100, 2), "99.5");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.table) << "the grid has the keys";
    LeavePicture(*f.table->window(), "after_return");

    f.Press(next.key);
    const int to = next.rows_up > 0 ? 100 - next.rows_up : 100 - f.PageRows();
    EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), std::pair(to, 2));
    EXPECT_EQ(f.Shown(), std::pair(to, 2));
    EXPECT_TRUE(f.InSight({to, 2}));
    EXPECT_EQ(QApplication::focusWidget(), f.table);
    LeavePicture(*f.table->window(), "after_" + QKeySequence(next.key).toString());
  }
}

}  // namespace grid_keys_test
}  // namespace virdal
