#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "gui/platform/look.h"
#include "platform/controls.h"
#include "support/front_end.h"
#include "support/screens_in_view.h"

namespace virdal {
namespace form_window_test {

using test_support::FrontEnd;

// A small screen with one control of every kind: a tab control with two pages, a frame with an
// option group on page 0, the rest on the form or on page 1.
class SampleForm : public Form {
 public:
  explicit SampleForm(FormManager& forms) : Form(forms, "Sample") {
    SetCaption("見本");
    auto& tabs = Add<TabControl>("Tabs");
    tabs.Move(120, 120, 6000, 4500);
    tabs.SetTabs(2);
    tabs.SetTabCaption(0, "ﾌｧｲﾙ");
    tabs.SetTabCaption(1, "入力");
    auto& frame = Add<Frame>("Frame", 0);
    frame.PlaceIn(&tabs, 0);
    frame.Move(150, 150, 3000, 1500);
    for (int i = 0; i < 2; ++i) {
      auto& option = Add<OptionButton>("Opt", i);
      option.PlaceIn(&frame);
      option.Move(150, 300 + 400 * i, 1500, 300);
      option.SetCaption(i == 0 ? "無" : "有");
    }
    Add<CommandButton>("cmdGo").Move(6300, 150, 1200, 450);
    Add<Label>("lbl").Move(6300, 750, 1200, 300);
    Add<TextBox>("txt").Move(6300, 1200, 1200, 300);
    auto& memo = Add<TextBox>("txtMemo");
    memo.SetMultiLine(true);
    memo.Move(6300, 1650, 1200, 900);
    auto& list = Add<ListBox>("lst");
    list.PlaceIn(&tabs, 1);
    list.Move(150, 150, 2000, 1140);
    auto& combo = Add<ComboBox>("cmb", 0);
    combo.PlaceIn(&tabs, 1);
    combo.Move(2400, 150, 1500, 300);
    auto& check = Add<CheckBox>("chk");
    check.PlaceIn(&tabs, 1);
    check.Move(2400, 600, 1500, 300);
    auto& grid = Add<Grid>("grid");
    grid.PlaceIn(&tabs, 1);
    grid.Move(150, 1500, 4000, 2000);
    Add<ProgressBar>("bar").Move(6300, 2700, 1200, 255);
    Add<Image>("img").Move(6300, 3150, 600, 600);
    Add<TimerControl>("tmr");
  }
};

struct SampleFixture : FrontEnd {
  SampleForm& form = app.forms().Instance<SampleForm>(app.forms());
  SampleFixture() {
    form.Show();
    windows.Flush();
  }
  template <class W = QWidget>
  W* Widget(const std::string& name, int index = Control::kNoIndex) {
    return WidgetOf<W>(form, name, index);
  }
  // Where the controls of a page go: inside the page's scroll area.
  QWidget* Page(int page) { return qobject_cast<QScrollArea*>(Widget<QTabWidget>("Tabs")->widget(page))->widget(); }
  // Gives the list, the combo and the grid of page 1 rows, a choice and cells.
  void FillPageOne() {
    auto& list = form.Get<ListBox>("lst");
    for (const char* item : {"", "QAB", "QAC"}) list.AddItem(item);
    list.SetListIndex(2);
    auto& combo = form.Get<ComboBox>("cmb", 0);
    combo.AddItem("deg C");
    combo.AddItem("deg F");
    combo.SetText("deg F");
    auto& grid = form.Get<Grid>("grid");
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetTextMatrix(0, 1, "X");
    grid.SetTextMatrix(2, 0, "2");
    grid.SetTextMatrix(2, 2, "50.0");
  }
};

TEST(FormWindowTest, RendersEveryKindInItsContainerAtItsPlace) {
  SampleFixture f;
  struct Expected {
    std::string name;
    int index;
    const char* widget_class;
    std::function<QWidget*(SampleFixture&)> parent;
  };
  auto window = [](SampleFixture& f) -> QWidget* { return f.windows.WindowOf(f.form); };
  const std::vector<Expected> table = {
      {"Tabs", -1, "QTabWidget", window},
      {"Frame", 0, "QGroupBox", [](auto& f) { return f.Page(0); }},
      {"Opt", 1, "QRadioButton", [](auto& f) { return f.Widget("Frame", 0); }},
      {"cmdGo", -1, "QPushButton", window},
      {"lbl", -1, "QLabel", window},
      {"txt", -1, "QLineEdit", window},
      {"txtMemo", -1, "QPlainTextEdit", window},
      {"lst", -1, "QListWidget", [](auto& f) { return f.Page(1); }},
      {"cmb", 0, "QComboBox", [](auto& f) { return f.Page(1); }},
      {"chk", -1, "QCheckBox", [](auto& f) { return f.Page(1); }},
      {"grid", -1, "QTableWidget", [](auto& f) { return f.Page(1); }},
      {"bar", -1, "QProgressBar", window},
      {"img", -1, "QLabel", window},
  };
  for (const auto& row : table) {
    QWidget* widget = f.Widget(row.name, row.index);
    ASSERT_NE(widget, nullptr) << row.name;
    EXPECT_STREQ(widget->metaObject()->className(), row.widget_class) << row.name;
    EXPECT_EQ(widget->parentWidget(), row.parent(f)) << row.name;
    const Control& control = f.form.Get<Control>(row.name, row.index);
    auto pixels = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    EXPECT_EQ(widget->geometry(), QRect(pixels(control.Left()), pixels(control.Top()), pixels(control.Width()),
                                        pixels(control.Height())))
        << row.name;
  }
  EXPECT_EQ(f.windows.WindowOf(f.form)->windowTitle(), QStringLiteral("見本"));
}

TEST(FormWindowTest, ModelChangesShowOnTheWidgets) {
  SampleFixture f;
  auto& tabs = f.form.Get<TabControl>("Tabs");
  tabs.SetTabEnabled(1, false);
  f.form.Get<OptionButton>("Opt", 1).SetValue(true);
  f.form.Get<CommandButton>("cmdGo").SetEnabled(false);
  f.form.Get<Label>("lbl").SetCaption("一行目\n\r二行目");
  f.form.Get<TextBox>("txt").SetVisible(false);
  f.form.Get<TextBox>("txtMemo").SetText("a\r\nb");
  f.FillPageOne();
  f.form.Get<ProgressBar>("bar").SetValue(40);

  EXPECT_FALSE(f.Widget<QTabWidget>("Tabs")->isTabEnabled(1));
  EXPECT_TRUE(f.Widget<QRadioButton>("Opt", 1)->isChecked());
  EXPECT_FALSE(f.Widget<QRadioButton>("Opt", 0)->isChecked());
  EXPECT_FALSE(f.Widget("cmdGo")->isEnabled());
  EXPECT_EQ(f.Widget<QLabel>("lbl")->text(), QStringLiteral("一行目\n二行目"));
  EXPECT_TRUE(f.Widget("txt")->isHidden());
  EXPECT_EQ(f.Widget<QPlainTextEdit>("txtMemo")->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_EQ(f.Widget<QListWidget>("lst")->count(), 3);
  EXPECT_EQ(f.Widget<QListWidget>("lst")->currentRow(), 2);
  EXPECT_EQ(f.Widget<QComboBox>("cmb", 0)->currentText(), QStringLiteral("deg F"));
  auto* table = f.Widget<QTableWidget>("grid");
  EXPECT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("X"));
  EXPECT_EQ(table->verticalHeaderItem(1)->text(), QStringLiteral("2"));
  EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("50.0"));
  EXPECT_EQ(f.Widget<QProgressBar>("bar")->value(), 40);
}

// A page's widgets are made when the page is first shown. Until then its controls keep what the
// program gives them; the page shows all of it, in place, as soon as the user brings it up.
TEST(FormWindowTest, APageShownForTheFirstTimeShowsWhatItsControlsHeldMeanwhile) {
  SampleFixture f;
  f.FillPageOne();
  auto& list = f.form.Get<ListBox>("lst");
  list.SetEnabled(false);
  f.form.Get<CheckBox>("chk").SetVisible(false);
  f.windows.Flush();
  ASSERT_TRUE(f.Page(1)->findChildren<QWidget*>().isEmpty());

  f.Widget<QTabWidget>("Tabs")->setCurrentIndex(1);

  QWidget* page = f.Page(1);
  auto* shown_list = page->findChild<QListWidget*>();
  ASSERT_NE(shown_list, nullptr);
  EXPECT_EQ(shown_list->count(), 3);
  EXPECT_EQ(shown_list->currentRow(), 2);
  EXPECT_FALSE(shown_list->isEnabled());
  EXPECT_EQ(shown_list->geometry(),
            QRect(Pixels(list.Left()), Pixels(list.Top()), Pixels(list.Width()), Pixels(list.Height())));
  ASSERT_NE(page->findChild<QCheckBox*>(), nullptr);
  EXPECT_TRUE(page->findChild<QCheckBox*>()->isHidden());
  ASSERT_NE(page->findChild<QComboBox*>(), nullptr);
  EXPECT_EQ(page->findChild<QComboBox*>()->currentText(), QStringLiteral("deg F"));
  ASSERT_NE(page->findChild<QTableWidget*>(), nullptr);
  EXPECT_EQ(page->findChild<QTableWidget*>()->item(1, 1)->text(), QStringLiteral("50.0"));
}

// A control shows the font the program gives it, whatever font the frame around it takes later.
TEST(FormWindowTest, AControlKeepsItsOwnFontWhenItsFrameTakesAnother) {
  SampleFixture f;
  ASSERT_EQ(f.Widget("Opt", 0)->font().toString(), FontFor("", 9).toString());
  f.form.Get<Frame>("Frame", 0).SetFontName("ＭＳ Ｐゴシック");
  f.windows.Flush();
  EXPECT_EQ(f.Widget("Frame", 0)->font().toString(), FontFor("ＭＳ Ｐゴシック", 9).toString());
  EXPECT_EQ(f.Widget("Opt", 0)->font().toString(), FontFor("", 9).toString());
}

// The program may bring a page up and give one of its controls the focus in one step.
TEST(FormWindowTest, AControlOnAPageTheProgramBringsUpTakesTheFocus) {
  SampleFixture f;
  f.form.Get<TabControl>("Tabs").SetTab(1);
  ASSERT_TRUE(f.form.Get<ListBox>("lst").SetFocus());
  f.windows.Flush();
  auto* list = f.Page(1)->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(f.windows.WindowOf(f.form)->focusWidget(), list);
}

// The table shows every later change of the grid: cells, colours, headers, the current cell and a
// new shape, one change after another as a transfer makes them.
TEST(FormWindowTest, TheTableFollowsEachChangeOfItsGrid) {
  SampleFixture f;
  f.form.Get<TabControl>("Tabs").SetTab(1);
  auto& grid = f.form.Get<Grid>("grid");
  grid.SetRows(4);
  grid.SetCols(3);
  grid.SetTextMatrix(0, 1, "X");
  grid.SetTextMatrix(1, 1, "1.00");
  auto* table = f.Widget<QTableWidget>("grid");
  ASSERT_EQ(table->item(0, 0)->text(), QStringLiteral("1.00"));

  grid.SetTextMatrix(1, 1, "2.00");
  grid.SetTextMatrix(3, 0, "3");
  grid.SetTextMatrix(0, 2, "Y");
  grid.SetRow(2);
  grid.SetCol(2);
  grid.SetCellBackColor(SysColor::kDesktop);
  grid.SetText("4.00");
  f.windows.Flush();
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("2.00"));
  EXPECT_EQ(table->verticalHeaderItem(2)->text(), QStringLiteral("3"));
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Y"));
  EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("4.00"));
  EXPECT_EQ(table->item(1, 1)->background().color(), ColorOf(SysColor::kDesktop));
  EXPECT_EQ(table->item(0, 0)->background().color(), ColorOf(SysColor::kWindowBackground));
  grid.SetRow(1);
  grid.SetCol(2);
  f.windows.Flush();
  EXPECT_EQ(table->currentRow(), 0);
  EXPECT_EQ(table->currentColumn(), 1);

  grid.SetRows(2);
  f.windows.Flush();
  grid.SetRows(4);
  f.windows.Flush();
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("2.00"));
  EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral(""));
  EXPECT_EQ(table->item(1, 1)->background().color(), ColorOf(SysColor::kWindowBackground));
}

