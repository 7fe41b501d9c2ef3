// The keyboard follows the screen on shipped models after UPLOAD: Tab walks each page as the user
// reads it, buttons last, an option group is one stop whose arrow keys choose within it, the
// button that started UPLOAD or DOWNLOAD still has the focus when it ends, a live button hands it
// to the button that stops what it started, and the arrows move a grid's current cell.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFocusFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/messages.h"
#include "gui/platform/look.h"
#include "linearizer/linearizer_profile.h"
#include "monitor/item_blink.h"
#include "monitor/output_simulation_profile.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/picture.h"
#include "support/real_time.h"
#include "support/screen_on_device.h"

namespace virdal {
namespace keyboard_order_test {

using test_support::LeavePicture;
using test_support::ScreenOnDevice;
using test_support::Settle;

// The model's screen, its window active.
struct Shown : ScreenOnDevice {
  explicit Shown(const std::string& def_file, const std::map<std::string, std::string>& held = {})
      : ScreenOnDevice(def_file, held) {
    QWidget& window = *windows.WindowOf(*screen);
    QApplication::setActiveWindow(&window);
    Settle(*this);
  }
  QWidget& Window() { return *windows.WindowOf(*screen); }
  void ShowPage(int page) {
    QTabBar& bar = *Tabs().tabBar();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(page).center());
    Settle(*this);
  }
};

// The model's screen after UPLOAD, its window active.
struct Uploaded : Shown {
  explicit Uploaded(const std::string& def_file, const std::map<std::string, std::string>& held = {})
      : Shown(def_file, held) {
    EXPECT_EQ(Press("cmdUpload"), PromptOf(MsgUploadComplete));
    QApplication::setActiveWindow(&Window());
    Settle(*this);
  }
};

// The widgets Tab comes to from the tab bar, in turn, until it comes back to the tab bar.
std::vector<QWidget*> TabStops(Uploaded& f) {
  QTabBar& bar = *f.Tabs().tabBar();
  bar.setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> stops;
  for (int key = 0; key < 400; ++key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == &bar) break;
    stops.push_back(now);
  }
  return stops;
}

class KeyboardOrderTest : public testing::TestWithParam<const char*> {};

TEST_P(KeyboardOrderTest, TabWalksEachPageAsItReadsWithButtonsLastAndOneStopPerOptionGroup) {
  Uploaded f(GetParam());
  QTabWidget& tabs = f.Tabs();
  for (int page = 0; page < tabs.count(); ++page) {
    if (!tabs.isTabEnabled(page) || !tabs.isTabVisible(page)) continue;
    SCOPED_TRACE("page " + std::to_string(page));
    f.ShowPage(page);
    QWidget& content = *qobject_cast<QScrollArea*>(tabs.widget(page))->widget();
    const std::vector<QWidget*> stops = TabStops(f);
    // Where a stop stands on the page, whatever the page's scrolling.
    const auto place = [&content](const QWidget* w) { return QRect(w->mapTo(&content, QPoint(0, 0)), w->size()); };
    // The stops of each area (the page, a frame) in turn: its controls as they read, then its own
    // buttons as they read; Tab walks a frame wholly before it goes on.
    std::map<const QWidget*, std::vector<QWidget*>> areas;
    const QWidget* area_before = nullptr;
    for (QWidget* stop : stops) {
      ASSERT_TRUE(content.isAncestorOf(stop)) << "Tab leaves the page only at its end";
      ASSERT_NE(f.ControlOf(stop), nullptr) << stop->metaObject()->className();
      const QWidget* area = stop->parentWidget();
      if (area != area_before && area != &content) {
        EXPECT_TRUE(areas[area].empty()) << "Tab comes back to the frame of " << f.ControlOf(stop)->Name();
      }
      areas[area].push_back(stop);
      area_before = area;
    }
    for (const auto& [area, walked] : areas) {
      bool buttons_begun = false;
      const QWidget* before = nullptr;
      for (QWidget* stop : walked) {
        const Control& control = *f.ControlOf(stop);
        SCOPED_TRACE(control.Name() + "(" + std::to_string(control.Index()) + ")");
        const bool own_button = control.Kind() == ControlKind::CommandButton && !control.Buddy();
        EXPECT_FALSE(buttons_begun && !own_button) << "the area's buttons come after its other controls";
        if (own_button && !buttons_begun) before = nullptr;
        buttons_begun |= own_button;
        if (before) {
          const QRect a = place(before), b = place(stop);
          EXPECT_GT(b.bottom(), a.top()) << "Tab never goes back up";
          if (b.top() < a.bottom() && b.bottom() > a.top()) {
            EXPECT_GT(b.left(), a.left()) << "along a line, left to right";
          }
        }
        before = stop;
      }
      const auto options = area->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      const auto is_stop = [&stops = walked](QRadioButton* b) { return std::find(stops.begin(), stops.end(), b) != stops.end(); };
      if (options.isEmpty()) continue;
      EXPECT_LE(std::count_if(options.begin(), options.end(), is_stop), 1) << "an option group is one stop";
      for (QRadioButton* option : options)
        if (option->isChecked() && option->isVisible() && option->isEnabled()) {
          EXPECT_TRUE(is_stop(option)) << "the chosen button is the group's stop";
        }
    }
    // Every box and list the user can reach on the page is a stop.
    for (QWidget* w : content.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&content) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
      if (!f.ControlOf(w)) continue;
      EXPECT_NE(std::find(stops.begin(), stops.end(), w), stops.end()) << f.ControlOf(w)->Name();
    }
  }
}

