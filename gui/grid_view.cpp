#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <optional>

#include "gui/look.h"
#include "gui/views.h"

namespace virdal {

namespace {

constexpr int kTitlePadding = 12;  // a column title's margins and the header's lines

}  // namespace

GridView::GridView(Grid& grid, ViewHost& host)
    : ControlView(grid, new QTableWidget, host), grid_(grid), widget_(static_cast<QTableWidget*>(widget())) {
  widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the next control, as it does from every other control; the arrows move
  // between the cells.
  widget_->setTabKeyNavigation(false);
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
  SyncColumnWidths();
  SyncPosition();
}

// Each setting is made only where the table differs: the grid is brought up to date after every
// change of a cell or of the current cell.
void GridView::SyncShape() {
  const int rows = std::max(0, grid_.Rows() - HeaderRows()), cols = std::max(0, grid_.Cols() - HeaderCols());
  if (widget_->rowCount() != rows) widget_->setRowCount(rows);
  if (widget_->columnCount() != cols) widget_->setColumnCount(cols);
  widget_->horizontalHeader()->setVisible(HeaderRows() > 0);
  widget_->verticalHeader()->setVisible(HeaderCols() > 0);
  if (HeaderCols() > 0 && grid_.ColWidth(0) >= 0) widget_->verticalHeader()->setFixedWidth(Pixels(grid_.ColWidth(0)));
}

// A column is as wide as the program makes it, and never narrower than its title.
void GridView::SyncColumnWidths() {
  const QFontMetrics font(widget_->horizontalHeader()->font());
  for (int col = HeaderCols(); col < grid_.Cols(); ++col) {
    const int at = col - HeaderCols();
    const QTableWidgetItem* title = widget_->horizontalHeaderItem(at);
    const int needed = title && HeaderRows() > 0 ? font.horizontalAdvance(title->text()) + kTitlePadding : 0;
    const int width = std::max(grid_.ColWidth(col) >= 0 ? Pixels(grid_.ColWidth(col)) : -1, needed);
    if (width > 0 && widget_->columnWidth(at) != width) widget_->setColumnWidth(at, width);
  }
}

// Only the cells changed since the table last looked, and among them those that differ from what
// it shows, are touched: a table filled or checked value by value is brought up to date many
// times, and most of it stays as it was.
void GridView::SyncCells() {
  const ShownShape shape{grid_.Rows(), grid_.Cols(), HeaderRows(), HeaderCols()};
  if (shape != shown_shape_) {
    shown_shape_ = shape;
    shown_.assign(static_cast<std::size_t>(std::max(0, shape.rows * shape.cols)), std::nullopt);
    shown_revision_.reset();
  }
  const std::uint64_t revision = grid_.CellsRevision();
  if (shown_revision_ == revision) return;
  for (int row = 0; row < shape.rows; ++row) {
    for (int col = 0; col < shape.cols; ++col) {
      if (row < shape.header_rows && col < shape.header_cols) continue;
      if (shown_revision_ && grid_.CellRevision(row, col) <= *shown_revision_) continue;
      const ShownCell now{grid_.TextMatrix(row, col), grid_.CellBackColor(row, col), grid_.CellForeColor(row, col)};
      std::optional<ShownCell>& shown = shown_[static_cast<std::size_t>(row * shape.cols + col)];
      if (shown == now) continue;
      ShowCell(row, col, now);
      shown = now;
    }
  }
  shown_revision_ = revision;
}

// A cell of the first fixed row or column is a header, which shows the text alone.
void GridView::ShowCell(int row, int col, const ShownCell& cell) {
  const int header_rows = HeaderRows(), header_cols = HeaderCols();
  const QString text = QString::fromStdString(cell.text);
  if (row < header_rows || col < header_cols) {
    const bool column_title = row < header_rows;
    const int at = column_title ? col - header_cols : row - header_rows;
    QTableWidgetItem* title = column_title ? widget_->horizontalHeaderItem(at) : widget_->verticalHeaderItem(at);
    if (title) {
      title->setText(text);
    } else if (column_title) {
      widget_->setHorizontalHeaderItem(at, new QTableWidgetItem(text));
    } else {
      widget_->setVerticalHeaderItem(at, new QTableWidgetItem(text));
    }
    return;
  }
  QTableWidgetItem* item = widget_->item(row - header_rows, col - header_cols);
  if (!item) {
    item = new QTableWidgetItem;
    widget_->setItem(row - header_rows, col - header_cols, item);
  }
  item->setText(text);
  item->setBackground(ColorOf(cell.back));
  item->setForeground(ColorOf(cell.fore));
}

void GridView::SyncPosition() {
  const int row = grid_.Row() - HeaderRows(), col = grid_.Col() - HeaderCols();
  if (widget_->currentRow() != row || widget_->currentColumn() != col) widget_->setCurrentCell(row, col);
  const int top = grid_.TopRow() - HeaderRows();
  if (widget_->verticalScrollBar()->value() != top) widget_->verticalScrollBar()->setValue(top);
}

}  // namespace virdal
