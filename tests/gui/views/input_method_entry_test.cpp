// What an input method commits into a number box of the window is what the box holds and what
// CHECK judges: with the input method on, "." comes as "。", a blank as a full-width one, letters
// full-width; so does a keypad's decimal comma; the box showing such a number is marked, and nothing
// reaches the device. A
// composition still open when the user clicks another cell or box goes into its own box, once.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "common/texts/messages.h"
#include "items/item_colors.h"
#include "monitor/item_blink.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/picture.h"
#include "support/screen_on_device.h"
#include "support/table_page.h"

namespace virdal {
namespace input_method_entry_test {

using test_support::ScreenOnDevice;
using test_support::Settle;
using test_support::TablePage;

// The model's screen after UPLOAD, its window active.
struct Uploaded : ScreenOnDevice {
  explicit Uploaded(const std::string& def_file) : ScreenOnDevice(def_file, {}) {
    QApplication::setActiveWindow(windows.WindowOf(*screen));
    Settle(*this);
    EXPECT_EQ(Press("cmdUpload"), PromptOf(MsgUploadComplete));
    Settle(*this);
  }

  // The user clicks the tab of the page the control stands on.
  void ShowPageOf(const Control& control) {
    for (const Control* at = &control; at->Container(); at = at->Container())
      if (at->Container()->Kind() == ControlKind::TabControl) {
        QTabBar& bar = *Tabs().tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(at->TabPage()).center());
      }
    Settle(*this);
  }
  std::string Click(const std::string& button) {
    ShowPageOf(screen->Get<CommandButton>(button));
    return Press(button);
  }