// Ctrl+Tab from the control with the focus brings up the next page, Ctrl+Shift+Tab the one before:
// the page's first control, where Tab from the row of tabs comes first, takes the focus and shows it
// as after Tab, on a page shown for the first time as on one shown before.
TEST_P(KeyboardOrderTest, CtrlTabGivesTheFirstControlOfThePageTheFocus) {
  Shown f(GetParam());
  QTabWidget& tabs = f.Tabs();
  QWidget& window = f.Window();
  ASSERT_EQ(tabs.currentIndex(), 0);
  ASSERT_NE(f.ControlOf(QApplication::focusWidget()), nullptr) << "a control of the first page has the focus";
  int enabled = 0;
  for (int page = 0; page < tabs.count(); ++page) enabled += tabs.isTabEnabled(page) && tabs.isTabVisible(page);
  ASSERT_GT(enabled, 1);
  const auto first_stop = [&tabs] {
    QWidget* focus = QApplication::focusWidget();
    tabs.tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs.tabBar(), Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    focus->setFocus(Qt::TabFocusReason);
    return first;
  };
  // Round all the pages and on to the second once more, then back to the first.
  const struct {
    Qt::KeyboardModifiers modifiers;
    int presses;
  } rounds[] = {{Qt::ControlModifier, enabled + 1}, {Qt::ControlModifier | Qt::ShiftModifier, 1}};
  for (const auto& round : rounds) {
    for (int press = 0; press < round.presses; ++press) {
      const int before = tabs.currentIndex();
      window.setAttribute(Qt::WA_KeyboardFocusChange, false);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, round.modifiers);
      Settle(f);
      SCOPED_TRACE(QKeySequence(Qt::Key_Tab | round.modifiers).toString().toStdString() + " to page " +
                   std::to_string(tabs.currentIndex()) + " from " + std::to_string(before));
      EXPECT_NE(tabs.currentIndex(), before) << "the keys turn the page";
      EXPECT_EQ(f.screen->Tabs().Tab(), tabs.currentIndex()) << "the program hears of it";
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      const Control* control = f.ControlOf(focus);
      EXPECT_NE(control, nullptr) << "the focus is on " << focus->metaObject()->className();
      EXPECT_TRUE(focus->isVisible() && focus->isEnabled());
      EXPECT_TRUE(tabs.currentWidget()->isAncestorOf(focus)) << "on the page shown";
      EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus shows as after Tab";
      EXPECT_EQ(focus, first_stop()) << (control ? control->Name() : "") << " is not the page's first control";
      LeavePicture(window, "ctrl_tab_page" + QString::number(tabs.currentIndex()));
    }
  }
  EXPECT_EQ(tabs.currentIndex(), 0) << "back on the first page";
}

