#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "gui/look.h"
#include "gui/views.h"

namespace virdal {

GridView::GridView(Grid& grid, ViewHost& host)
    : ControlView(grid, new QTableWidget, host), grid_(grid), widget_(static_cast<QTableWidget*>(widget())) {
  widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  widget_->setSelectionMode(QAbstractItemView::SingleSelection);
  widget_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  grid_.SetRowGeometry(this);
  QObject::connect(widget_, &QTableWidget::cellClicked, [this](int row, int col) {
    Forward([this, row, col] { grid_.UserClickCell(row + HeaderRows(), col + HeaderCols()); });
  });
  QObject::connect(widget_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int top) {
    Forward([this, top] { grid_.UserScrollTo(top + HeaderRows()); });
  });
}

GridView::~GridView() { grid_.SetRowGeometry(nullptr); }

// A row the table does not show yet has the height its rows get.
int GridView::RowHeight(int row) const {
  if (row < HeaderRows()) return Twips(widget_->horizontalHeader()->height());
  const int shown = widget_->rowHeight(row - HeaderRows());
  return Twips(shown > 0 ? shown : widget_->verticalHeader()->defaultSectionSize());
}

int GridView::Border() const { return Twips(widget_->frameWidth()); }

int GridView::HeaderRows() const { return std::min(grid_.FixedRows(), 1); }

int GridView::HeaderCols() const { return std::min(grid_.FixedCols(), 1); }

void GridView::SyncContent() {
  const QSignalBlocker quiet(widget_);
  const QSignalBlocker quiet_scroll(widget_->verticalScrollBar());
  SyncShape();
  SyncCells();
  SyncPosition();
}

void GridView::SyncShape() {
  widget_->setRowCount(std::max(0, grid_.Rows() - HeaderRows()));
  widget_->setColumnCount(std::max(0, grid_.Cols() - HeaderCols()));
  widget_->horizontalHeader()->setVisible(HeaderRows() > 0);
  widget_->verticalHeader()->setVisible(HeaderCols() > 0);
  if (HeaderCols() > 0 && grid_.ColWidth(0) >= 0) widget_->verticalHeader()->setFixedWidth(Pixels(grid_.ColWidth(0)));
  for (int col = HeaderCols(); col < grid_.Cols(); ++col)
    if (grid_.ColWidth(col) >= 0) widget_->setColumnWidth(col - HeaderCols(), Pixels(grid_.ColWidth(col)));
}

void GridView::SyncCells() {
  const int header_rows = HeaderRows(), header_cols = HeaderCols();
  QStringList column_titles, row_titles;
  for (int col = header_cols; col < grid_.Cols(); ++col)
    column_titles << QString::fromStdString(grid_.TextMatrix(0, col));
  for (int row = header_rows; row < grid_.Rows(); ++row)
    row_titles << QString::fromStdString(grid_.TextMatrix(row, 0));
  if (header_rows) widget_->setHorizontalHeaderLabels(column_titles);
  if (header_cols) widget_->setVerticalHeaderLabels(row_titles);
  for (int row = header_rows; row < grid_.Rows(); ++row) {
    for (int col = header_cols; col < grid_.Cols(); ++col) {
      QTableWidgetItem* cell = widget_->item(row - header_rows, col - header_cols);
      if (!cell) {
        cell = new QTableWidgetItem;
        widget_->setItem(row - header_rows, col - header_cols, cell);
      }
      cell->setText(QString::fromStdString(grid_.TextMatrix(row, col)));
      cell->setBackground(ColorOf(grid_.CellBackColor(row, col)));
      cell->setForeground(ColorOf(grid_.CellForeColor(row, col)));
    }
  }
}

void GridView::SyncPosition() {
  widget_->setCurrentCell(grid_.Row() - HeaderRows(), grid_.Col() - HeaderCols());
  widget_->verticalScrollBar()->setValue(grid_.TopRow() - HeaderRows());
}

}  // namespace virdal