// Code that changes a control while the program waits needs no user action for it to be drawn:
// the waits bring the window in line, a quick succession of changes within a frame.
TEST(FormWindowTest, ChangesMadeByCodeReachTheWindowWhileTheProgramWaits) {
  SampleFixture f;
  auto* bar = f.Widget<QProgressBar>("bar");
  bool gave_up = false;
  f.platform.runtime.ScheduleAt(f.platform.runtime.Now() + 10000, [&] { gave_up = true; });
  for (const int value : {10, 20, 30}) {
    f.form.Get<ProgressBar>("bar").SetValue(value);
    while (bar->value() != value && !gave_up) f.platform.runtime.DoEvents();
    EXPECT_EQ(bar->value(), value);
  }
}

// Controls without a place of their own stand in a column: a caption that grows moves the control
// below it, a value that changes moves nothing.
TEST(FormWindowTest, OnlyAChangeOfSizeOrPlaceMovesTheControlsAfterIt) {
  class Column : public Form {
   public:
    explicit Column(FormManager& forms) : Form(forms, "Column") {
      Add<Label>("lblNote").SetCaption("one line");
      Add<ProgressBar>("bar");
    }
  };
  FrontEnd f;
  auto& form = f.app.forms().Instance<Column>(f.app.forms());
  form.Show();
  QWidget* bar = f.WidgetOf(form, "bar");
  const QRect before = bar->geometry();

  form.Get<ProgressBar>("bar").SetValue(50);
  EXPECT_EQ(f.WidgetOf(form, "bar")->geometry(), before);

  form.Get<Label>("lblNote").SetCaption("one line\ntwo lines\nthree lines");
  EXPECT_GT(f.WidgetOf(form, "bar")->geometry().top(), before.top());
}