// The arrow keys go round an option group, choosing the button they come to; Tab then leaves it.
TEST_P(KeyboardOrderTest, ArrowKeysChooseWithinAnOptionGroup) {
  Uploaded f(GetParam());
  QTabWidget& tabs = f.Tabs();
  for (int page = 0; page < tabs.count(); ++page) {
    if (!tabs.isTabEnabled(page) || !tabs.isTabVisible(page)) continue;
    f.ShowPage(page);
    QWidget& content = *qobject_cast<QScrollArea*>(tabs.widget(page))->widget();
    for (QRadioButton* chosen : content.findChildren<QRadioButton*>()) {
      if (!chosen->isChecked() || !chosen->isVisible() || !chosen->isEnabled()) continue;
      std::vector<QRadioButton*> group;
      for (QRadioButton* b : chosen->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisible() && b->isEnabled()) group.push_back(b);
      if (group.size() < 2) continue;
      std::sort(group.begin(), group.end(), [](auto* a, auto* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
      const auto at = std::find(group.begin(), group.end(), chosen) - group.begin();
      QRadioButton* next = group[(at + 1) % group.size()];
      chosen->setFocus(Qt::TabFocusReason);
      QTest::keyClick(chosen, Qt::Key_Down);
      Settle(f);
      const auto* next_option = static_cast<const OptionButton*>(f.ControlOf(next));
      const auto* chosen_option = static_cast<const OptionButton*>(f.ControlOf(chosen));
      EXPECT_TRUE(next_option->Value()) << next_option->Name();
      EXPECT_FALSE(chosen_option->Value());
      EXPECT_EQ(QApplication::focusWidget(), next);
      QTest::keyClick(next, Qt::Key_Up);
      Settle(f);
      EXPECT_TRUE(chosen_option->Value()) << chosen_option->Name();
      EXPECT_EQ(QApplication::focusWidget(), chosen);
      QTest::keyClick(chosen, Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget()->parentWidget(), chosen->parentWidget()) << "Tab leaves the group";
      return;
    }
  }
  GTEST_SKIP() << "no option group of two buttons the user can reach";
}

// Answers each message box the program shows in its window as a user who wants each operation:
// Yes or OK, No where the box offers to save first, by a click or by the keys (Space on the button,
// and Escape at the one question `escaped`). Keeps the texts it answered. The window
// under the box then comes back to the front, as a window manager brings it back.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QWidget& window) {
    QObject::connect(&timer_, &QTimer::timeout, [this, &window] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      answered.push_back(box->text().toStdString());
      QMessageBox::StandardButton answer = QMessageBox::Ok;
      if (box->button(QMessageBox::Yes)) answer = box->button(QMessageBox::Cancel) ? QMessageBox::No : QMessageBox::Yes;
      if (by_keys && box->text() == escaped) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (by_keys) {
        box->button(answer)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box->button(answer), Qt::Key_Space);
      } else {
        box->button(answer)->click();
      }
      QTimer::singleShot(0, &window, [&window] { window.activateWindow(); });
    });
    timer_.start(1);
  }
  bool by_keys = false;
  QString escaped;
  std::vector<std::string> answered;

 private:
  QTimer timer_;
};

// The button pressed keeps the focus through the transfer it starts and the boxes it shows, and
// when the user ends UPLOAD at its first question: a click, or the keys, in the boxes too.
TEST_P(KeyboardOrderTest, TheButtonThatStartedUploadOrDownloadKeepsTheFocus) {
  ScreenOnDevice f(GetParam(), {}, true);
  QWidget& window = *f.windows.WindowOf(*f.screen);
  QApplication::setActiveWindow(&window);
  Settle(f);
  BoxAnswerer boxes(window);
  ScriptedMessageBoxes asked;
  asked.Answer(MsgAnswer::kNo);
  AskModelMatches(asked);
  const std::string model_question = asked.Log().front().prompt;
  const struct {
    const char* button;
    bool by_keys;
    std::string escaped;
    std::string last;
  } presses[] = {
      {"cmdUpload", false, "", PromptOf(MsgUploadComplete)},
      {"cmdDownload", true, "", PromptOf(MsgDownloadComplete)},
      {"cmdUpload", true, model_question, model_question},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(std::string(press.button) + (press.by_keys ? " by the keys" : " by the mouse"));
    auto* button = qobject_cast<QPushButton*>(f.windows.WindowOf(*f.screen)->ViewOf(f.screen->Get<CommandButton>(press.button))->widget());
    ASSERT_NE(button, nullptr);
    boxes.by_keys = press.by_keys;
    boxes.escaped = DisplayText(press.escaped);
    boxes.answered.clear();
    if (press.by_keys) {
      button->setFocus(Qt::TabFocusReason);
      QTest::keyClick(button, Qt::Key_Space);
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    Settle(f);
    ASSERT_FALSE(boxes.answered.empty());
    EXPECT_EQ(boxes.answered.back(), DisplayText(press.last).toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, test_support::kHangGuardMs));
    Settle(f);
    const Control* focused = f.ControlOf(window.focusWidget());
    EXPECT_EQ(window.focusWidget(), button)
        << "the focus is on " << (focused ? focused->Name() : window.focusWidget() ? window.focusWidget()->metaObject()->className() : "nothing");
  }
}

