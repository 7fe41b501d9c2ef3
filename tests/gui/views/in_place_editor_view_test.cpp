#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "gui/start/start_program.h"
#include "linearizer/linearizer_profile.h"
#include "shell/screen_registry.h"
#include "support/front_end.h"
#include "support/picture.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace in_place_editor_view_test {

using test_support::FrontEnd;

// COM1 is a pseudo-terminal that nobody answers on, so no real serial device is touched.
struct QuietPort {
  test_support::PseudoTerminal device;
  test_support::ScopedEnv com1{"VIRDAL_COM1", device.path()};
};

// The program in its windows with a model of the fifth compact generation chosen and its
// linearizer tab open.
struct InPlaceEditorWindow : QuietPort, FrontEnd {
  ConfigScreen* screen = nullptr;
  QTableWidget* grid = nullptr;
  QLineEdit* box = nullptr;

  void Open() {
    gui::StartProgram(app);
    ConfigScreen& start = ScreenInstance(app, ScreenId::QyConfig);
    const std::string_view tag = IdentityOf(ScreenId::g2QyConfig_V5).family_tag;
    int row = 0;
    while (row < kModelRows && start.Models.FamilyTag(row) != tag) ++row;
    ASSERT_LT(row, kModelRows);
    start.Get<ListBox>("lst_TypeSelect").UserChoose(row);
    screen = &ScreenInstance(app, ScreenId::g2QyConfig_V5);
    const int tab = LinearizerProfileOf(ScreenId::g2QyConfig_V5).tab;
    screen->Tabs().SetTabEnabled(tab, true);
    screen->Tabs().SetTab(tab);
    grid = WidgetOf<QTableWidget>(*screen, "LnrFlexGrid");
    box = WidgetOf<QLineEdit>(*screen, "txtLnrNewValue");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(box, nullptr);
  }

  // Where a data cell is drawn, in the coordinates of the box's parent.
  QRect CellRect(int row, int col) {
    const QRect cell = grid->visualItemRect(grid->item(row - 1, col - 1));
    return QRect(grid->viewport()->mapTo(box->parentWidget(), cell.topLeft()), cell.size());
  }

  // Scrolls the table as the user does, until the row is in sight, and clicks the cell.
  void ClickCell(int row, int col) {
    grid->scrollToItem(grid->item(row - 1, col - 1));
    windows.Flush();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row - 1, col - 1)).center());
    windows.Flush();
  }
};

TEST(InPlaceEditorViewTest, TheBoxAppearsOverTheClickedCellAndEnterMovesItAlongTheRow) {
  InPlaceEditorWindow f;
  f.Open();
  ASSERT_FALSE(f.box->isVisible());
  f.screen->Get<Grid>("LnrFlexGrid").SetTextMatrix(3, 1, "12.5");
  f.windows.Flush();

  f.ClickCell(3, 1);

  ASSERT_TRUE(f.box->isVisible());
  EXPECT_EQ(f.box->geometry(), f.CellRect(3, 1));
  EXPECT_EQ(f.box->text(), QStringLiteral("12.5"));
  EXPECT_EQ(f.box->selectedText(), QStringLiteral("12.5"));
  EXPECT_EQ(f.box->window()->focusWidget(), f.box);

  QTest::keyClicks(f.box, "40");
  QTest::keyClick(f.box, Qt::Key_Return);
  f.windows.Flush();

  EXPECT_EQ(f.screen->Get<Grid>("LnrFlexGrid").TextMatrix(3, 1), "40");
  EXPECT_EQ(f.grid->item(2, 0)->text(), QStringLiteral("40"));
  EXPECT_EQ(f.box->geometry(), f.CellRect(3, 2));
  QTest::keyClick(f.box, Qt::Key_Down);
  f.windows.Flush();
  EXPECT_EQ(f.box->geometry(), f.CellRect(4, 2));
}

// The box covers the cell it edits, whole, wherever the table stands: at the top, scrolled into the
// middle, at its end, in either column. Nothing of the old text shows beside it.
TEST(InPlaceEditorViewTest, TheBoxCoversItsCellAtEveryRowAndScroll) {
  InPlaceEditorWindow f;
  f.Open();
  for (const int row : {1, 50, 100})
    for (const int col : {1, 2}) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
      f.ClickCell(row, col);
      ASSERT_TRUE(f.box->isVisible());
      EXPECT_EQ(f.box->geometry(), f.CellRect(row, col));
      test_support::LeavePicture(*f.box->window(), QStringLiteral("row%1_col%2").arg(row).arg(col));
    }
}

// The keys walk the box from cell to cell, and the grid's current cell, which the table highlights,
// walks with it, also where nothing is typed and no cell changes; down the table, the table scrolls
// under the box as the grid does.
TEST(InPlaceEditorViewTest, TheHighlightedCellFollowsTheBox) {
  InPlaceEditorWindow f;
  f.Open();
  f.ClickCell(4, 1);
  struct Step {
    Qt::Key key;
    int row, col;
  };
  std::vector<Step> walk = {{Qt::Key_Right, 4, 2}, {Qt::Key_Up, 3, 2}, {Qt::Key_Up, 2, 2}, {Qt::Key_Left, 2, 1}};
  for (int row = 3; row <= 100; ++row) walk.push_back({Qt::Key_Down, row, 1});
  for (const Step& step : walk) {
    SCOPED_TRACE(std::to_string(step.row) + "," + std::to_string(step.col));
    QTest::keyClick(f.box, step.key);
    f.windows.Flush();
    ASSERT_EQ(f.box->geometry(), f.CellRect(step.row, step.col));
    const QModelIndex current = f.grid->currentIndex();
    EXPECT_EQ(std::pair(current.row() + 1, current.column() + 1), std::pair(step.row, step.col));
    EXPECT_EQ(f.grid->selectionModel()->selectedIndexes(), QModelIndexList{current});
    const QRect cell = f.grid->visualRect(current);
    EXPECT_TRUE(cell.top() >= 0 && cell.bottom() < f.grid->viewport()->height()) << "the row is in sight";
  }
  EXPECT_GT(f.screen->Get<Grid>("LnrFlexGrid").TopRow(), 1) << "the walk scrolled the grid";
}

}  // namespace in_place_editor_view_test
}  // namespace virdal
