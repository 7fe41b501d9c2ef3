#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "gui/platform/look.h"
#include "gui/views/views.h"
#include "platform/form.h"

namespace virdal {

namespace {

constexpr int kTitlePadding = 12;  // a column title's margins and the header's lines

// The code of a key that moves the current cell (KeyCode), 0 for another key.
int MoveCode(int key) {
  switch (key) {
    case Qt::Key_Left: return KeyCode::kLeft;
    case Qt::Key_Up: return KeyCode::kUp;
    case Qt::Key_Right: return KeyCode::kRight;
    case Qt::Key_Down: return KeyCode::kDown;
    case Qt::Key_PageUp: return KeyCode::kPageUp;
    case Qt::Key_PageDown: return KeyCode::kPageDown;
    case Qt::Key_Home: return KeyCode::kHome;
    case Qt::Key_End: return KeyCode::kEnd;
    default: return 0;
  }
}

int ShiftOf(const QKeyEvent& key) { return key.modifiers() & Qt::ControlModifier ? ShiftState::kCtrl : 0; }

// Return and F2 open the current cell's editor, as a click on the cell does.
bool OpensTheCell(const QKeyEvent& key) {
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F2;
}

// A character that starts a number (a digit, a sign, the decimal point, or the comma that a keypad's
// decimal key gives on some layouts) opens the current cell's editor too, and is the first character
// typed there: a comma stays in the cell for CHECK to refuse, never dropped to leave another number.
QString StartOfNumber(const QKeyEvent& key) {
  if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier) || key.text().size() != 1) return {};
  const QChar typed = key.text().at(0);
  return typed.isDigit() || typed == u'-' || typed == u'+' || typed == u'.' || typed == u',' ? key.text() : QString();
}

// A typed character, with which a table view would move its current cell on its own (its search
// for a cell starting with it).
bool SearchesTheTable(const QKeyEvent& key) { return !key.text().isEmpty() && key.text().at(0).isPrint(); }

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
    UserAction([this, row, col] { grid_.UserClickCell(row + HeaderRows(), col + HeaderCols()); });
  });
  QObject::connect(widget_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int top) {
    // A scroll moves no current cell, though the cell may leave the rows shown.
    if (!syncing_) Forward([this, top] { grid_.UserScrollTo(top + HeaderRows()); });
  });
  // The arrows, paging, Home and End move the current cell the table shows, and the grid scrolls to
  // show it; Return, F2 and the start of a number open it. No other key moves it, so that the cell
  // shown current is where the user is.
  Intercept(widget_, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (const int code = MoveCode(key.key())) {
      MoveShownCell(code, ShiftOf(key));
      return true;
    }
    if (OpensTheCell(key) || !StartOfNumber(key).isEmpty()) {
      OpenShownCell(StartOfNumber(key));
      return true;
    }
    return SearchesTheTable(key);
  });
  // The columns fit the width the table's frame leaves them, which changes with the table's size
  // and with its vertical scroll bar.
  Intercept(widget_->viewport(), [this](QEvent* event) {
    if (event->type() == QEvent::Resize) SyncColumnWidths();
    return false;
  });
  FrameWhileFocused();
}

GridView::~GridView() { grid_.SetRowGeometry(nullptr); }

// A row the table does not show yet has the height its rows get.
int GridView::RowHeight(int row) const {
  if (row < HeaderRows()) return Twips(widget_->horizontalHeader()->height());
  const int shown = widget_->rowHeight(row - HeaderRows());
  return Twips(shown > 0 ? shown : widget_->verticalHeader()->defaultSectionSize());
}

int GridView::Border() const { return Twips(widget_->frameWidth()); }

// The table scrolls by rows to the grid's top row, as far as it can: scrolled to its end, it shows
// its last row whole at the bottom, and the row above the rows it then shows whole is cut at the
// top. Worked out from the grid's top row rather than read from the table, which may not have
// scrolled to it yet.
int GridView::TopRowOffset() const {
  const QHeaderView& rows = *widget_->verticalHeader();
  const int top = grid_.TopRow() - HeaderRows();
  if (top < 0 || top >= widget_->rowCount()) return 0;
  const int end = widget_->verticalScrollBar()->maximum();
  const int shown = std::min(top, end);
  const int offset = end > 0 && shown == end ? rows.length() - rows.viewport()->height() : rows.sectionPosition(shown);
  return Twips(rows.sectionPosition(top) - offset);
}

int GridView::PageRows() const {
  const int height = widget_->rowCount() > 0 ? widget_->rowHeight(0) : widget_->verticalHeader()->defaultSectionSize();
  return height > 0 ? widget_->viewport()->height() / height : 1;
}

int GridView::HeaderRows() const { return std::min(grid_.FixedRows(), 1); }

int GridView::HeaderCols() const { return std::min(grid_.FixedCols(), 1); }

// The table scrolls to the grid's top row as the program sets it, which is no scroll of the user's.
void GridView::SyncContent() {
  const QSignalBlocker quiet(widget_);
  const QScopedValueRollback syncing(syncing_, true);
  const std::optional<std::uint64_t> looked = shown_revision_;
  SyncShape();
  SyncCells();
  SyncColumnWidths();
  SyncPosition(looked);
}

void GridView::UserAction(const std::function<void()>& action) {
  const QScopedValueRollback acting(user_acting_, true);
  Forward(action);
}

