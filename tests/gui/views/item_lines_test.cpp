#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "gui/start/start_program.h"
#include "items/item_rows.h"
#include "monitor/item_blink.h"
#include "shell/screen_registry.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace item_lines_test {

using test_support::FrontEnd;

// How far the middles of one line's controls may lie apart.
constexpr int kLevelSlack = 3;
// How far below its box's line a row of the buttons that act on the box may start.
constexpr int kRowBelowSlack = 12;
// How far below a page's top its first control may start.
constexpr int kPageTopSlack = 40;
// A window much smaller than the screens' designed one.
constexpr QSize kSmallWindow(300, 200);

// COM1 is a pseudo-terminal that nobody answers on, so no real serial device is touched.
struct QuietPort {
  test_support::PseudoTerminal device;
  test_support::ScopedEnv com1{"VIRDAL_COM1", device.path()};
};

// The parts of a line, left to right: number, caption, the label that names the value (a scale's
// "0%", a range's "最小"), value, unit.
enum Part { kNumber, kCaption, kValueName, kValue, kUnit };

// The controls a definition row names, with the part each plays on its line.
struct RowControl {
  const char* array;
  DefinitionColumn column;
  Part part;
};

constexpr RowControl kRowControls[] = {
    {"lbl_Item", DefinitionColumn::kItemLabelIndex, kNumber}, {"Label", DefinitionColumn::kTitleIndex, kCaption},
    {"Text", DefinitionColumn::kTextIndex, kValue},           {"Combo", DefinitionColumn::kComboIndex, kValue},
    {"Frame", DefinitionColumn::kFrameIndex, kValue},         {"lbl_unit", DefinitionColumn::kUnitLabelIndex, kUnit},
    {"cbo_unit", DefinitionColumn::kUnitComboIndex, kUnit},
};

// Captions that say which end of a pair of boxes the box beside them is: without their box they
// say nothing.
const std::set<std::string> kEndCaptions = {"0%", "100%", "最小", "最大"};

struct Placed {
  const Control* control;
  Part part;
  QRect rect;  // in the coordinates of the widget it sits on
};

// The program in its windows, walking the shipped model list.
struct ItemScreens : QuietPort, FrontEnd {
  ConfigScreen& Choose(int row) {
    auto* shown = dynamic_cast<ConfigScreen*>(app.forms().ActiveForm());
    shown->Get<ListBox>("lst_TypeSelect").UserChoose(row);
    windows.Flush();
    return *dynamic_cast<ConfigScreen*>(app.forms().ActiveForm());
  }

  QWidget* WidgetOf(const Control& control) {
    ControlView* view = windows.WindowOf(control.Owner())->ViewOf(const_cast<Control&>(control));
    return view ? view->widget() : nullptr;
  }

  bool Shown(const Control& control, const QWidget& page) {
    const QWidget* widget = WidgetOf(control);
    return control.Visible() && widget && page.isAncestorOf(widget) && widget->isVisibleTo(&page);
  }

  // The shown controls of each shown definition row, grouped by the widget they sit on.
  std::map<int, std::map<const QWidget*, std::vector<Placed>>> Lines(ConfigScreen& screen, const QWidget& page) {
    std::map<int, std::map<const QWidget*, std::vector<Placed>>> lines;
    for (int number = 0; number < DefinitionRows(screen); ++number) {
      const ItemRow row(screen, number);
      if (!row.Shown()) continue;
      for (const RowControl& named : kRowControls) {
        const int index = row.ControlIndex(named.column);
        const Control* control = index < 0 ? nullptr : screen.FindControl(named.array, index);
        if (!control || !Shown(*control, page)) continue;
        const QWidget* widget = WidgetOf(*control);
        lines[number][widget->parentWidget()].push_back({control, named.part, widget->geometry()});
        if (named.part == kValue) AddValueNames(screen, page, *control, lines[number]);
      }
    }
    return lines;
  }