// A screen as the descriptions make one: a client area of 400 x 300 pixels that a tab control
// fills, and rows of wide labels that flow down its pages, one column of them.
class RowsForm : public Form {
 public:
  explicit RowsForm(FormManager& forms) : Form(forms, "Rows") {
    SetClientSize(6000, 4500);
    Add<TabControl>("Tabs").SetTabs(2);
  }
  void AddRows(int page, int count) {
    for (int row = 0; row < count; ++row) {
      auto& label = Add<Label>("lblRow" + std::to_string(page), rows_[page]++);
      label.PlaceIn(&Get<TabControl>("Tabs"), page);
      label.SetCaption("一二三四五六七八九十一二三四五六七八");
    }
  }
  QSize Designed() const { return {Pixels(ClientWidth()), Pixels(ClientHeight())}; }

 private:
  int rows_[2] = {};
};

struct RowsFixture : FrontEnd {
  RowsForm& form = app.forms().Instance<RowsForm>(app.forms());
  FormWindow& Show() {
    form.Show();
    windows.Flush();
    return *windows.WindowOf(form);
  }
  // Whether the window shows every row of the page whole.
  bool RowsShownWhole(int page) {
    windows.Flush();
    for (Control* control : form.Controls())
      if (control->Name() == "lblRow" + std::to_string(page) && !test_support::ShownWhole(*WidgetOf(form, control->Name(), control->Index())))
        return false;
    return true;
  }
};

