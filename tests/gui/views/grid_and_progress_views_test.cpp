#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeySequence>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "gui/platform/look.h"
#include "platform/controls.h"
#include "support/front_end.h"

namespace virdal {
namespace grid_and_progress_views_test {

using test_support::FrontEnd;

// What a transfer moves on its screen: a grid of three rows and three columns below its fixed row
// and column, and a progress bar.
class TransferForm : public Form {
 public:
  explicit TransferForm(FormManager& forms) : Form(forms, "Transfer") {
    auto& grid = Add<Grid>("grid");
    grid.Move(120, 120, 4000, 2000);
    grid.SetRows(4);
    grid.SetCols(4);
    Add<ProgressBar>("bar").Move(120, 2300, 4000, 255);
  }
};

struct TransferFixture : FrontEnd {
  TransferForm& form = app.forms().Instance<TransferForm>(app.forms());
  Grid& grid = form.Get<Grid>("grid");
  ProgressBar& bar = form.Get<ProgressBar>("bar");
  QTableWidget* table = nullptr;
  QProgressBar* bar_widget = nullptr;
  TransferFixture() {
    form.Show();
    for (int row = 1; row < 4; ++row)
      for (int col = 1; col < 4; ++col) grid.SetTextMatrix(row, col, std::to_string(row * 10 + col));
    table = WidgetOf<QTableWidget>(form, "grid");
    bar_widget = WidgetOf<QProgressBar>(form, "bar");
    DrawnBar();
  }
  // Marks every cell of the table, so that a test sees which cells the view writes again.
  void MarkTable() {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) table->item(row, col)->setText("marked");
  }
  QString Shown(int row, int col) const { return table->item(row - 1, col - 1)->text(); }
  // What the window shows of the bar once the pending drawing is done.
  QImage DrawnBar() {
    QCoreApplication::processEvents();
    QWidget* window = windows.WindowOf(form);
    const QRect area(bar_widget->mapTo(window, QPoint(0, 0)), bar_widget->size());
    return window->screen()->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height()).toImage();
  }
};

// A table filled point by point is brought up to date after each point: the view writes the cells
// that changed and leaves the others as they are.
TEST(GridViewTest, TheTableWritesOnlyTheCellsThatChanged) {
  TransferFixture f;
  ASSERT_EQ(f.Shown(2, 3), QStringLiteral("23"));
  f.MarkTable();
  f.grid.SetTextMatrix(2, 2, "x");
  f.grid.SetRow(3);
  f.grid.SetCol(1);
  f.grid.SetCellBackColor(SysColor::kDesktop);
  f.windows.Flush();
  EXPECT_EQ(f.Shown(2, 2), QStringLiteral("x"));
  EXPECT_EQ(f.Shown(3, 1), QStringLiteral("31"));
  EXPECT_EQ(f.table->item(2, 0)->background().color(), ColorOf(SysColor::kDesktop));
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 3}})
    EXPECT_EQ(f.Shown(row, col), QStringLiteral("marked")) << row << "," << col;

  // A change of the current cell alone writes no cell.
  f.grid.SetRow(1);
  f.windows.Flush();
  EXPECT_EQ(f.Shown(1, 1), QStringLiteral("marked"));
}

// Emptying the grid changes every cell, and so does a new shape, even one that is undone before the
// window next looks: a row taken away and given back comes back empty.
TEST(GridViewTest, ClearingOrResizingTheGridReachesEveryCell) {
  TransferFixture f;
  f.MarkTable();
  f.grid.Clear();
  f.windows.Flush();
  for (int row = 1; row < 4; ++row)
    for (int col = 1; col < 4; ++col) EXPECT_EQ(f.Shown(row, col), QString()) << row << "," << col;

  f.grid.SetTextMatrix(3, 2, "b");
  f.windows.Flush();
  ASSERT_EQ(f.Shown(3, 2), QStringLiteral("b"));
  f.grid.SetRows(3);
  f.grid.SetRows(4);
  f.windows.Flush();
  EXPECT_EQ(f.Shown(3, 2), QString());
}

// A grid of twenty rows, more than its table shows, as the program fills it: cell by cell, each
// made current before it is written.
struct FilledGridFixture : TransferFixture {
  FilledGridFixture() {
    grid.SetRows(21);
    Fill();
    table->setFocus();
  }
  void Fill() {
    for (int row = 1; row < grid.Rows(); ++row)
      for (int col = 1; col < grid.Cols(); ++col) {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.SetText(std::to_string(row * 10 + col));
      }
    windows.Flush();
  }
  void Press(Qt::Key key) {
    QTest::keyClick(table, key);
    windows.Flush();
  }
  std::pair<int, int> Shown() const { return {table->currentRow() + 1, table->currentColumn() + 1}; }
  bool InSight(const std::pair<int, int>& cell) const {
    return table->viewport()->rect().intersects(table->visualRect(table->model()->index(cell.first - 1, cell.second - 1)));
  }
};