  // The shown labels that name a value control (before it) or give its unit (after it), on its line.
  void AddValueNames(ConfigScreen& screen, const QWidget& page, const Control& value,
                     std::map<const QWidget*, std::vector<Placed>>& line) {
    for (const Control* control : screen.Controls())
      if (control->Buddy() == &value && control->Kind() == ControlKind::Label && Shown(*control, page)) {
        const QWidget* widget = WidgetOf(*control);
        const Part part = control->SideOfBuddy() == BuddySide::kBefore ? kValueName : kUnit;
        line[widget->parentWidget()].push_back({control, part, widget->geometry()});
      }
  }
};

std::string NameOf(const Control& control) { return control.Name() + "(" + std::to_string(control.Index()) + ")"; }

// One line's controls on one widget: level with each other, in the order number, caption, value's
// name, value, unit, left to right.
void ExpectOneLine(const std::vector<Placed>& line) {
  for (const Placed& a : line)
    for (const Placed& b : line) {
      if (a.control == b.control) continue;
      EXPECT_LE(std::abs(a.rect.center().y() - b.rect.center().y()), kLevelSlack)
          << NameOf(*a.control) << " and " << NameOf(*b.control) << " stand on different lines";
      if (a.part < b.part) {
        EXPECT_LE(a.rect.right(), b.rect.left()) << NameOf(*a.control) << " stands after " << NameOf(*b.control);
      }
    }
}

// Rows in different areas (a frame and the page, two frames) that share a column of the page go
// down it in definition order too.
void ExpectDefinitionOrderAcrossAreas(const std::map<int, std::map<const QWidget*, std::vector<Placed>>>& lines,
                                      const QWidget& page) {
  std::vector<std::pair<int, std::pair<const Placed*, QRect>>> firsts;
  for (const auto& [row, by_parent] : lines)
    for (const auto& [parent, line] : by_parent) {
      const QRect rect(parent->mapTo(&page, line.front().rect.topLeft()), line.front().rect.size());
      firsts.push_back({row, {&line.front(), rect}});
    }
  for (const auto& [row, first] : firsts)
    for (const auto& [later_row, later] : firsts) {
      if (later_row <= row || first.first->control == later.first->control) continue;
      const bool same_column = first.second.left() <= later.second.right() && later.second.left() <= first.second.right();
      if (same_column) {
        EXPECT_LT(first.second.top(), later.second.top())
            << NameOf(*later.first->control) << " (row " << later_row << ") stands above "
            << NameOf(*first.first->control) << " (row " << row << ")";
      }
    }
}

// Rows go down the page in definition order.
void ExpectDefinitionOrder(const std::map<int, std::map<const QWidget*, std::vector<Placed>>>& lines,
                           const QWidget& page) {
  ExpectDefinitionOrderAcrossAreas(lines, page);
  const Placed* above = nullptr;
  for (const auto& [row, by_parent] : lines) {
    const auto on_page = by_parent.find(&page);
    if (on_page == by_parent.end()) continue;
    const Placed& first = on_page->second.front();
    if (above && above->control != first.control) {
      EXPECT_LT(above->rect.center().y(), first.rect.center().y())
          << NameOf(*first.control) << " (row " << row << ") stands above " << NameOf(*above->control);
    }
    above = &first;
  }
}

// A caption whole within its control.
void ExpectCaptionWhole(const QWidget& widget, const std::string& name) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->pixmap().isNull()) {
    const QRect needed = QFontMetrics(label->font()).boundingRect(
        QRect(0, 0, label->width(), 1 << 16), Qt::TextWordWrap | label->alignment(), label->text());
    EXPECT_LE(needed.width(), label->width()) << name << " is cut off";
    EXPECT_LE(needed.height(), label->height()) << name << " is cut off";
  } else if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
    EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()), frame->width()) << name << " is cut off";
  } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8, button->width())
        << name << " is cut off";
  } else if (const auto* mark = qobject_cast<const QAbstractButton*>(&widget)) {
    EXPECT_LE(mark->sizeHint().width(), mark->width()) << name << " is cut off";
  }
}