  // The line edit of the item's box, on its page shown and with the keyboard.
  QLineEdit& LineOf(TextBox& box) {
    ShowPageOf(box);
    auto* line = qobject_cast<QLineEdit*>(windows.WindowOf(*screen)->ViewOf(box)->widget());
    EXPECT_NE(line, nullptr);
    line->setFocus(Qt::MouseFocusReason);
    line->selectAll();
    return *line;
  }
};

// The input method's composition committed over the box's text, as it ends a composition.
void Commit(QLineEdit& line, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(&line, &commit);
}

TEST(InputMethodEntryTest, ANumberCommittedWithAnInputMethodsMarkIsMarkedByCheck) {
  const struct {
    const char* model;
    const char* item;
    const char* committed;
  } cases[] = {
      {"QHY.def", "15", "5。5"},
      {"G8YT2.def", "14_100", "500．5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " [" + c.committed + "]");
    Uploaded f(c.model);
    TextBox& box = *ItemBox(*f.screen, "01", c.item);
    QLineEdit& line = f.LineOf(box);
    Commit(line, QString::fromUtf8(c.committed));
    Settle(f);
    ASSERT_EQ(box.Text(), c.committed) << "the box holds what the window shows";
    ASSERT_EQ(line.text(), QString::fromUtf8(c.committed));
    const std::size_t heard = f.device.Transcript().size();

    EXPECT_EQ(f.Click("cmdCheck"), PromptOf(MsgInvalidData));
    EXPECT_EQ(box.BackColor(), ItemColors::kInvalidBack);
    EXPECT_EQ(f.Click("cmdDownload"), PromptOf(MsgInvalidData));
    // No value follows a selection of the item.
    const std::vector<std::string>& transcript = f.device.Transcript();
    const std::string select = "I" + std::string(c.item).substr(0, 2);
    for (std::size_t at = heard; at + 1 < transcript.size(); ++at)
      if (transcript[at] == select || transcript[at].starts_with(select + "_")) {
        EXPECT_EQ(transcript[at + 1], "D") << "the item is not written";
      }
  }
}

// The decimal key of a keypad on a layout that gives a comma: the comma stays in the number box, as
// the window shows it, and CHECK marks the box. The tag box still drops a typed comma.
TEST(InputMethodEntryTest, AKeypadCommaStaysInANumberBoxAndIsMarkedByCheck) {
  Uploaded f("G8YT2.def");
  TextBox& box = *ItemBox(*f.screen, "01", "14_100");
  QLineEdit& line = f.LineOf(box);
  QTest::keyClicks(&line, "50");
  QTest::keyClick(&line, Qt::Key_Comma, Qt::KeypadModifier);
  QTest::keyClicks(&line, "5");
  Settle(f);
  EXPECT_EQ(box.Text(), "50,5");
  EXPECT_EQ(line.text(), QStringLiteral("50,5"));
  EXPECT_EQ(f.Click("cmdCheck"), PromptOf(MsgInvalidData));
  EXPECT_EQ(box.BackColor(), ItemColors::kInvalidBack);

  TextBox& tag = *ItemBox(*f.screen, "01", "02");
  QLineEdit& tag_line = f.LineOf(tag);
  QTest::keyClicks(&tag_line, "TT,01");
  Settle(f);
  EXPECT_EQ(tag.Text(), "TT01");
  EXPECT_EQ(tag_line.text(), QStringLiteral("TT01"));
}

// How an input method ends a composition that is open when the user clicks.
struct InputMethodKind {
  const char* name;
  // When Qt asks it to, into the box that shows the composition (ibus, fcitx5): Qt asks as the
  // focus moves and when a click in the box moves its cursor.
  bool commits_when_asked;
  // Once more, a moment after, into whatever has the keyboard then (ibus with Qt 6.4).
  bool commits_again_after;
};

void PrintTo(const InputMethodKind& kind, std::ostream* out) { *out << kind.name; }

const InputMethodKind kInputMethods[] = {
    {"ibus", true, true},
    {"fcitx5", true, false},
    {"only_after_the_focus_moved", false, true},
    {"no_commit", false, false},
};

// The input method as the user drives it: a composition shown in the box that has the keyboard,
// ended as the kind of input method ends it when the user clicks elsewhere.
class Composer : public QObject {
 public:
  explicit Composer(const InputMethodKind& kind) : kind_(kind) { qApp->installEventFilter(this); }

  void Compose(const QString& text) {
    composed_ = text;
    open_ = true;
    QInputMethodEvent preedit(text, {});
    if (QObject* box = QGuiApplication::focusObject()) QCoreApplication::sendEvent(box, &preedit);
    else ADD_FAILURE() << "nothing holds the keyboard to compose in";
  }
  // The user ends the composition (Enter of the input method).
  void Confirm() {
    open_ = false;
    Commit(QGuiApplication::focusObject());
  }
  // What comes after the focus moved: the repeat, from an input method that sends one.
  void AfterTheFocusMoved() {
    if (kind_.commits_again_after) Commit(QGuiApplication::focusObject());
    open_ = false;
  }

  // Qt asks the input method to commit before it tells the box that the focus moves, and before the
  // box moves its cursor to a click; a click on another widget has moved the focus by then.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool asked = event->type() == QEvent::FocusAboutToChange || event->type() == QEvent::MouseButtonPress;
    if (asked && open_ && kind_.commits_when_asked) {
      open_ = false;
      Commit(event->type() == QEvent::FocusAboutToChange ? watched : QGuiApplication::focusObject());
    }
    return false;
  }

 private:
  void Commit(QObject* to) {
    if (!to) {
      ADD_FAILURE() << "nothing holds the keyboard to commit into";
      return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(composed_);
    QCoreApplication::sendEvent(to, &commit);
  }

  InputMethodKind kind_;
  QString composed_;
  bool open_ = false;
};

// G2YPA5 after UPLOAD, linearization on, on the page of its table.
struct ComposingOnTheTable : TablePage {
  ComposingOnTheTable() : TablePage("G2YPA5.def", {{"10", "1"}}, "LnrFlexGrid") {}

  QWidget& WidgetOf(Control& control) { return *windows.WindowOf(*screen)->ViewOf(control)->widget(); }
  // The user scrolls the table to the cell and clicks it.
  void ClickCell(int row, int col) {
    QTableWidgetItem* item = table->item(row - 1, col - 1);
    table->scrollToItem(item);
    Settle(*this);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
    Settle(*this);
  }
  // The user clicks into a box on its page.
  void ClickBox(TextBox& box) {
    QWidget& widget = WidgetOf(box);
    ShowPageOf(widget);
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    QWidget* clicked = area ? area->viewport() : &widget;
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(4, clicked->height() / 2));
    Settle(*this);
  }
};

class CompositionAtAClickTest : public testing::TestWithParam<InputMethodKind> {};

// X(5) is open with "３" composed in it when the user clicks X(4), which holds 100: X(5) takes
// "３", once, and X(4)'s box shows 100, which Return stores as it is. What the user composes in
// X(4) afterwards, the same text too, goes into X(4).
TEST_P(CompositionAtAClickTest, TheTablesBoxKeepsTheCompositionInItsOwnCell) {
  ComposingOnTheTable f;
  ASSERT_TRUE(f.Ready());
  TextBox& box = f.screen->Get<TextBox>("txtLnrNewValue");
  auto& line = static_cast<QLineEdit&>(f.WidgetOf(box));
  f.grid.SetTextMatrix(4, 1, "100");
  f.grid.SetTextMatrix(5, 1, "7");
  Settle(f);
  Composer composer(GetParam());
  f.ClickCell(5, 1);
  ASSERT_EQ(QApplication::focusWidget(), &line);
  composer.Compose(QStringLiteral("３"));

  f.ClickCell(4, 1);
  composer.AfterTheFocusMoved();
  Settle(f);

  EXPECT_EQ(f.grid.TextMatrix(5, 1), "３");
  EXPECT_EQ(f.screen->Image.Value(2, 8), "３") << "X(5) in the value image";
  EXPECT_EQ(f.screen->TableEdit.Linearizer.EditRow, 4);
  EXPECT_EQ(box.Text(), "100");
  EXPECT_EQ(line.text(), QStringLiteral("100"));
  EXPECT_EQ(QApplication::focusWidget(), &line);
  test_support::LeavePicture(*line.window(), "x4_open");
  f.Press(Qt::Key_Return);
  EXPECT_EQ(f.grid.TextMatrix(4, 1), "100");
  EXPECT_EQ(f.grid.TextMatrix(5, 1), "３");

  f.ClickCell(4, 1);
  composer.Compose(QStringLiteral("３"));
  composer.Confirm();
  Settle(f);
  EXPECT_EQ(box.Text(), "３");
  f.Press(Qt::Key_Return);
  EXPECT_EQ(f.grid.TextMatrix(4, 1), "３");
}

// A scroll of the table closes X(5)'s box and drops what was typed there, a composition too: a
// click on X(6), in sight after the scroll, stores nothing into X(5).
TEST_P(CompositionAtAClickTest, AScrollDropsTheCompositionWithTheBox) {
  ComposingOnTheTable f;
  ASSERT_TRUE(f.Ready());
  TextBox& box = f.screen->Get<TextBox>("txtLnrNewValue");
  f.grid.SetTextMatrix(5, 1, "7");
  Settle(f);
  Composer composer(GetParam());
  f.ClickCell(5, 1);
  composer.Compose(QStringLiteral("３"));

  f.table->verticalScrollBar()->setValue(3);
  Settle(f);
  composer.AfterTheFocusMoved();
  Settle(f);
  EXPECT_FALSE(box.Visible());
  f.ClickCell(6, 1);

  EXPECT_EQ(f.grid.TextMatrix(5, 1), "7");
  EXPECT_EQ(f.screen->TableEdit.Linearizer.EditRow, 6);
  EXPECT_EQ(box.Text(), f.grid.TextMatrix(6, 1));
  EXPECT_EQ(f.WidgetOf(box).property("text").toString().toStdString(), f.grid.TextMatrix(6, 1));
}

// The author box and the memo: what is composed in one when the user clicks the other goes into
// the one, once, and the other keeps its text.
TEST_P(CompositionAtAClickTest, ABoxKeepsTheCompositionAndTheClickedBoxItsText) {
  const struct {
    const char* composing;
    const char* clicked;
  } pairs[] = {{"txtAuthor", "txtMemo"}, {"txtMemo", "txtAuthor"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair.composing) + " to " + pair.clicked);
    ComposingOnTheTable f;
    ASSERT_TRUE(f.Ready());
    TextBox& composing = f.screen->Get<TextBox>(pair.composing);
    TextBox& clicked = f.screen->Get<TextBox>(pair.clicked);
    clicked.SetText("変えない");
    Settle(f);
    Composer composer(GetParam());
    f.ClickBox(composing);
    ASSERT_EQ(QApplication::focusWidget(), &f.WidgetOf(composing));
    composer.Compose(QStringLiteral("やまだ"));

    f.ClickBox(clicked);
    composer.AfterTheFocusMoved();
    Settle(f);

    EXPECT_EQ(composing.Text(), "やまだ");
    EXPECT_EQ(clicked.Text(), "変えない");
    EXPECT_EQ(QApplication::focusWidget(), &f.WidgetOf(clicked));
    test_support::LeavePicture(*f.WidgetOf(clicked).window(), QStringLiteral("into_") + pair.clicked);
  }
}