// Tab comes to the linearizer grid, which shows that it has the focus, and its current cell, the
// first after UPLOAD; the arrows move the current cell within the table's points, the table
// scrolling to show it, and open no editor.
TEST(LinearizerGridKeysTest, TheArrowsMoveTheFocusedGridsCurrentCell) {
  Uploaded f("QHY.def");
  f.ShowPage(LinearizerProfileOf(f.screen->id()).tab);
  const Grid& grid = f.screen->Get<Grid>("LnrFlexGrid");
  auto* table = qobject_cast<QTableWidget*>(f.windows.WindowOf(*f.screen)->ViewOf(f.screen->Get<Grid>("LnrFlexGrid"))->widget());
  ASSERT_NE(table, nullptr);
  f.Tabs().tabBar()->setFocus(Qt::TabFocusReason);
  for (int key = 0; key < 40 && QApplication::focusWidget() != table; ++key) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), table) << "Tab comes to the grid";
  const auto frames = table->parentWidget()->findChildren<QFocusFrame*>();
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [table](QFocusFrame* frame) { return frame->widget() == table && frame->isVisible(); }))
      << "a frame shows that the grid has the focus";
  const std::string row_shown = f.screen->Get<TextBox>("txtLnrRow").Text();
  const struct {
    Qt::Key key;
    int presses;
    int row, col;
  } walk[] = {{Qt::Key_Left, 2, 1, 1}, {Qt::Key_Up, 20, 1, 1}, {Qt::Key_Down, 15, 16, 1},
              {Qt::Key_Down, 1, 16, 1}, {Qt::Key_Right, 2, 16, 2}, {Qt::Key_Up, 15, 1, 2}};
  for (const auto& step : walk) {
    for (int press = 0; press < step.presses; ++press) QTest::keyClick(table, step.key);
    Settle(f);
    SCOPED_TRACE("to " + std::to_string(step.row) + "," + std::to_string(step.col));
    EXPECT_EQ(std::pair(grid.Row(), grid.Col()), std::pair(step.row, step.col));
    const QModelIndex shown = table->currentIndex();
    EXPECT_EQ(std::pair(shown.row() + 1, shown.column() + 1), std::pair(step.row, step.col)) << "the table shows the grid's current cell";
    EXPECT_EQ(table->selectionModel()->selectedIndexes(), QModelIndexList{shown}) << "highlighted";
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(shown))) << "in sight";
    EXPECT_EQ(grid.TopRow(), table->verticalScrollBar()->value() + 1);
  }
  EXPECT_FALSE(f.screen->Get<Frame>("fraLnrChange").Visible()) << "the keys open no editor";
  EXPECT_EQ(f.screen->Get<TextBox>("txtLnrRow").Text(), row_shown);
  EXPECT_EQ(QApplication::focusWidget(), table);
}

