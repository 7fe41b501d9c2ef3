#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>
#include <utility>

#include "gui/views/views.h"

namespace virdal {

namespace {

QStringList ItemsOf(const ListControl& list) {
  QStringList items;
  for (int row = 0; row < list.ListCount(); ++row) items << QString::fromStdString(list.List(row));
  return items;
}

QStringList ItemsOf(const QListWidget& widget) {
  QStringList items;
  for (int row = 0; row < widget.count(); ++row) items << widget.item(row)->text();
  return items;
}

QStringList ItemsOf(const QComboBox& widget) {
  QStringList items;
  for (int row = 0; row < widget.count(); ++row) items << widget.itemText(row);
  return items;
}

// A key that moves a list box's entry while it has the focus: the arrows, the page keys and, on a
// list without an edit part, Home, End and the letters that find an entry.
bool MovesEntry(const QKeyEvent& key, bool editable) {
  if (key.modifiers() & Qt::AltModifier) return false;
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      return !editable;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return false;
    default:
      return !editable && !key.text().isEmpty();
  }
}

// A list box that tells which of Qt's reports of a chosen entry are the user's own choices: an
// entry picked in the drop-down, or a key that moves the entry while the box has the focus. Qt
// also reports the entry that matches the edit text as chosen when the focus leaves the box or its
// drop-down opens, which is no choice.
class ChoiceComboBox : public QComboBox {
 public:
  ChoiceComboBox() { setFocusPolicy(Qt::StrongFocus); }
  bool UserChoosing() const { return keyed_ || picked_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QScopedValueRollback keyed(keyed_, MovesEntry(*event, isEditable()));
    QComboBox::keyPressEvent(event);
  }
  // The wheel over a closed box scrolls the page around it, even where the box kept the focus
  // after its drop-down was closed: the user chooses with the drop-down (where the wheel scrolls
  // the entries) or the keys.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
  // Qt reports a pick in the drop-down right after closing it; a drop-down closed without a pick
  // (Escape, a click elsewhere) reports nothing, and the mark is gone before the next event.
  void showPopup() override {
    QComboBox::showPopup();
    dropped_down_ = true;
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!std::exchange(dropped_down_, false)) return;
    picked_ = true;
    QTimer::singleShot(0, this, [this] { picked_ = false; });
  }

 private:
  bool keyed_ = false;
  bool dropped_down_ = false;
  bool picked_ = false;
};

}  // namespace

ListBoxView::ListBoxView(ListBox& list, ViewHost& host)
    : ControlView(list, new QListWidget, host), list_(list), widget_(static_cast<QListWidget*>(widget())) {
  widget_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // A key or any other change of the current row: the view finishes its own change of the
  // selection after this signal, so a choice the program refused is shown again once it has.
  QObject::connect(widget_, &QListWidget::currentRowChanged, [this](int row) {
    Forward([this, row] { list_.UserChoose(row); });
    QMetaObject::invokeMethod(widget_, [this] { Sync(); }, Qt::QueuedConnection);
  });
  Intercept(widget_->viewport(), [this](QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
      row_before_press_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? widget_->currentRow() : -1;
    return false;
  });
  FrameWhileFocused();
  // Comes after any change of row the press made, and after the press has highlighted its row:
  // a choice the program refused (and put back) must not stay highlighted.
  QObject::connect(widget_, &QListWidget::pressed, [this](const QModelIndex& index) {
    const int row = index.row();
    if (row == std::exchange(row_before_press_, -1))
      Forward([this, row] { list_.UserChoose(row); });
    else
      Sync();
  });
  // Scrolling is no event of the list, but its first visible line is a property the program reads.
  QObject::connect(widget_->verticalScrollBar(), &QScrollBar::valueChanged, [this](int top) {
    if (!showing_top_) Forward([this, top] { list_.SetTopIndex(top); });
  });
}

void ListBoxView::SyncContent() {
  const QSignalBlocker quiet(widget_);
  const QStringList items = ItemsOf(list_);
  if (ItemsOf(*widget_) != items) {
    widget_->clear();
    widget_->addItems(items);
  }
  // The highlight is the model's row alone, whatever the view selected on its own.
  if (list_.ListIndex() >= 0)
    widget_->setCurrentRow(list_.ListIndex(), QItemSelectionModel::ClearAndSelect);
  else
    widget_->setCurrentRow(-1, QItemSelectionModel::Clear);
  // The view scrolls with its scroll bar, so the bar's signal must reach it: only the program does
  // not hear the line it set itself.
  const QScopedValueRollback showing_top(showing_top_, true);
  widget_->verticalScrollBar()->setValue(list_.TopIndex());
}

// Only the user's own choices reach the list; any other report of a chosen entry leaves the
// list showing what the program holds.
ComboBoxView::ComboBoxView(ComboBox& combo, ViewHost& host)
    : ControlView(combo, new ChoiceComboBox, host), combo_(combo), widget_(static_cast<QComboBox*>(widget())) {
  widget_->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(widget_, &QComboBox::activated, [this](int row) {
    if (static_cast<const ChoiceComboBox*>(widget_)->UserChoosing())
      Forward([this, row] { combo_.UserChoose(row); });
    else
      Sync();
  });
}

void ComboBoxView::SyncContent() {
  const QSignalBlocker quiet(widget_);
  const bool editable = combo_.Style() != ComboBox::kDropdownList;
  if (widget_->isEditable() != editable) {
    widget_->setEditable(editable);
    if (editable) {
      QObject::connect(widget_->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        Forward([this, text] { combo_.UserType(text.toStdString()); });
      });
    }
  }
  const QStringList items = ItemsOf(combo_);
  if (ItemsOf(*widget_) != items) {
    widget_->clear();
    widget_->addItems(items);
  }
  // The drop-down and the arrow keys start from the entry the box shows.
  widget_->setCurrentIndex(combo_.ShownRow());
  if (editable) widget_->setEditText(QString::fromStdString(combo_.Text()));
}

}  // namespace virdal
