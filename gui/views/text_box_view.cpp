#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>

#include "gui/platform/look.h"
#include "gui/views/views.h"

namespace virdal {

namespace {

// A multi-line box keeps its lines joined with CR LF, as the platform's edit control does.
QString Shown(const TextBox& box) {
  QString text = QString::fromStdString(box.Text());
  if (box.MultiLine()) text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text;
}

std::string Kept(const TextBox& box, QString text) {
  if (box.MultiLine()) text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text.toStdString();
}

QWidget* EditorFor(const TextBox& box) {
  if (box.MultiLine()) return new QPlainTextEdit;
  return new QLineEdit;
}

// The key code of Enter, Escape and the arrow keys; 0 for the others.
int KeyCodeOf(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return KeyCode::kEnter;
    case Qt::Key_Escape:
      return KeyCode::kEscape;
    case Qt::Key_Left:
      return KeyCode::kLeft;
    case Qt::Key_Up:
      return KeyCode::kUp;
    case Qt::Key_Right:
      return KeyCode::kRight;
    case Qt::Key_Down:
      return KeyCode::kDown;
    default:
      return 0;
  }
}

// What the input method is told of the box, besides what the editor tells of itself (a multi-line
// box): a half-width box prefers Latin input, so that an input method that honours the hint starts
// there instead of composing kana (the user may still switch it).
Qt::InputMethodHints HintsFor(InputMethodMode mode, Qt::InputMethodHints editor) {
  editor &= ~Qt::ImhPreferLatin;
  return mode == InputMethodMode::kHalfWidthAlphanumeric ? editor | Qt::ImhPreferLatin : editor;
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

TextBoxView::TextBoxView(TextBox& box, ViewHost& host)
    : ControlView(box, EditorFor(box), host),
      box_(box),
      line_(qobject_cast<QLineEdit*>(widget())),
      lines_(qobject_cast<QPlainTextEdit*>(widget())),
      composition_(*widget()) {
  if (line_) {
    QObject::connect(line_, &QLineEdit::textEdited, [this](const QString& text) { Edited(text); });
  } else {
    lines_->setTabChangesFocus(true);
    QObject::connect(lines_, &QPlainTextEdit::textChanged, [this] { Edited(lines_->toPlainText()); });
  }
  Intercept(widget(), [this](QEvent* event) { return KeyPressed(event); });
  Intercept(widget(), [this](QEvent* event) {
    composition_.Watch(*event);
    return false;
  });
  QWidget* clickable = lines_ ? lines_->viewport() : widget();
  Intercept(clickable, [this](QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) Forward([this] { box_.UserClick(); });
    return false;
  });
}

bool TextBoxView::KeyDown(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  int code = KeyCodeOf(key->key());
  if (code == 0 || !box_.OnKeyDown) return false;
  Forward([this, &code, key] { box_.OnKeyDown(code, ShiftOf(key->modifiers())); });
  return code == 0;
}

bool TextBoxView::KeyPressed(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  if (KeyDown(event)) return true;
  // A key held with Ctrl is a shortcut of the box (select all, copy, paste), not a typed character.
  if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) return false;
  const QList<uint> typed = static_cast<QKeyEvent*>(event)->text().toUcs4();
  if (typed.size() != 1 || !box_.OnKeyPress) return false;
  const int original = static_cast<int>(typed.front());
  int key = original;
  Forward([this, &key] { box_.OnKeyPress(key); });
  if (key == original) return false;
  // Dropped, or changed into another character that is typed in its place.
  if (key >= ' ' && !box_.Locked()) {
    const char32_t replaced = static_cast<char32_t>(key);
    const QString text = QString::fromUcs4(&replaced, 1);
    if (line_) {
      line_->insert(text);
      Edited(line_->text());
    } else {
      lines_->insertPlainText(text);
    }
  }
  return true;
}

// An input method commits what it composed into the box as the focus leaves it, also when the
// program hides the box (a scroll of the table under it): a box the program hid takes no more of the
// user's text, which is dropped with it. The box shows the program's text when it shows again.
void TextBoxView::Edited(const QString& text) {
  if (!box_.Visible()) return;
  const std::string kept = Kept(box_, text);
  Forward([this, &kept] { box_.SetText(kept, Cause::User); });
}

void TextBoxView::SetGeometry(const QRect& laid_out) {
  laid_out_ = laid_out;
  Cover();
}

// The program lays a box over a table's cell by its own reckoning of the cell in twips (a little
// below the row's top, over the right part of the cell), which the table's drawn rows and columns
// need not match: the box covers the cell under the corner the program gave it, as far as the
// table shows the cell.
void TextBoxView::Cover() {
  QWidget* area = widget()->parentWidget();
  QRect place = laid_out_;
  for (const QTableView* table : area ? area->findChildren<QTableView*>(Qt::FindDirectChildrenOnly) : QList<QTableView*>()) {
    if (!table->isVisibleTo(area) || !table->geometry().contains(laid_out_.topLeft())) continue;
    const QModelIndex cell = table->indexAt(table->viewport()->mapFrom(area, laid_out_.topLeft()));
    const QRect shown = cell.isValid() ? table->visualRect(cell).intersected(table->viewport()->rect()) : QRect();
    if (!shown.isEmpty()) place = QRect(table->viewport()->mapTo(area, shown.topLeft()), shown.size());
    break;
  }
  if (widget()->geometry() != place) widget()->setGeometry(place);
}

void TextBoxView::SyncContent() {
  // The table under the box may have scrolled since it was laid out.
  if (!laid_out_.isNull()) Cover();
  const Qt::InputMethodHints hints = HintsFor(box_.InputMode(), widget()->inputMethodHints());
  if (widget()->inputMethodHints() != hints) widget()->setInputMethodHints(hints);
  const QString text = Shown(box_);
  if (line_) {
    // The limit holds for typing; a longer text that the program set is still shown whole.
    const int limit = box_.MaxLength() > 0 ? std::max<int>(box_.MaxLength(), text.size()) : 32767;
    // Setting the limit sets the text again, which drops the user's selection.
    if (line_->maxLength() != limit) line_->setMaxLength(limit);
    if (line_->text() != text) line_->setText(text);
    line_->setReadOnly(box_.Locked());
    SyncSelection();
    return;
  }
  if (lines_->toPlainText() != text) {
    const QSignalBlocker quiet(lines_);
    lines_->setPlainText(text);
  }
  lines_->setReadOnly(box_.Locked());
}

// Selections count characters, the line edit UTF-16 units.
void TextBoxView::SyncSelection() {
  if (box_.SelectionRequests() == selection_shown_) return;
  selection_shown_ = box_.SelectionRequests();
  const QString text = Shown(box_);
  const auto units = [&text](int chars) {
    int unit = 0;
    for (int counted = 0; counted < chars && unit < text.size(); ++counted)
      unit += text.at(unit).isHighSurrogate() ? 2 : 1;
    return unit;
  };
  const int start = units(box_.SelStart());
  line_->setSelection(start, units(box_.SelStart() + box_.SelLength()) - start);
}

}  // namespace virdal
