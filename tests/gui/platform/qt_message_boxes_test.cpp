#include "gui/platform/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "gui/platform/japanese_texts.h"

namespace virdal {
namespace qt_message_boxes_test {

struct Shown {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool has_picture = false;
  QStringList buttons;
};

// Shows a box of the style and, once it is up, notes what it shows and presses its first button.
Shown ShowBox(int style) {
  Shown shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown.icon = box->icon();
    shown.has_picture = !box->iconPixmap().isNull();
    for (QAbstractButton* button : box->buttons()) shown.buttons << button->text();
    box->buttons().front()->click();
  });
  QtMessageBoxes boxes;
  boxes.MsgBox("本文", style, "VIRDAL");
  return shown;
}

// The icon of the style's icon bits, drawn; buttons in Japanese, as Qt translates them or, where
// it has no translation, as the program words them.
TEST(QtMessageBoxesTest, ABoxShowsTheIconOfItsStyleAndJapaneseButtons) {
  const struct {
    int style;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
  } cases[] = {
      {MsgStyle::kOk, QMessageBox::NoIcon, {QMessageBox::Ok}},
      {16, QMessageBox::Critical, {QMessageBox::Ok}},
      {MsgStyle::kYesNoCancelQuestion, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
      {MsgStyle::kYesNoExclamationNoDefault, QMessageBox::Warning, {QMessageBox::Yes, QMessageBox::No}},
      {64 + MsgStyle::kOkCancel, QMessageBox::Information, {QMessageBox::Ok, QMessageBox::Cancel}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const Shown shown = ShowBox(c.style);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.has_picture, c.icon != QMessageBox::NoIcon);
    QStringList expected;
    for (QMessageBox::StandardButton button : c.buttons) expected << StandardButtonText(button);
    std::sort(expected.begin(), expected.end());
    QStringList buttons = shown.buttons;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, expected);
  }
  for (const auto& [button, english] : {std::pair{QMessageBox::Yes, "&Yes"}, std::pair{QMessageBox::No, "&No"},
                                        std::pair{QMessageBox::Cancel, "Cancel"}}) {
    const QString text = StandardButtonText(button);
    EXPECT_NE(text, QString::fromLatin1(english));
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        << text.toStdString();
  }
}

// The windows are brought up to date before a box is asked for, and doing so may find that
// nobody can read it any more (the display has gone): the box is then answered unread, not shown.
TEST(QtMessageBoxesTest, ABoxIsAnsweredUnreadWhenPreparingItsOwnerFindsNobodyThere) {
  QtMessageBoxes boxes;
  bool nobody_there = false;
  boxes.PrepareOwner = [&nobody_there]() -> QWidget* {
    nobody_there = true;
    return nullptr;
  };
  boxes.AnswerUnread = [&nobody_there](const std::string&, int, const std::string&) -> std::optional<int> {
    if (nobody_there) return MsgAnswer::kCancel;
    return std::nullopt;
  };
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = true;
      box->buttons().front()->click();
    }
  });
  EXPECT_EQ(boxes.MsgBox("本文", MsgStyle::kOkCancel, "VIRDAL"), MsgAnswer::kCancel);
  EXPECT_FALSE(shown);
  QApplication::processEvents();
}

}  // namespace qt_message_boxes_test
}  // namespace virdal
