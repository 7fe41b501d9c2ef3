#pragma once

#include <QApplication>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <map>
#include <string>
#include <utility>

#include "common/texts/messages.h"
#include "linearizer/linearizer_profile.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/screen_on_device.h"

namespace virdal::test_support {

// A shipped model's screen after UPLOAD from its device, on the page of one of its grids, which
// has the keyboard: the user clicked the page's tab and pressed Tab until the grid took it. Where
// asked, the user first clicked the linearization option's ON button on its page.
struct TablePage : ScreenOnDevice {
  TablePage(const std::string& def_file, const std::map<std::string, std::string>& held, const std::string& grid_name,
            bool linearization_on = false)
      : ScreenOnDevice(def_file, held), grid(screen->Get<Grid>(grid_name)) {
    QWidget& window = *windows.WindowOf(*screen);
    QApplication::setActiveWindow(&window);
    uploaded = Press("cmdUpload") == PromptOf(MsgUploadComplete);
    if (linearization_on) Click(screen->Get<OptionButton>(LinearizerProfileOf(screen->id()).option.buttons, 1));
    table = qobject_cast<QTableWidget*>(windows.WindowOf(*screen)->ViewOf(grid)->widget());
    ShowPageOf(*table);
    Tabs().tabBar()->setFocus(Qt::TabFocusReason);
    for (int key = 0; key < 60 && QApplication::focusWidget() != table; ++key)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle(*this);
    boxes.ClearLog();
  }

  // The user brings up the page that holds the widget, by its tab.
  void ShowPageOf(const QWidget& widget) {
    QTabWidget& tabs = Tabs();
    for (int page = 0; page < tabs.count(); ++page)
      if (tabs.widget(page)->isAncestorOf(&widget) && tabs.currentIndex() != page) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(page).center());
        Settle(*this);
      }
  }
  // The user clicks an option button on its page, in sight.
  void Click(Control& option) {
    QWidget& shown = *windows.WindowOf(*screen)->ViewOf(option)->widget();
    ShowPageOf(shown);
    for (QWidget* parent = shown.parentWidget(); parent; parent = parent->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(parent)) area->ensureWidgetVisible(&shown);
    QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(4, shown.height() / 2));
    Settle(*this);
  }

  // True once UPLOAD was complete, the grid shown and the keyboard in it.
  bool Ready() const { return uploaded && table && table->isVisible() && QApplication::focusWidget() == table; }

  // A key pressed as the user presses it: to the widget with the keyboard.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // The same, then the windows brought up to date.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Key(key, modifiers);
    Settle(*this);
  }
  using ScreenOnDevice::Press;

  // The cell the table shows current, by the grid's rows and columns.
  std::pair<int, int> Shown() const { return {table->currentRow() + 1, table->currentColumn() + 1}; }
  bool InSight(const std::pair<int, int>& cell) const {
    const QRect drawn = table->visualRect(table->model()->index(cell.first - 1, cell.second - 1));
    return table->viewport()->rect().contains(drawn);
  }
  // How many rows the table shows whole at once.
  int PageRows() const { return table->viewport()->height() / table->rowHeight(0); }

  Grid& grid;
  QTableWidget* table = nullptr;
  bool uploaded = false;
};

}  // namespace virdal::test_support