// A window opens larger than its form's client area where the page it opens on needs more room,
// so that the page shows all of its controls: it appears at that size, where a window manager
// places it by that size.
TEST(FormWindowTest, AWindowOpensLargeEnoughToShowAllOfThePageItOpensOn) {
  RowsFixture f;
  f.form.AddRows(0, 20);
  const test_support::SizesAtFirstShow first_sizes;
  FormWindow& window = f.Show();
  EXPECT_EQ(window.width(), f.form.Designed().width());
  EXPECT_GT(window.height(), f.form.Designed().height());
  EXPECT_TRUE(f.RowsShownWhole(0));
  EXPECT_EQ(first_sizes.Of(window), window.size()) << "the window grew once shown";
}

// While the window keeps the size it opened at, it grows to show all of the page it opened on as
// the page gains controls, shown or hidden meanwhile. Another page that needs more room scrolls,
// and a window the user has sized keeps that size.
TEST(FormWindowTest, AWindowGrowsWithThePageItOpenedOnUntilTheUserSizesIt) {
  RowsFixture f;
  f.form.AddRows(0, 2);
  f.form.AddRows(1, 30);
  FormWindow& window = f.Show();
  ASSERT_EQ(window.size(), f.form.Designed());

  f.form.AddRows(0, 12);
  EXPECT_TRUE(f.RowsShownWhole(0));
  EXPECT_GT(window.height(), f.form.Designed().height());

  f.form.Hide();
  f.windows.Flush();
  f.form.AddRows(0, 6);
  f.Show();
  EXPECT_TRUE(f.RowsShownWhole(0));
  const QSize grown = window.size();

  f.form.Get<TabControl>("Tabs").SetTab(1);
  EXPECT_FALSE(f.RowsShownWhole(1));
  EXPECT_EQ(window.size(), grown);

  f.form.Get<TabControl>("Tabs").SetTab(0);
  const QSize users = grown + QSize(50, 20);
  window.resize(users);
  QCoreApplication::processEvents();
  f.form.AddRows(0, 10);
  EXPECT_FALSE(f.RowsShownWhole(0));
  EXPECT_EQ(window.size(), users);
}

