#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/start_program.h"
#include "items/item_rows.h"
#include "shell/screen_registry.h"
#include "support/front_end.h"
#include "support/pseudo_terminal.h"

namespace virdal {
namespace item_lines_test {

using test_support::FrontEnd;

// How far the middles of one line's controls may lie apart.
constexpr int kLevelSlack = 3;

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
      if (control->Buddy() == &value && Shown(*control, page)) {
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

// Rows go down the page in definition order.
void ExpectDefinitionOrder(const std::map<int, std::map<const QWidget*, std::vector<Placed>>>& lines,
                           const QWidget& page) {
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
    if (control->Kind() == ControlKind::Label && kEndCaptions.count(control->Caption())) {
      EXPECT_TRUE(control->Buddy() && f.Shown(*control->Buddy(), content)) << name << " stands away from its box";
    }
    if (control->Buddy() && f.Shown(*control->Buddy(), content)) ExpectBesideBuddy(f, *control);
    for (const auto& [other, rect] : siblings[widget->parentWidget()])
      EXPECT_FALSE(rect.intersects(widget->geometry())) << name << " overlaps " << NameOf(*other);
    siblings[widget->parentWidget()].emplace_back(control, widget->geometry());
  }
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
// line, rows in definition order, nothing overlapping, cut off or out of reach.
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
      TakePicture(*tabs, index, model, name);
    }
  }
}

}  // namespace item_lines_test
}  // namespace virdal
