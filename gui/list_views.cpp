#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "gui/views.h"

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
    Forward([this, top] { list_.SetTopIndex(top); });
  });
}

void ListBoxView::SyncContent() {
  const QSignalBlocker quiet(widget_);
  const QSignalBlocker quiet_scroll(widget_->verticalScrollBar());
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
  widget_->verticalScrollBar()->setValue(list_.TopIndex());
}

ComboBoxView::ComboBoxView(ComboBox& combo, ViewHost& host)
    : ControlView(combo, new QComboBox, host), combo_(combo), widget_(static_cast<QComboBox*>(widget())) {
  widget_->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(widget_, &QComboBox::activated, [this](int row) { Forward([this, row] { combo_.UserChoose(row); }); });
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
  widget_->setCurrentIndex(combo_.ListIndex());
  if (editable) widget_->setEditText(QString::fromStdString(combo_.Text()));
}

}  // namespace virdal