TEST(FormWindowTest, UserInputBecomesTheControlsUserActions) {
  SampleFixture f;
  std::vector<std::string> events;
  auto record = [&events](std::string what) {
    return [&events, what](Cause cause) { events.push_back(what + (cause == Cause::User ? " by user" : " by code")); };
  };
  f.form.Get<CommandButton>("cmdGo").OnClick = record("cmdGo_Click");
  auto& text = f.form.Get<TextBox>("txt");
  text.OnChange = record("txt_Change");
  text.OnKeyPress = [](int& key) {
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  };
  f.form.Get<OptionButton>("Opt", 0).OnClick = record("Opt_Click");
  f.form.Get<TabControl>("Tabs").OnClick = [&events](int previous, Cause) {
    events.push_back("Tabs_Click from " + std::to_string(previous));
  };
  auto& list = f.form.Get<ListBox>("lst");
  list.AddItem("one");
  list.AddItem("two");
  list.OnClick = record("lst_Click");

  QTest::mouseClick(f.Widget("cmdGo"), Qt::LeftButton);
  QTest::keyClicks(f.Widget("txt"), "ab");
  // On the button's circle: a click beside its caption is no click on the button.
  QTest::mouseClick(f.Widget("Opt", 0), Qt::LeftButton, {}, QPoint(6, f.Widget("Opt", 0)->height() / 2));
  f.Widget<QTabWidget>("Tabs")->setCurrentIndex(1);
  f.Widget<QListWidget>("lst")->setCurrentRow(1);

  EXPECT_EQ(events, (std::vector<std::string>{"cmdGo_Click by user", "txt_Change by user", "txt_Change by user",
                                               "Opt_Click by user", "Tabs_Click from 0", "lst_Click by user"}));
  EXPECT_EQ(text.Text(), "AB");
  EXPECT_EQ(f.Widget<QLineEdit>("txt")->text(), QStringLiteral("AB"));
  EXPECT_TRUE(f.form.Get<OptionButton>("Opt", 0).Value());
  EXPECT_EQ(list.ListIndex(), 1);
}