// A label that names a control stands level with it, on its side.
void ExpectBesideBuddy(ItemScreens& f, const Control& label) {
  const QWidget* widget = f.WidgetOf(label);
  const QWidget* buddy = f.WidgetOf(*label.Buddy());
  const std::string names = NameOf(label) + " and " + NameOf(*label.Buddy());
  ASSERT_EQ(widget->parentWidget(), buddy->parentWidget()) << names << " stand in different areas";
  EXPECT_LE(std::abs(widget->geometry().center().y() - buddy->geometry().center().y()), kLevelSlack)
      << names << " stand on different lines";
  if (label.SideOfBuddy() == BuddySide::kBefore)
    EXPECT_LE(widget->geometry().right(), buddy->geometry().left()) << names << " stand the wrong way round";
  else
    EXPECT_LE(buddy->geometry().right(), widget->geometry().left()) << names << " stand the wrong way round";
}

// The buttons that adjust one value (a START with its steps and RESET), by the name they share
// ("cmdOut1Zero" for cmdOut1ZeroStart ... cmdOut1ZeroReset).
std::map<std::string, std::vector<const Control*>> AdjustmentRows(ItemScreens& f, ConfigScreen& screen,
                                                                   const QWidget& content) {
  static const std::regex kAdjustButton("cmd(.+)(Start|Reset|M1|M01|M001|P001|P01|P1)");
  std::map<std::string, std::vector<const Control*>> rows;
  for (const Control* control : screen.Controls()) {
    std::smatch match;
    if (control->Kind() == ControlKind::CommandButton && f.Shown(*control, content) &&
        std::regex_match(control->Name(), match, kAdjustButton))
      rows[match[1]].push_back(control);
  }
  return rows;
}

bool Level(const QRect& a, const QRect& b) { return std::abs(a.center().y() - b.center().y()) <= kLevelSlack; }

// A button that acts on a box stands with it: on the box's line, right of it, or in a row just below
// it. On the box's line it stands after the box's unit, which stays beside its value.
void ExpectButtonWithItsBox(ItemScreens& f, ConfigScreen& screen, const Control& button, const QWidget& content) {
  const Control& box = *button.Buddy();
  const QWidget* box_widget = f.WidgetOf(box);
  const QWidget* widget = f.WidgetOf(button);
  ASSERT_EQ(box_widget->parentWidget(), widget->parentWidget()) << NameOf(button) << " stands away from its box";
  const QRect at = box_widget->geometry(), own = widget->geometry();
  const bool on_line = Level(at, own) && at.right() < own.left();
  const bool below = own.top() > at.bottom() && own.top() - at.bottom() <= kRowBelowSlack && own.left() >= at.left();
  EXPECT_TRUE(on_line || below) << NameOf(button) << " stands away from its box " << NameOf(box);
  if (!on_line || box.Line().row == ItemLine::kNoRow) return;
  for (const Control* unit : screen.Controls())
    if (unit->Line().row == box.Line().row && unit->Line().part == LinePart::kUnit && f.Shown(*unit, content) &&
        f.WidgetOf(*unit)->parentWidget() == widget->parentWidget()) {
      EXPECT_LT(f.WidgetOf(*unit)->geometry().right(), own.left()) << NameOf(button) << " stands before " << NameOf(*unit);
    }
}