// The linearizer page of a shipped model after UPLOAD, its grid focused by Tab. The device's
// linearization is on (item 10 of the later compact generations), so that the page can be shown.
struct LinearizerPage : Uploaded {
  explicit LinearizerPage(const std::string& def_file) : Uploaded(def_file, {{"10", "1"}}) {
    ShowPage(LinearizerProfileOf(screen->id()).tab);
    table = qobject_cast<QTableWidget*>(windows.WindowOf(*screen)->ViewOf(grid)->widget());
    Tabs().tabBar()->setFocus(Qt::TabFocusReason);
    for (int key = 0; key < 40 && QApplication::focusWidget() != table; ++key)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    Settle(*this);
  }
  // The table's current cell, by the grid's rows and columns.
  std::pair<int, int> Shown() const { return {table->currentRow() + 1, table->currentColumn() + 1}; }
  bool InSight(const std::pair<int, int>& cell) const {
    const QRect drawn = table->visualRect(table->model()->index(cell.first - 1, cell.second - 1));
    return table->viewport()->rect().contains(drawn);
  }
  // The points 1 to the table's size from a file the user brings, as OPEN of the table reads it.
  void Import() {
    QTemporaryDir folder;
    const QString path = folder.filePath("points.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int point = 1; point < grid.Rows(); ++point) file.write(QByteArray::number(point) + "," + QByteArray::number(point) + "\r\n");
    file.close();
    files.Choose(path.toStdString());
    Press("cmd_csvFileOpen");
    Settle(*this);
  }
  using ScreenOnDevice::Press;

  Grid& grid = screen->Get<Grid>("LnrFlexGrid");
  QTableWidget* table = nullptr;
};

struct GridFill {
  const char* model;
  bool import;
};

void PrintTo(const GridFill& fill, std::ostream* out) { *out << fill.model << (fill.import ? " import" : " UPLOAD"); }

class LinearizerGridFillTest : public testing::TestWithParam<GridFill> {};

// After a fill (UPLOAD, OPEN of a table file), the grid's current cell is where the user left it
// or, before the user moved it, the first cell, in sight: not the last cell filled, out of sight,
// from which the first Down would jump to the end of the table.
TEST_P(LinearizerGridFillTest, AfterAFillTheCurrentCellIsTheFirstOrWhereTheUserLeftIt) {
  LinearizerPage f(GetParam().model);
  ASSERT_EQ(QApplication::focusWidget(), f.table) << "Tab comes to the grid";
  // UPLOAD is on the first page: the user goes there and comes back.
  const auto fill = [&f] {
    if (GetParam().import) {
      f.Import();
      return;
    }
    f.ShowPage(0);
    EXPECT_EQ(f.Press("cmdUpload"), PromptOf(MsgUploadComplete));
    f.ShowPage(LinearizerProfileOf(f.screen->id()).tab);
    f.table->setFocus(Qt::TabFocusReason);
  };
  if (GetParam().import) fill();
  EXPECT_EQ(f.Shown(), std::pair(1, 1));
  EXPECT_TRUE(f.InSight(f.Shown()));
  LeavePicture(f.Window(), "first_fill");

  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}) f.Press(key);
  ASSERT_EQ(f.Shown(), std::pair(3, 2));
  fill();
  EXPECT_EQ(f.Shown(), std::pair(3, 2));
  EXPECT_TRUE(f.InSight(f.Shown()));
  LeavePicture(f.Window(), "second_fill");
  f.Press(Qt::Key_Down);
  EXPECT_EQ(f.Shown(), std::pair(4, 2));
  EXPECT_EQ(std::pair(f.grid.Row(), f.grid.Col()), std::pair(4, 2)) << "the grid's current cell follows the key";
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, LinearizerGridFillTest,
                         testing::Values(GridFill{"QHY.def", false}, GridFill{"QHY.def", true},
                                         GridFill{"G2YPA5.def", false}, GridFill{"G2YPA5.def", true}),
                         [](const testing::TestParamInfo<GridFill>& p) {
                           const std::string model(p.param.model);
                           return model.substr(0, model.find('.')) + (p.param.import ? "_import" : "_upload");
                         });