// Ctrl+A selects all in a box whose key handler changes typed letters: what is typed next
// replaces the text, on the screen and in the model alike.
TEST(FormWindowTest, CtrlASelectsAllInABoxThatUpperCasesTypedLetters) {
  SampleFixture f;
  auto& text = f.form.Get<TextBox>("txt");
  text.OnKeyPress = [](int& key) {
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  };
  text.SetText("1.2");
  f.windows.Flush();
  auto* box = f.Widget<QLineEdit>("txt");
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box->selectedText(), QStringLiteral("1.2"));
  QTest::keyClicks(box, "1.5");
  EXPECT_EQ(box->text(), QStringLiteral("1.5"));
  EXPECT_EQ(text.Text(), "1.5");
}

TEST(FormWindowTest, ARefusedActionLeavesTheWidgetAsTheModelIs) {
  SampleFixture f;
  auto& tabs = f.form.Get<TabControl>("Tabs");
  auto& combo = f.form.Get<ComboBox>("cmb", 0);
  combo.AddItem("deg C");
  combo.AddItem("deg F");
  combo.SetListIndex(0);
  combo.SetLocked(true);
  tabs.SetTab(1);
  f.windows.Flush();
  // The user picks the second row of a locked combo: the model refuses, the widget goes back.
  f.Widget<QComboBox>("cmb", 0)->setCurrentIndex(1);
  emit f.Widget<QComboBox>("cmb", 0)->activated(1);
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(f.Widget<QComboBox>("cmb", 0)->currentIndex(), 0);
}

TEST(FormWindowTest, AClickOnTheChosenRowIsAClickOnTheListToo) {
  SampleFixture f;
  auto& list = f.form.Get<ListBox>("lst");
  for (const char* item : {"one", "two"}) list.AddItem(item);
  list.SetListIndex(1);
  f.form.Get<TabControl>("Tabs").SetTab(1);
  std::vector<int> clicked;
  list.OnClick = [&](Cause cause) {
    if (cause == Cause::User) clicked.push_back(list.ListIndex());
  };
  auto* widget = f.Widget<QListWidget>("lst");
  auto click_row = [widget](int row) {
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
  };
  click_row(1);
  click_row(0);
  click_row(0);
  EXPECT_EQ(clicked, (std::vector<int>{1, 0, 0}));
}

// What the window shows of a widget: its pixels on the screen, not a fresh rendering of it.
QImage ShownOnScreen(QWidget& widget) {
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  return widget.screen()
      ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The user scrolls the list to its end with End, then the program puts it back on its first line,
// as an activation after a transfer does: the window shows the rows from that line, not what was
// on screen before.
TEST(FormWindowTest, AListTheProgramScrollsShowsItsRowsFromTheNewTopLine) {
  SampleFixture f;
  auto& list = f.form.Get<ListBox>("lst");
  for (int row = 0; row < 30; ++row) list.AddItem("row " + std::to_string(row));
  list.SetListIndex(0);
  f.form.Get<TabControl>("Tabs").SetTab(1);
  auto* widget = f.Widget<QListWidget>("lst");
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_End);
  QCoreApplication::processEvents();
  f.windows.Flush();
  ASSERT_GT(list.TopIndex(), 0);

  list.SetTopIndex(0);
  f.windows.Flush();
  QCoreApplication::processEvents();
  EXPECT_EQ(widget->indexAt(QPoint(2, 2)).row(), 0);
  EXPECT_EQ(ShownOnScreen(*widget->viewport()), widget->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Return presses the focused button, as Space does.
TEST(FormWindowTest, ReturnAndSpacePressTheFocusedButton) {
  SampleFixture f;
  int clicks = 0;
  f.form.Get<CommandButton>("cmdGo").OnClick = [&](Cause cause) { clicks += cause == Cause::User; };
  auto* button = f.Widget<QPushButton>("cmdGo");
  button->setFocus();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    const int before = clicks;
    QTest::keyClick(button, key);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, before + 1) << key;
  }
}