// A START, its steps and its RESET stand in one row, START first and RESET last, with the box they
// adjust: on the box's line, right of it, or in a row just below it; the box's caption on its line.
void ExpectAdjustmentRowsWithTheirBox(ItemScreens& f, ConfigScreen& screen, const QWidget& content) {
  for (const auto& [name, buttons] : AdjustmentRows(f, screen, content)) {
    SCOPED_TRACE(name);
    const auto start = std::find_if(buttons.begin(), buttons.end(),
                                    [](const Control* button) { return button->Name().ends_with("Start"); });
    if (start == buttons.end()) continue;  // step buttons of no START: not a row that adjusts a box
    const QWidget* first = f.WidgetOf(**start);
    for (const Control* button : buttons) {
      const QWidget* widget = f.WidgetOf(*button);
      EXPECT_EQ(widget->parentWidget(), first->parentWidget()) << NameOf(*button) << " stands in another area";
      EXPECT_TRUE(Level(widget->geometry(), first->geometry())) << NameOf(*button) << " stands off its START's row";
      EXPECT_GE(widget->geometry().left(), first->geometry().left()) << NameOf(*button) << " stands before its START";
      if (!button->Name().ends_with("Reset")) continue;
      for (const Control* other : buttons) {
        EXPECT_LE(f.WidgetOf(*other)->geometry().left(), widget->geometry().left()) << NameOf(*other) << " after RESET";
      }
    }
    const Control* box = (*start)->Buddy();
    ASSERT_TRUE(box && f.Shown(*box, content)) << NameOf(**start) << " names no shown box it adjusts";
    const QWidget* box_widget = f.WidgetOf(*box);
    ASSERT_EQ(box_widget->parentWidget(), first->parentWidget()) << NameOf(*box) << " stands away from its START";
    const QRect at = box_widget->geometry();
    bool captioned = false;
    for (const QWidget* sibling : box_widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (const auto* label = qobject_cast<const QLabel*>(sibling); label && label->isVisibleTo(&content) &&
                                                                     !label->text().isEmpty() && Level(label->geometry(), at) &&
                                                                     label->geometry().right() < at.left())
        captioned = true;
    EXPECT_TRUE(captioned) << NameOf(*box) << " has no caption on its line";
  }
}

bool IsUnitLabel(const Control& control) {
  std::string name = control.Name();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return control.Kind() == ControlKind::Label && name.find("unit") != std::string::npos;
}

bool IsValueControl(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

// A shown unit stands on its value's line, just after the value.
void ExpectUnitBesideItsValue(const QWidget& unit, const std::string& name, const QWidget& content) {
  for (const QWidget* sibling : unit.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (sibling->isVisibleTo(&content) && IsValueControl(*sibling) && Level(sibling->geometry(), unit.geometry()) &&
        sibling->geometry().right() < unit.geometry().left() && unit.geometry().left() - sibling->geometry().right() <= 24)
      return;
  ADD_FAILURE() << "unit " << name << " stands off its value's line";
}

// A box the user can type into has a caption on its line, before it.
void ExpectEditableBoxTitled(const QWidget& box, const std::string& name, const QWidget& content) {
  const auto* edit = qobject_cast<const QLineEdit*>(&box);
  if (!edit || edit->isReadOnly() || !edit->isEnabledTo(&content)) return;
  for (const QWidget* sibling : box.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (const auto* label = qobject_cast<const QLabel*>(sibling); label && label->isVisibleTo(&content) &&
                                                                   !label->text().isEmpty() && Level(label->geometry(), box.geometry()) &&
                                                                   label->geometry().right() < box.geometry().left())
      return;
  ADD_FAILURE() << "the box " << name << " can be typed into but has no title";
}

// Every column of a table as wide as its title.
void ExpectGridTitlesWhole(const QWidget& widget, const std::string& name) {
  const auto* table = qobject_cast<const QTableWidget*>(&widget);
  if (!table || !table->horizontalHeader()->isVisible()) return;
  const QFontMetrics font(table->horizontalHeader()->font());
  for (int col = 0; col < table->columnCount(); ++col)
    if (const QTableWidgetItem* title = table->horizontalHeaderItem(col)) {
      EXPECT_LE(font.horizontalAdvance(title->text()) + 8, table->columnWidth(col))
          << name << " cuts off its title \"" << title->text().toStdString() << "\"";
    }
}

// The first control of a page stands at its top: a page opens on its controls, not on blank room.
void ExpectNoBlankTop(const QWidget& content) {
  int top = content.height();
  for (const QWidget* child : content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(&content)) top = std::min(top, child->geometry().top());
  EXPECT_LE(top, kPageTopSlack) << "the page opens on blank room";
}

// Every shown control of the page within its area and clear of its neighbours, its caption whole;
// the page scrolls down only.
void ExpectReadablePage(ItemScreens& f, ConfigScreen& screen, const QScrollArea& page) {
  const QWidget& content = *page.widget();
  EXPECT_LE(content.width(), page.viewport()->width()) << "the page scrolls sideways";
  std::map<const QWidget*, std::vector<std::pair<const Control*, QRect>>> siblings;
  for (const Control* control : screen.Controls()) {
    if (control->Kind() == ControlKind::Timer || !f.Shown(*control, content)) continue;
    const QWidget* widget = f.WidgetOf(*control);
    const std::string name = NameOf(*control);
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name << " lies outside its area";
    ExpectCaptionWhole(*widget, name);
    ExpectGridTitlesWhole(*widget, name);
    // Before a model is chosen the screen shows its design placeholders; a box of a definition row
    // is titled by its row, where the row has a title at all.
    if (screen.Get<ListBox>("lst_TypeSelect").ListIndex() > 0 && control->Line().row == ItemLine::kNoRow) {
      ExpectEditableBoxTitled(*widget, name, content);
      if (IsUnitLabel(*control) && !control->Caption().empty()) ExpectUnitBesideItsValue(*widget, name, content);
    }
    if (control->Kind() == ControlKind::Label && kEndCaptions.count(control->Caption())) {
      EXPECT_TRUE(control->Buddy() && f.Shown(*control->Buddy(), content)) << name << " stands away from its box";
    }
    if (control->Kind() == ControlKind::Label && control->Buddy() && f.Shown(*control->Buddy(), content))
      ExpectBesideBuddy(f, *control);
    if (control->Kind() == ControlKind::CommandButton && control->Buddy() &&
        control->SideOfBuddy() == BuddySide::kAfter && f.Shown(*control->Buddy(), content))
      ExpectButtonWithItsBox(f, screen, *control, content);
    for (const auto& [other, rect] : siblings[widget->parentWidget()])
      EXPECT_FALSE(rect.intersects(widget->geometry())) << name << " overlaps " << NameOf(*other);
    siblings[widget->parentWidget()].emplace_back(control, widget->geometry());
  }
  ExpectAdjustmentRowsWithTheirBox(f, screen, content);
  ExpectNoBlankTop(content);
}

// The third generation's output and count buttons name the set box of the item each sends, so that
// each stands beside its own box whatever the model shows.
void ExpectOutputButtonsNameTheirSetBoxes(ConfigScreen& screen) {
  const std::pair<const char*, const char*> kButtons[] = {
      {"cmdSet", "03_set"}, {"cmdStatusMonOFF", "03_set"}, {"cmdSet2", "04_set"}, {"cmdSet3", "06_set"}};
  for (const auto& [button, row] : kButtons) {
    const auto& control = screen.Get<CommandButton>(button);
    if (!control.Visible()) continue;
    const TextBox* box = ItemBox(screen, "01", row);
    EXPECT_TRUE(box && control.Buddy() == box) << button << " stands away from the box of " << row;
  }
}

// In a window smaller than the screen's designed one (as on a screen lower than the page, where
// the window's least size gives way), each page scrolls, both ways where need be, to every
// control on it.
void ExpectEveryPageScrollsInASmallWindow(QTabWidget& tabs) {
  QWidget& window = *tabs.window();
  const QSize designed = window.size();
  const QSize least = window.minimumSize();
  window.setMinimumSize(0, 0);
  window.resize(kSmallWindow);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.size(), kSmallWindow);
  EXPECT_TRUE(window.rect().contains(tabs.geometry())) << "the tabs stand beyond the window";
  const QSignalBlocker quiet(tabs);
  const int shown = tabs.currentIndex();
  for (int index = 0; index < tabs.count(); ++index) {
    if (!tabs.isTabVisible(index)) continue;
    SCOPED_TRACE(tabs.tabText(index).toStdString());
    tabs.setCurrentIndex(index);
    QCoreApplication::processEvents();
    const auto* page = qobject_cast<const QScrollArea*>(tabs.widget(index));
    const QWidget& content = *page->widget();
    QRect reach;
    for (const QWidget* child : content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisibleTo(&content)) reach |= child->geometry();
    EXPECT_TRUE(reach.isEmpty() || content.rect().contains(reach)) << "controls stand beyond the page";
    const QSize hidden = content.size() - page->viewport()->size();
    EXPECT_GE(page->horizontalScrollBar()->maximum(), hidden.width()) << "the page cannot be scrolled sideways";
    EXPECT_GE(page->verticalScrollBar()->maximum(), hidden.height()) << "the page cannot be scrolled down";
  }
  // Back at its size, each page is brought up once, so that its scroll area takes its size again.
  window.setMinimumSize(least);
  window.resize(designed);
  for (int index = 0; index < tabs.count(); ++index) {
    tabs.setCurrentIndex(index);
    QCoreApplication::processEvents();
  }
  tabs.setCurrentIndex(shown);
}

// With VIRDAL_SCREEN_PICTURES naming a folder, the walk leaves a picture of each page there, for a
// person to look at (scripts/screenshot --every-screen). The page is brought up in the window only:
// the program is not told, so nothing it does on a tab change runs.
void TakePicture(QTabWidget& tabs, int index, int row, const std::string& model) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  const QSignalBlocker quiet(tabs);
  const int shown = tabs.currentIndex();
  tabs.setCurrentIndex(index);
  QString name = QString::fromStdString(model).section(QLatin1Char(' '), 0, 0);
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  const QString file = QStringLiteral("%1/%2_%3_tab%4.png").arg(folder).arg(row, 2, 10, QLatin1Char('0')).arg(name).arg(index);
  EXPECT_TRUE(tabs.window()->grab().save(file)) << file.toStdString();
  // A page that scrolls is also taken whole, to see what lies below the window's edge.
  const auto* page = qobject_cast<const QScrollArea*>(tabs.widget(index));
  if (page && page->widget()->height() > page->viewport()->height()) {
    const QString whole = QString(file).replace(QLatin1String(".png"), QLatin1String("_whole.png"));
    EXPECT_TRUE(page->widget()->grab().save(whole)) << whole.toStdString();
  }
  tabs.setCurrentIndex(shown);
}

// Every model of the shipped list, every tab page of its screen: each shown row's controls on one
// line, rows in definition order, units and adjustment buttons with their values, every box that
// takes input titled, nothing overlapping, cut off, blank above or out of reach, even in a small
// window.
TEST(ItemLinesTest, EveryModelShowsEachItemOnItsOwnLine) {
  ItemScreens f;
  gui::StartProgram(f.app);
  f.windows.Flush();
  ConfigScreen& start = ScreenInstance(f.app, ScreenId::QyConfig);
  for (int model = 0; model < kModelRows; ++model) {
    ConfigScreen& screen = f.Choose(model);
    const std::string name = start.Get<ListBox>("lst_TypeSelect").List(model);
    SCOPED_TRACE(name);
    auto* tabs = qobject_cast<QTabWidget*>(f.WidgetOf(screen.Tabs()));
    ASSERT_NE(tabs, nullptr);
    for (int index = 0; index < tabs->count(); ++index) {
      if (!tabs->isTabVisible(index)) continue;
      SCOPED_TRACE(tabs->tabText(index).toStdString());
      const auto* page = qobject_cast<QScrollArea*>(tabs->widget(index));
      ASSERT_NE(page, nullptr);
      const auto lines = f.Lines(screen, *page->widget());
      for (const auto& [row, by_parent] : lines) {
        SCOPED_TRACE("definition row " + std::to_string(row));
        for (const auto& [parent, line] : by_parent) ExpectOneLine(line);
      }
      ExpectDefinitionOrder(lines, *page->widget());
      ExpectReadablePage(f, screen, *page);
      if (screen.id() == ScreenId::QyConfig_V3) ExpectOutputButtonsNameTheirSetBoxes(screen);
      TakePicture(*tabs, index, model, name);
    }
    ExpectEveryPageScrollsInASmallWindow(*tabs);
  }
}

}  // namespace item_lines_test
}  // namespace virdal