// "作者" in the author box and "やまだ" composed after it when the user clicks at the box's start:
// the input methods that Qt asks to commit put "やまだ" after "作者", once, and the cursor goes to
// the start.
TEST(CompositionAtAClickInTheBoxTest, TheBoxTakesTheCompositionOnce) {
  for (const InputMethodKind& kind : kInputMethods) {
    if (!kind.commits_when_asked) continue;
    SCOPED_TRACE(kind.name);
    ComposingOnTheTable f;
    ASSERT_TRUE(f.Ready());
    TextBox& author = f.screen->Get<TextBox>("txtAuthor");
    author.SetText("作者");
    Settle(f);
    Composer composer(kind);
    auto& line = static_cast<QLineEdit&>(f.WidgetOf(author));
    f.ShowPageOf(line);
    line.setFocus(Qt::MouseFocusReason);
    line.end(false);
    composer.Compose(QStringLiteral("やまだ"));

    f.ClickBox(author);
    composer.AfterTheFocusMoved();
    Settle(f);

    EXPECT_EQ(author.Text(), "作者やまだ");
    EXPECT_EQ(line.text(), QStringLiteral("作者やまだ"));
    EXPECT_EQ(line.cursorPosition(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(InputMethods, CompositionAtAClickTest, testing::ValuesIn(kInputMethods),
                         [](const testing::TestParamInfo<InputMethodKind>& kind) { return std::string(kind.param.name); });

}  // namespace input_method_entry_test
}  // namespace virdal