// The key moves the cell the table shows, which after a fill need not be the grid's current cell.
void GridView::MoveShownCell(int key_code, int shift) {
  UserAction([this, key_code, shift] {
    if (shown_cell_ && grid_.Reachable() && std::pair(grid_.Row(), grid_.Col()) != *shown_cell_) {
      grid_.SetRow(shown_cell_->first);
      grid_.SetCol(shown_cell_->second);
    }
    if (!grid_.UserKeyDown(key_code, shift)) return;
    if (const int top = TopRowShowing(grid_.Row()); top != grid_.TopRow()) grid_.UserScrollTo(top);
  });
}

// As a click on the cell the table shows, scrolled into sight first; what the key typed goes into
// the editor the click gives the focus.
void GridView::OpenShownCell(const QString& typed) {
  if (!shown_cell_) return;
  const Cell cell = *shown_cell_;
  const bool in_sight = RowInSight(cell.first);
  UserAction([this, cell, in_sight, typed] {
    Form& form = grid_.Owner();
    if (!in_sight) grid_.UserScrollTo(TopRowShowing(cell.first));
    const int focus_requests = form.FocusRequests();
    if (!grid_.UserClickCell(cell.first, cell.second) || typed.isEmpty() || form.FocusRequests() == focus_requests)
      return;
    if (Control* editor = form.ActiveControl(); editor && editor->Kind() == ControlKind::TextBox)
      static_cast<TextBox*>(editor)->UserType(typed.toStdString());
  });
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

// A column is as wide as the program makes it, and never narrower than its title, while the
// columns fit the width the table's frame leaves them; where they would not, they share that width
// in proportion, so that the table never scrolls sideways and no column stands partly out of sight.
void GridView::SyncColumnWidths() {
  const QFontMetrics font(widget_->horizontalHeader()->font());
  std::vector<int> wanted;
  int total = 0;
  for (int col = HeaderCols(); col < grid_.Cols(); ++col) {
    const QTableWidgetItem* title = widget_->horizontalHeaderItem(col - HeaderCols());
    const int needed = title && HeaderRows() > 0 ? font.horizontalAdvance(title->text()) + kTitlePadding : 0;
    const int given = grid_.ColWidth(col) >= 0 ? Pixels(grid_.ColWidth(col)) : widget_->horizontalHeader()->defaultSectionSize();
    wanted.push_back(std::max(given, needed));
    total += wanted.back();
  }
  const int room = widget_->viewport()->width();
  const bool shared = total > room && room > 0;
  int left = room;
  for (int at = 0; at < static_cast<int>(wanted.size()); ++at) {
    const bool last = at + 1 == static_cast<int>(wanted.size());
    const int width = !shared ? wanted[at] : last ? left : wanted[at] * room / total;
    left -= width;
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
  item->setForeground(TextColorOn(cell.back, cell.fore));
}

// The top row with which the grid shows `row` whole, scrolled as little as it can be from the rows
// it shows now.
int GridView::TopRowShowing(int row) const {
  const int top = grid_.TopRow();
  if (row < top) return row;
  const auto height = [this](int at) { return widget_->rowHeight(at - HeaderRows()); };
  int first = row, used = height(row);
  while (first > top && used + height(first - 1) <= widget_->viewport()->height()) used += height(--first);
  return first;
}

bool GridView::IsDataCell(Cell cell) const {
  return cell.first >= grid_.FixedRows() && cell.first < grid_.Rows() && cell.second >= grid_.FixedCols() &&
         cell.second < grid_.Cols();
}

// Any part of the row is in the table's rows as they are shown now, or were last shown on a page
// the user has left (a table never shown yet shows none).
bool GridView::RowInSight(int row) const {
  const int at = row - HeaderRows();
  if (widget_->testAttribute(Qt::WA_PendingResizeEvent) || at < 0 || at >= widget_->rowCount()) return false;
  const int top = widget_->rowViewportPosition(at);
  return top < widget_->viewport()->height() && top + widget_->rowHeight(at) > 0;
}

// The grid's current cell is where the user is after the user's own click or key, and where the
// program moves it to a cell in sight without writing that cell (an editor opened there, a box moved
// on). A cell the program wrote last (a fill walks every cell and leaves the last one current) or
// one out of sight is not: the table keeps the cell it showed, while that is in sight, else shows
// the first cell of its top row.
GridView::Cell GridView::CellToShow(Cell current, bool written) const {
  if (IsDataCell(current) && RowInSight(current.first) && (user_acting_ || !written)) return current;
  if (shown_cell_ && IsDataCell(*shown_cell_) && RowInSight(shown_cell_->first)) return *shown_cell_;
  const int top = std::clamp(grid_.TopRow(), grid_.FixedRows(), std::max(grid_.FixedRows(), grid_.Rows() - 1));
  return {top, grid_.FixedCols()};
}

// `looked`: the grid's cell revision the table showed before this update (nothing: none yet).
void GridView::SyncPosition(std::optional<std::uint64_t> looked) {
  const int top = grid_.TopRow() - HeaderRows();
  if (widget_->verticalScrollBar()->value() != top) widget_->verticalScrollBar()->setValue(top);
  const Cell current{grid_.Row(), grid_.Col()};
  const bool written = !looked || grid_.CellRevision(current.first, current.second) > *looked;
  if (user_acting_ || written || current != grid_cell_seen_ || !shown_cell_ || !IsDataCell(*shown_cell_))
    shown_cell_ = CellToShow(current, written);
  grid_cell_seen_ = current;
  const int row = shown_cell_->first - HeaderRows(), col = shown_cell_->second - HeaderCols();
  if (widget_->currentRow() != row || widget_->currentColumn() != col) widget_->setCurrentCell(row, col);
}

}  // namespace virdal