// Two program windows, counting the Activate events of their forms.
template <int N>
class CountingForm : public Form {
 public:
  explicit CountingForm(FormManager& forms) : Form(forms, "Counting" + std::to_string(N)) {
    Add<Label>("lbl").Move(120, 120, 1200, 300);
  }
  int activations = 0;

 protected:
  void Form_Activate() override { ++activations; }
};

struct TwoWindows : FrontEnd {
  CountingForm<1>& first = app.forms().Instance<CountingForm<1>>(app.forms());
  CountingForm<2>& second = app.forms().Instance<CountingForm<2>>(app.forms());
  TwoWindows() {
    first.Show();
    second.Show();
    windows.Flush();
    EXPECT_TRUE(QTest::qWaitForWindowActive(windows.WindowOf(second)));
  }
  // The user brings a window to the front.
  void Activate(Form& form) {
    windows.WindowOf(form)->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(windows.WindowOf(form)));
  }
};

TEST(FormWindowTest, OnlyAChangeOfTheActiveFormRunsActivate) {
  TwoWindows f;
  EXPECT_EQ(f.first.activations, 1);
  EXPECT_EQ(f.second.activations, 1);
  f.Activate(f.first);
  EXPECT_EQ(f.app.forms().ActiveForm(), &f.first);
  EXPECT_EQ(f.first.activations, 2);
  // A message box over the window, and the window coming back to the front, run nothing.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  f.app.messages().MsgBox("ok", MsgStyle::kOk, "");
  f.Activate(f.first);
  EXPECT_EQ(f.first.activations, 2);
  f.Activate(f.second);
  EXPECT_EQ(f.second.activations, 2);
  EXPECT_EQ(f.first.activations, 2);
}

TEST(FormWindowTest, AModalFormsWindowIsApplicationModalWhileItIs) {
  TwoWindows f;
  f.second.Hide();
  QWidget* modal_window = nullptr;
  f.platform.runtime.ScheduleAt(f.platform.runtime.Now() + 20, [&] {
    modal_window = QApplication::activeModalWidget();
    f.second.Hide();
  });
  f.second.ShowModal();
  f.windows.Flush();
  FormWindow* window = f.windows.WindowOf(f.second);
  EXPECT_EQ(modal_window, window);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  f.second.Show();
  f.windows.Flush();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowModality(), Qt::NonModal);
}

TEST(FormWindowTest, ClosingTheWindowUnloadsTheFormUnlessItsHandlerRefuses) {
  struct Closable : SampleForm {
    using SampleForm::SampleForm;
    bool refuse = true;
    void Form_Unload(bool& cancel) override { cancel = refuse; }
  };
  FrontEnd f;
  auto& form = f.app.forms().Instance<Closable>(f.app.forms());
  form.Show();
  f.windows.Flush();
  FormWindow* window = f.windows.WindowOf(form);
  window->close();
  EXPECT_TRUE(form.Loaded());
  EXPECT_TRUE(window->isVisible());
  form.refuse = false;
  window->close();
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(window->isVisible());
}

}  // namespace form_window_test
}  // namespace virdal