// Return, F2 and the start of a number (a keypad's decimal comma too, which the cell keeps for CHECK
// to refuse) open the focused grid's current cell as a click does (the frame beside the grid, the
// box over the cell on the fifth compact generation), with the cell's text or the typed character
// in the box, which has the focus; Escape closes the editor, the cell
// unchanged, and gives the grid the keys again. What was typed is stored as after a click.
TEST(LinearizerGridKeysTest, ReturnF2AndANumberOpenTheCurrentCellsEditor) {
  for (const char* model : {"QHY.def", "G2YPA5.def"}) {
    SCOPED_TRACE(model);
    LinearizerPage f(model);
    const bool in_place = LinearizerProfileOf(f.screen->id()).edits_in_place;
    TextBox& box = f.screen->Get<TextBox>("txtLnrNewValue");
    QWidget* box_widget = f.windows.WindowOf(*f.screen)->ViewOf(box)->widget();
    const auto editor_open = [&] { return in_place ? box.Visible() : f.screen->Get<Frame>("fraLnrChange").Visible(); };
    f.grid.SetTextMatrix(2, 1, "12.5");
    f.Press(Qt::Key_Down);
    const struct {
      Qt::Key key;
      std::string shown;
    } opening[] = {
        {Qt::Key_Return, "12.5"}, {Qt::Key_F2, "12.5"}, {Qt::Key_7, "7"}, {Qt::Key_Minus, "-"}, {Qt::Key_Comma, ","}};
    for (const auto& open : opening) {
      SCOPED_TRACE(open.shown);
      ASSERT_EQ(QApplication::focusWidget(), f.table);
      f.Press(open.key);
      ASSERT_TRUE(editor_open());
      EXPECT_EQ(f.screen->TableEdit.Linearizer.EditRow, 2);
      EXPECT_EQ(f.screen->TableEdit.Linearizer.EditCol, 1);
      EXPECT_EQ(box.Text(), open.shown);
      EXPECT_EQ(QApplication::focusWidget(), box_widget);
      LeavePicture(f.Window(), QString::fromStdString(std::string(IdentityOf(f.screen->id()).name)) + "_" +
                                   QKeySequence(open.key).toString());
      f.Press(Qt::Key_Escape);
      EXPECT_FALSE(editor_open());
      EXPECT_EQ(f.grid.TextMatrix(2, 1), "12.5");
      EXPECT_EQ(QApplication::focusWidget(), f.table) << "the grid has the keys again";
      EXPECT_EQ(f.Shown(), std::pair(2, 1));
    }
    f.Press(Qt::Key_4);
    f.Press(Qt::Key_0);
    // The box's Return stores and moves on; beside the grid, Tab comes to MODIFY, and Return there
    // stores and gives the grid the keys again.
    if (!in_place) {
      f.Press(Qt::Key_Tab);
      ASSERT_EQ(f.ControlOf(QApplication::focusWidget()), &f.screen->Get<CommandButton>("cmdLnrChangeOK"));
    }
    f.Press(Qt::Key_Return);
    EXPECT_EQ(f.grid.TextMatrix(2, 1), "40");
    if (!in_place) {
      EXPECT_EQ(QApplication::focusWidget(), f.table);
    }
  }
}

// A live button pressed by the keys on a shipped model of each screen family that has it: while what
// it started runs, the focus is on the button that stops it (the OFF the screen enables, or START
// itself, which then reads STOP), where Space stops it; then a control the user sees has it.
struct LivePress {
  const char* model;
  const char* pressed;
  const char* stop;
};

void PrintTo(const LivePress& press, std::ostream* out) { *out << press.model << " " << press.pressed; }

class LiveButtonFocusTest : public testing::TestWithParam<LivePress> {};

