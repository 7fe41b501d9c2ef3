/*
 * Shows a text box as a QLineEdit or, when it is multi-line, a QPlainTextEdit; just one of line_
 * and lines_ is set. A typed character passes the model's OnKeyPress first, which may drop or
 * replace it. The resulting edit reaches the model through Edited as a user's change, and
 * SyncContent brings the model's text back. Line ends are converted on both ways.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "gui/look.h"
#include "gui/views.h"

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

}  // namespace

TextBoxView::TextBoxView(TextBox& box, ViewHost& host)
    : ControlView(box, EditorFor(box), host),
      box_(box),
      line_(qobject_cast<QLineEdit*>(widget())),
      lines_(qobject_cast<QPlainTextEdit*>(widget())) {
  if (line_) {
    QObject::connect(line_, &QLineEdit::textEdited, [this](const QString& text) { Edited(text); });
  } else {
    lines_->setTabChangesFocus(true);
    QObject::connect(lines_, &QPlainTextEdit::textChanged, [this] { Edited(lines_->toPlainText()); });
  }
  Intercept(widget(), [this](QEvent* event) { return KeyPressed(event); });
  // A QPlainTextEdit gets its mouse events on its viewport, not on itself.
  QWidget* clickable = lines_ ? lines_->viewport() : widget();
  Intercept(clickable, [this](QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) Forward([this] { box_.UserClick(); });
    return false;
  });
}

bool TextBoxView::KeyPressed(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // Counted in code points, so a character that takes two UTF-16 units is still one; arrow keys
  // give no text and pass by.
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
      // insert() does not emit textEdited, so the model is told here; insertPlainText below emits
      // textChanged, which does it.
      Edited(line_->text());
    } else {
      lines_->insertPlainText(text);
    }
  }
  return true;
}

void TextBoxView::Edited(const QString& text) {
  const std::string kept = Kept(box_, text);
  Forward([this, &kept] { box_.SetText(kept, Cause::User); });
}

void TextBoxView::SyncContent() {
  const QString text = Shown(box_);
  if (line_) {
    // The limit holds for typing; a longer text that the program set is still shown whole.
    const int limit = box_.MaxLength() > 0 ? std::max<int>(box_.MaxLength(), text.size()) : 32767;
    // Comes before setText, which cuts at the limit: MaxLength 5 with 8 characters gives 8, and
    // MaxLength 0 gives 32767.
    line_->setMaxLength(limit);
    if (line_->text() != text) line_->setText(text);
    line_->setReadOnly(box_.Locked());
    return;
  }
  if (lines_->toPlainText() != text) {
    // textChanged also fires for text set by code and would send it back as the user's edit.
    const QSignalBlocker quiet(lines_);
    lines_->setPlainText(text);
  }
  lines_->setReadOnly(box_.Locked());
}

}  // namespace virdal
