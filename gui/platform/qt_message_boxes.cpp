#include "gui/platform/qt_message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "gui/platform/japanese_texts.h"
#include "gui/platform/look.h"

namespace virdal {

namespace {

// The buttons of each button code (the low three bits of the style), in their order on the box,
// with the answer each gives.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(int style) {
  using B = QMessageBox;
  switch (style & 0x7) {
    case 1: return {{B::Ok, MsgAnswer::kOk}, {B::Cancel, MsgAnswer::kCancel}};
    case 2: return {{B::Abort, 3}, {B::Retry, 4}, {B::Ignore, 5}};
    case 3: return {{B::Yes, MsgAnswer::kYes}, {B::No, MsgAnswer::kNo}, {B::Cancel, MsgAnswer::kCancel}};
    case 4: return {{B::Yes, MsgAnswer::kYes}, {B::No, MsgAnswer::kNo}};
    case 5: return {{B::Retry, 4}, {B::Cancel, MsgAnswer::kCancel}};
    default: return {{B::Ok, MsgAnswer::kOk}};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtMessageBoxes::MsgBox(const std::string& prompt, int style, const std::string& title) {
  // The windows are brought up to date first: doing so may find the display gone, and then nobody
  // reads the box.
  QWidget* owner = PrepareOwner ? PrepareOwner() : nullptr;
  if (AnswerUnread)
    if (const auto answer = AnswerUnread(prompt, style, title)) return *answer;
  const int answer = ShowMessageBox(owner, prompt, style, title);
  if (Answered) Answered(style, answer);
  return answer;
}

int ShowMessageBox(QWidget* owner, const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(owner);
  box.setTextFormat(Qt::PlainText);
  box.setText(DisplayText(prompt));
  box.setWindowTitle(QString::fromStdString(title));
  box.setIcon(IconOf(style));
  const auto buttons = ButtonsOf(style);
  for (const auto& [button, answer] : buttons) box.addButton(button)->setText(StandardButtonText(button));
  const auto default_at = static_cast<std::size_t>((style >> 8) & 0x3);
  if (default_at < buttons.size()) box.setDefaultButton(buttons[default_at].first);
  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  for (const auto& [button, answer] : buttons)
    if (button == pressed) return answer;
  return buttons.size() > 1 ? MsgAnswer::kCancel : MsgAnswer::kOk;
}

}  // namespace virdal