// The user meets the current cell where the user left it, or at the first cell shown: not on the
// last cell a fill wrote, out of sight, from which the first arrow would jump to the table's end.
TEST(GridViewTest, AFillLeavesTheCurrentCellWhereTheUserIs) {
  FilledGridFixture f;
  ASSERT_EQ(std::pair(f.grid.Row(), f.grid.Col()), std::pair(20, 3)) << "the fill leaves its last cell current";
  ASSERT_FALSE(f.InSight({20, 3}));
  EXPECT_EQ(f.Shown(), std::pair(1, 1));

  f.Press(Qt::Key_Down);
  f.Press(Qt::Key_Right);
  EXPECT_EQ(f.Shown(), std::pair(2, 2));
  EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), std::pair(2, 2)) << "the arrows move from the cell shown";

  f.Fill();
  EXPECT_EQ(f.Shown(), std::pair(2, 2));
  f.Press(Qt::Key_Down);
  EXPECT_EQ(f.Shown(), std::pair(3, 2));
  EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), std::pair(3, 2));

  // A cell the program makes current without writing it, in sight, is where the user goes on (an
  // editor opened there); one out of sight is not.
  const struct {
    int row, col;
    std::pair<int, int> shown;
  } moves[] = {{1, 3, {1, 3}}, {19, 1, {1, 3}}};
  for (const auto& move : moves) {
    f.grid.SetRow(move.row);
    f.grid.SetCol(move.col);
    f.windows.Flush();
    EXPECT_EQ(f.Shown(), move.shown) << move.row << "," << move.col;
  }

  // The user's scroll moves no current cell; a click makes the clicked cell current, also the one
  // the program left current.
  f.Fill();
  f.table->verticalScrollBar()->setValue(f.table->verticalScrollBar()->maximum());
  f.windows.Flush();
  EXPECT_EQ(f.Shown(), std::pair(1, 3));
  QTest::mouseClick(f.table->viewport(), Qt::LeftButton, {}, f.table->visualRect(f.table->model()->index(19, 2)).center());
  f.windows.Flush();
  EXPECT_EQ(f.Shown(), std::pair(20, 3));
}

// PageDown and PageUp move the current cell by the rows the table shows, Home and End along its
// row, with Ctrl to the grid's first and last cell; the table scrolls to show the cell.
TEST(GridViewTest, PagingHomeAndEndMoveTheCurrentCellIntoSight) {
  FilledGridFixture f;
  const int page = f.table->viewport()->height() / f.table->rowHeight(0);
  ASSERT_GT(page, 1);
  ASSERT_LT(page, 19) << "the table shows fewer rows than the grid has";
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::pair<int, int> to;
  } presses[] = {
      {Qt::Key_PageDown, Qt::NoModifier, {1 + page, 1}}, {Qt::Key_End, Qt::NoModifier, {1 + page, 3}},
      {Qt::Key_PageDown, Qt::NoModifier, {std::min(20, 1 + 2 * page), 3}}, {Qt::Key_End, Qt::ControlModifier, {20, 3}},
      {Qt::Key_PageDown, Qt::NoModifier, {20, 3}}, {Qt::Key_Home, Qt::NoModifier, {20, 1}},
      {Qt::Key_PageUp, Qt::NoModifier, {20 - page, 1}}, {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
      {Qt::Key_PageUp, Qt::NoModifier, {1, 1}}, {Qt::Key_End, Qt::ControlModifier, {20, 3}},
      {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(QKeySequence(press.key | press.modifiers).toString().toStdString());
    QTest::keyClick(f.table, press.key, press.modifiers);
    f.windows.Flush();
    EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), press.to);
    EXPECT_EQ(f.Shown(), press.to);
    EXPECT_TRUE(f.InSight(press.to));
  }
  EXPECT_EQ(f.grid.TopRow(), 1);
}

// Columns the program makes wider than the table share the table's width, in proportion, so that
// the table never scrolls sideways; columns that fit keep the program's widths. Both follow the
// table's size.
TEST(GridViewTest, ColumnsTooWideForTheTableShareItsWidth) {
  TransferFixture f;
  const auto widths = [&f] {
    std::vector<int> widths;
    for (int col = 0; col < f.table->columnCount(); ++col) widths.push_back(f.table->columnWidth(col));
    return widths;
  };
  const auto sum = [](const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); };
  f.grid.SetColWidth(1, 1500);
  f.grid.SetColWidth(2, 3000);
  f.grid.SetColWidth(3, 1500);
  f.windows.Flush();
  const int room = f.table->viewport()->width();
  ASSERT_LT(room, Pixels(6000)) << "the columns are wider than the table";
  std::vector<int> shared = widths();
  EXPECT_EQ(sum(shared), room);
  EXPECT_NEAR(shared[1], 2 * shared[0], 1);
  EXPECT_NEAR(shared[2], shared[0], 1);
  EXPECT_EQ(f.table->horizontalScrollBar()->maximum(), 0);
  f.table->setFocus();
  QTest::keyClick(f.table, Qt::Key_End);
  f.windows.Flush();
  EXPECT_EQ(f.table->horizontalScrollBar()->value(), 0) << "the last column is in sight without a scroll";

  f.table->resize(f.table->width() - 40, f.table->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(sum(widths()), f.table->viewport()->width()) << "a narrower table";
  EXPECT_EQ(f.table->horizontalScrollBar()->maximum(), 0);

  for (int col = 1; col <= 3; ++col) f.grid.SetColWidth(col, 600);
  f.windows.Flush();
  EXPECT_EQ(widths(), std::vector<int>(3, Pixels(600))) << "columns that fit";
}

// Each step of a transfer's bar is drawn where the bar changes only; what the window then shows is
// what drawing the whole bar anew shows, step after step, up to full and back to empty.
TEST(ProgressViewTest, EachStepShowsWhatDrawingTheWholeBarShows) {
  TransferFixture f;
  for (const double value : std::vector<double>{3, 4, 10, 37.4, 37.6, 64, 99, 100, 40, 0, 1}) {
    f.bar.SetValue(value);
    f.windows.Flush();
    const QImage stepped = f.DrawnBar();
    EXPECT_EQ(f.bar_widget->value(), std::lround(value));
    f.bar_widget->repaint();
    EXPECT_TRUE(stepped == f.DrawnBar()) << "the window differs from the whole bar drawn at " << value;
  }
}

}  // namespace grid_and_progress_views_test
}  // namespace virdal
