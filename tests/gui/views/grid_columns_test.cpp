// The columns of every table screen's grids on the shipped models fit the grid's frame, at the
// designed size and at twice the scale: the table never scrolls sideways, and every title and
// value stands whole in its column whatever key the user presses.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <map>
#include <ostream>
#include <string>

#include "support/picture.h"
#include "support/real_time.h"
#include "support/table_page.h"
#include "support/test_again.h"

namespace virdal {
namespace grid_columns_test {

using test_support::Settle;
using test_support::TablePage;

struct TableScreen {
  const char* name;
  const char* def_file;
  // The device's items that bring the grid up after UPLOAD: a user table chosen as the input type,
  // the linearization on.
  std::map<std::string, std::string> held;
  const char* grid;
  // The user turns the linearization on after UPLOAD.
  bool linearization_on = false;
};

void PrintTo(const TableScreen& screen, std::ostream* out) { *out << screen.name; }

// Each screen that has a grid, with each grid it shows.
const TableScreen kTableScreens[] = {
    {"QHY", "QHY.def", {}, "LnrFlexGrid"},
    {"QDE2", "QDE2.def", {}, "LnrFlexGrid", true},
    {"G2YM2", "G2YM2.def", {}, "LnrFlexGrid", true},
    {"G2YPA2", "G2YPA2.def", {{"61", "1"}}, "LnrFlexGrid"},
    {"G2YU_linearizer", "G2YU.def", {}, "LnrFlexGrid", true},
    {"G2YU_user_tc", "G2YU.def", {{"10", "User's TC"}}, "TCFlexGrid"},
    {"G2YU_user_rtd", "G2YU.def", {{"10", "User's RTD"}}, "RTDFlexGrid"},
    {"G8YV2_linearizer", "G8YV2.def", {{"25", "1"}}, "LnrFlexGrid"},
    {"G8YT2_user_tc", "G8YT2.def", {{"10", "13"}}, "TCFlexGrid"},
    {"G8YR2_user_rtd", "G8YR2.def", {{"10", "8"}}, "RTDFlexGrid"},
    {"G2YPA4", "G2YPA4.def", {{"10", "1"}}, "LnrFlexGrid"},
    {"G2YPA5", "G2YPA5.def", {{"10", "1"}}, "LnrFlexGrid"},
};

// The widest value a table takes: the linearizer's lowest, with its decimals.
constexpr const char* kWidestValue = "-32000.00";

// A text stands whole in a width: its advance and the margins of a cell or a title.
bool Whole(const QFontMetrics& font, const QString& text, int width) { return font.horizontalAdvance(text) + 8 <= width; }

// Every column lies within the table's frame, side by side from its left edge.
void ExpectEveryColumnInSight(const QTableWidget& table) {
  const QHeaderView& titles = *table.horizontalHeader();
  EXPECT_EQ(table.horizontalScrollBar()->value(), 0) << "the table scrolled sideways";
  for (int col = 0; col < table.columnCount(); ++col) {
    EXPECT_GE(titles.sectionViewportPosition(col), 0) << "column " << col + 1;
    EXPECT_LE(titles.sectionViewportPosition(col) + titles.sectionSize(col), table.viewport()->width())
        << "column " << col + 1;
  }
}

// `picture`: the name of the picture left of the grid's page.
void ExpectColumnsFit(const TableScreen& screen, const QString& picture) {
  SCOPED_TRACE(screen.name);
  TablePage f(screen.def_file, screen.held, screen.grid, screen.linearization_on);
  ASSERT_TRUE(f.Ready());
  f.grid.SetTextMatrix(2, f.grid.Cols() - 1, kWidestValue);
  Settle(f);
  const QTableWidget& table = *f.table;
  EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0) << "the table scrolls sideways";
  int widths = 0;
  for (int col = 0; col < table.columnCount(); ++col) widths += table.columnWidth(col);
  EXPECT_LE(widths, table.viewport()->width());

  const QFontMetrics title_font(table.horizontalHeader()->font()), cell_font(table.font());
  for (int col = 0; col < table.columnCount(); ++col) {
    const int width = table.columnWidth(col);
    if (const QTableWidgetItem* title = table.horizontalHeaderItem(col)) {
      EXPECT_TRUE(Whole(title_font, title->text(), width)) << "the title \"" << title->text().toStdString() << "\"";
    }
    for (int row = 0; row < table.rowCount(); ++row) {
      if (const QTableWidgetItem* cell = table.item(row, col)) {
        EXPECT_TRUE(Whole(cell_font, cell->text(), width)) << "the value \"" << cell->text().toStdString() << "\"";
      }
    }
  }
  ExpectEveryColumnInSight(table);
  test_support::LeavePicture(*f.table->window(), picture);

  // The user walks the table by keys: every column stays whole in sight.
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Right, Qt::NoModifier}, std::pair{Qt::Key_End, Qt::NoModifier},
                                       std::pair{Qt::Key_PageDown, Qt::NoModifier}, std::pair{Qt::Key_Left, Qt::NoModifier},
                                       std::pair{Qt::Key_End, Qt::ControlModifier}, std::pair{Qt::Key_Home, Qt::NoModifier}}) {
    f.Press(key, modifiers);
    ExpectEveryColumnInSight(table);
  }
}

class GridColumnsTest : public testing::TestWithParam<TableScreen> {};

TEST_P(GridColumnsTest, TheColumnsFitTheFrameAtTheDesignedSize) { ExpectColumnsFit(GetParam(), QStringLiteral("columns")); }

INSTANTIATE_TEST_SUITE_P(ShippedModels, GridColumnsTest, testing::ValuesIn(kTableScreens),
                         [](const testing::TestParamInfo<TableScreen>& screen) { return std::string(screen.param.name); });

// The same at twice the scale (QT_SCALE_FACTOR=2), in a process of its own that Qt starts scaled.
TEST(GridColumnsAtTwiceTheScaleTest, TheColumnsFitTheFrameOnEveryTableScreen) {
  if (qGuiApp->devicePixelRatio() == 2.0) {
    for (const TableScreen& screen : kTableScreens)
      ExpectColumnsFit(screen, QStringLiteral("twice_the_scale_") + QString::fromLatin1(screen.name));
    return;
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  // A hang guard for the whole walk, each screen's UPLOAD included.
  const test_support::TestRun run = test_support::RunCurrentTestAgain(environment, 4 * test_support::kHangGuardMs);
  test_support::ExpectPassedAlone(run);
}

}  // namespace grid_columns_test
}  // namespace virdal