TEST_P(LiveButtonFocusTest, TheFocusGoesToTheButtonThatStopsWhatTheButtonStarted) {
  const LivePress& press = GetParam();
  Shown f(press.model);
  auto& pressed = f.screen->Get<CommandButton>(press.pressed);
  auto& stop = f.screen->Get<CommandButton>(press.stop);
  FormWindow& window = *f.windows.WindowOf(*f.screen);
  QWidget* pressed_widget = window.ViewOf(pressed)->widget();
  QWidget* stop_widget = window.ViewOf(stop)->widget();
  for (const Control* at = &pressed; at->Container(); at = at->Container())
    if (at->Container()->Kind() == ControlKind::TabControl) f.ShowPage(at->TabPage());
  // The value the simulated output is set to, typed as the user types it.
  if (TextBox* set_box = ItemBox(*f.screen, "01", OutputSimulationProfileOf(f.screen->id()).set_code);
      set_box && set_box->Visible()) {
    auto* line = qobject_cast<QLineEdit*>(window.ViewOf(*set_box)->widget());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, "50");
  }
  f.AnswerAsWanted();
  const auto focused_control = [&f] {
    const Control* focused = f.ControlOf(QApplication::focusWidget());
    return focused ? focused->Name() : std::string("no control");
  };
  // A loop is stopped from within its own wait, a few commands after it has begun running.
  const auto running = [&] {
    return stop.Enabled() && f.app.globals().CommBusy && (&stop == &pressed ? stop.Caption() == "STOP" : !pressed.Enabled());
  };
  std::optional<std::size_t> heard_at_start;
  std::string focus_while_running;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!running()) return;
    if (!heard_at_start) heard_at_start = f.device.Transcript().size();
    if (f.device.Transcript().size() < *heard_at_start + 2) return;
    watch.stop();
    Settle(f);
    focus_while_running = focused_control();
    LeavePicture(f.Window(), "running");
    if (QApplication::focusWidget() == stop_widget)
      QTest::keyClick(stop_widget, Qt::Key_Space);
    else
      stop.UserClick();
  });
  watch.start(1);
  // Tab comes to the button from the stop before it, as a keyboard user comes to it.
  QWidget* before = pressed_widget;
  do before = before->previousInFocusChain();
  while (before != pressed_widget && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)));
  before->setFocus(Qt::TabFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), pressed_widget);
  QTest::keyClick(pressed_widget, Qt::Key_Space);
  watch.stop();
  Settle(f);
  if (focus_while_running.empty()) {
    // What the button started holds until it is stopped (the simulated output).
    ASSERT_TRUE(running()) << "nothing runs after " << press.pressed;
    focus_while_running = focused_control();
    LeavePicture(f.Window(), "running");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    if (running()) stop.UserClick();
    Settle(f);
  }
  EXPECT_EQ(focus_while_running, press.stop);
  EXPECT_FALSE(f.app.globals().CommBusy);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(QApplication::focusWidget()->isEnabled() && QApplication::focusWidget()->isVisible())
      << "the focus is on " << focused_control() << ", which the user sees";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedModels, LiveButtonFocusTest,
    testing::Values(LivePress{"QHY.def", "cmdMonitorON", "cmdMonitorOFF"}, LivePress{"QAE.def", "cmdMonitorON", "cmdMonitorOFF"},
                    LivePress{"QDZG.def", "cmdMonitorON", "cmdMonitorOFF"}, LivePress{"QDE2.def", "cmdMonitorON", "cmdMonitorOFF"},
                    LivePress{"G2YT.def", "cmdMonitorON", "cmdMonitorOFF"}, LivePress{"G2YU.def", "cmdMonitorON", "cmdMonitorOFF"},
                    LivePress{"G2YPA2.def", "cmdMonitorON", "cmdMonitorOFF"}, LivePress{"G2YPA.def", "cmdMonitorON", "cmdMonitorOFF"},
                    LivePress{"G2YPA4.def", "cmdMonitorON", "cmdMonitorOFF"}, LivePress{"G2YPA5.def", "cmdMonitorON", "cmdMonitorOFF"},
                    LivePress{"G8YT2.def", "cmdMonitorON", "cmdMonitorOFF"},
                    LivePress{"QHY.def", "cmdSet", "cmdStatusMonOFF"}, LivePress{"QAE.def", "cmdSet", "cmdStatusMonOFF"},
                    LivePress{"QDZG.def", "cmdSet", "cmdStatusMonOFF"}, LivePress{"QDE2.def", "cmdSet", "cmdStatusMonOFF"},
                    LivePress{"G2YT.def", "cmdSet", "cmdStatusMonOFF"}, LivePress{"G2YU.def", "cmdSet", "cmdStatusMonOFF"},
                    LivePress{"G2YPA2.def", "cmdSet", "cmdStatusMonOFF"}, LivePress{"G2YPA.def", "cmdSet", "cmdStatusMonOFF"},
                    LivePress{"G2YPA4.def", "cmdSet", "cmdStatusMonOFF"}, LivePress{"G2YPA5.def", "cmdSet", "cmdStatusMonOFF"},
                    LivePress{"G8YT2.def", "cmdSet", "cmdStatusMonOFF"},
                    LivePress{"G2YPA2.def", "cmdThresholdStart", "cmdThresholdStart"},
                    LivePress{"G2YPA4.def", "cmdThresholdStart", "cmdThresholdStart"},
                    LivePress{"G2YPA5.def", "cmdThresholdStart", "cmdThresholdStart"},
                    LivePress{"G2YPA2.def", "cmdOutZeroStart", "cmdOutZeroStart"},
                    LivePress{"G8YT2.def", "cmdOut1ZeroStart", "cmdOut1ZeroStart"}),
    [](const testing::TestParamInfo<LivePress>& p) {
      const std::string model(p.param.model);
      return model.substr(0, model.find('.')) + "_" + p.param.pressed;
    });

INSTANTIATE_TEST_SUITE_P(ShippedModels, KeyboardOrderTest,
                         testing::Values("QHY.def", "G2YT.def", "G2YU.def", "G8YT2.def", "G8YV2.def"),
                         [](const testing::TestParamInfo<const char*>& model) {
                           return std::string(model.param).substr(0, std::string(model.param).find('.'));
                         });

}  // namespace keyboard_order_test
}  // namespace virdal
