// The window changes no setting the user did not choose: on shipped models after UPLOAD and after
// OPEN, focus moving through every list and page, drop-downs opened and closed with Escape and
// the wheel turned over the lists while the pages scroll leave every value as it was, and
// DOWNLOAD then leaves the device as it was. A pick in a drop-down still is a choice.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/application.h"
#include "common/texts/messages.h"
#include "files/model_list.h"
#include "gui/views/form_window.h"
#include "gui/platform/qt_platform.h"
#include "gui/start/start_program.h"
#include "gui/views/window_host.h"
#include "platform/headless/scripted_dialogs.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"
#include "support/screen_on_device.h"

namespace virdal {
namespace choice_lists_test {

using test_support::ScreenOnDevice;
using test_support::Settle;

// With VIRDAL_SCREEN_PICTURES naming a folder, each page brought up leaves a picture there, for a
// person to look at (scripts/screenshot --after-upload).
void TakePicture(QTabWidget& tabs, int page) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  const QString name = QString::fromStdString(testing::UnitTest::GetInstance()->current_test_info()->name());
  const QString file = QStringLiteral("%1/%2_tab%3.png").arg(folder, name.section(QLatin1Char('/'), -1)).arg(page);
  EXPECT_TRUE(tabs.window()->grab().save(file)) << file.toStdString();
}

// The same for a list's open drop-down, drawn over its window.
void TakeDropDownPicture(QWidget& window, const ComboBox& list) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  QWidget* drop_down = QApplication::activePopupWidget();
  if (folder.isEmpty() || !drop_down) return;
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  painter.drawPixmap(drop_down->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), drop_down->grab());
  painter.end();
  const QString name = QString::fromStdString(testing::UnitTest::GetInstance()->current_test_info()->name());
  const QString file = QStringLiteral("%1/%2_%3%4_dropdown.png")
                           .arg(folder, name.section(QLatin1Char('/'), -1), QString::fromStdString(list.Name()))
                           .arg(list.Index());
  EXPECT_TRUE(picture.save(file)) << file.toStdString();
}

void ClickTab(ScreenOnDevice& f, int page) {
  QTabBar& bar = *f.Tabs().tabBar();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(page).center());
  Settle(f);
  TakePicture(f.Tabs(), page);
}

std::vector<QComboBox*> ListsOn(QWidget& page) {
  std::vector<QComboBox*> lists;
  for (QComboBox* list : page.findChildren<QComboBox*>())
    if (list->isVisibleTo(&page) && list->isEnabled()) lists.push_back(list);
  return lists;
}

// A notch of the wheel, down, over the middle of the widget, delivered as the window system does.
void TurnWheelOver(QWidget& widget) {
  const QPointF at = QRectF(widget.rect()).center();
  QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // From the window system: what a widget leaves goes on to the widgets around it.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(&widget, &wheel);
}

// Every enabled page in turn: the focus goes round the page with Tab (twice), each list's
// drop-down is opened and closed with Escape, and with the focus on the tab bar the wheel turns
// over each list in view.
void WalkEveryPage(ScreenOnDevice& f) {
  QTabWidget& tabs = f.Tabs();
  for (int page = 0; page < tabs.count(); ++page) {
    if (!tabs.isTabEnabled(page) || !tabs.isTabVisible(page)) continue;
    ClickTab(f, page);
    auto& area = *qobject_cast<QScrollArea*>(tabs.widget(page));
    for (int key = 0; key < 2 * static_cast<int>(area.widget()->findChildren<QWidget*>().size()); ++key) {
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &tabs, Qt::Key_Tab);
      Settle(f);
    }
    for (QComboBox* list : ListsOn(*area.widget())) {
      area.ensureWidgetVisible(list);
      QTest::mouseClick(list, Qt::LeftButton);
      Settle(f);
      if (QWidget* drop_down = QApplication::activePopupWidget()) QTest::keyClick(drop_down, Qt::Key_Escape);
      Settle(f);
    }
    tabs.tabBar()->setFocus();
    area.verticalScrollBar()->setValue(0);
    for (QComboBox* list : ListsOn(*area.widget())) {
      if (!list->visibleRegion().isEmpty()) TurnWheelOver(*list);
      Settle(f);
    }
    ClickTab(f, 0);
  }
}

struct HeldCase {
  const char* name;
  const char* def_file;
  std::map<std::string, std::string> held;
  bool opened;  // the values come from a file OPEN read, not from UPLOAD
};

const HeldCase kHeldCases[] = {
    {"QHY_uploaded", "QHY.def", {}, false},
    {"G2YT_uploaded", "G2YT.def", {{"14", "0.00"}, {"15", "500.00"}}, false},
    {"G2YT_opened", "G2YT.def", {{"14", "0.00"}, {"15", "500.00"}}, true},
    {"G8YV2_uploaded", "G8YV2.def", {{"10", "2"}, {"14", "1 9"}, {"42", "4.5 19.5"}}, false},
    {"G8YV2_opened", "G8YV2.def", {{"10", "2"}, {"14", "1 9"}, {"42", "4.5 19.5"}}, true},
};

class ChoiceListsTest : public testing::TestWithParam<HeldCase> {};

TEST_P(ChoiceListsTest, NothingTheUserDidNotChooseChangesAndDownloadLeavesTheDeviceAsItWas) {
  ScreenOnDevice f(GetParam().def_file, GetParam().held);
  ASSERT_EQ(f.Press("cmdUpload"), PromptOf(MsgUploadComplete));
  // What a DOWNLOAD of the uploaded values leaves in the device, in the forms it keeps them in.
  ASSERT_EQ(f.Press("cmdDownload"), PromptOf(MsgDownloadComplete));
  const auto device_before = f.device.device().store().Values();
  QTemporaryDir scratch;
  if (GetParam().opened) f.SaveNewAndOpen(scratch.filePath("held.cfg").toStdString());
  const std::vector<std::string> shown = f.Held();
  ClickTab(f, 1);
  WalkEveryPage(f);
  EXPECT_EQ(f.Held(), shown);
  EXPECT_EQ(f.Press("cmdDownload"), PromptOf(MsgDownloadComplete));
  EXPECT_EQ(f.device.device().store().Values(), device_before);
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, ChoiceListsTest, testing::ValuesIn(kHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& held) { return held.param.name; });

// The screen's own list behind a list box of its window.
ComboBox& ControlShownBy(ScreenOnDevice& f, const QComboBox& shown) {
  for (Control* control : f.screen->Controls())
    if (control->Kind() == ControlKind::ComboBox && f.windows.WindowOf(*f.screen)->ViewOf(*control)->widget() == &shown)
      return static_cast<ComboBox&>(*control);
  throw std::logic_error("no list behind the box");
}

struct PickCase {
  const char* name;
  const char* def_file;
  int page;  // the page of the list box the user picks another entry in
  int list;  // which of the page's list boxes
};

const PickCase kPickCases[] = {
    {"QHY_input_range", "QHY.def", 1, 1},
    {"G2YT_input", "G2YT.def", 1, 0},
    {"G2YT_output", "G2YT.def", 2, 0},
    {"G8YV2_input", "G8YV2.def", 1, 0},
    {"G8YV2_output", "G8YV2.def", 2, 0},
};

class PickTest : public testing::TestWithParam<PickCase> {};

// The entry after the list's own, picked with the keys in the opened drop-down, runs the choice handler:
// the screen then holds what the same choice made on the list itself leaves.
TEST_P(PickTest, AnEntryPickedInTheDropDownIsTheUsersChoice) {
  const PickCase& pick = GetParam();
  std::vector<std::string> chosen_on_list;
  int row = -1;
  {
    ScreenOnDevice f(pick.def_file, {});
    ASSERT_EQ(f.Press("cmdUpload"), PromptOf(MsgUploadComplete));
    ClickTab(f, pick.page);
    QComboBox& shown = *ListsOn(*qobject_cast<QScrollArea*>(f.Tabs().widget(pick.page))->widget()).at(pick.list);
    ComboBox& list = ControlShownBy(f, shown);
    row = (list.ShownRow() + 1) % list.ListCount();
    ASSERT_TRUE(list.UserChoose(row));
    f.windows.Flush();
    chosen_on_list = f.Held();
  }
  ScreenOnDevice f(pick.def_file, {});
  ASSERT_EQ(f.Press("cmdUpload"), PromptOf(MsgUploadComplete));
  const std::vector<std::string> uploaded = f.Held();
  ClickTab(f, pick.page);
  auto& area = *qobject_cast<QScrollArea*>(f.Tabs().widget(pick.page));
  QComboBox& shown = *ListsOn(*area.widget()).at(pick.list);
  area.ensureWidgetVisible(&shown);
  // The arrow at the box's right end opens the drop-down, with an edit part or without.
  QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(shown.width() - 6, shown.height() / 2));
  Settle(f);
  QAbstractItemView& drop_down = *shown.view();
  ASSERT_TRUE(drop_down.isVisible());
  QTest::keyClick(&drop_down, Qt::Key_Home);
  for (int down = 0; down < row; ++down) QTest::keyClick(&drop_down, Qt::Key_Down);
  QTest::keyClick(&drop_down, Qt::Key_Return);
  Settle(f);
  EXPECT_NE(f.Held(), uploaded);
  EXPECT_EQ(f.Held(), chosen_on_list);
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, PickTest, testing::ValuesIn(kPickCases),
                         [](const testing::TestParamInfo<PickCase>& pick) { return pick.param.name; });


struct ListCase {
  const char* name;
  const char* def_file;
  bool opened;  // the values come from a file OPEN read, not from UPLOAD
};

const ListCase kListCases[] = {
    {"QHY_uploaded", "QHY.def", false},     {"QHY_opened", "QHY.def", true},
    {"G2YT_uploaded", "G2YT.def", false},   {"G2YT_opened", "G2YT.def", true},
    {"G2YU_uploaded", "G2YU.def", false},   {"G2YU_opened", "G2YU.def", true},
    {"G8YT2_uploaded", "G8YT2.def", false}, {"G8YT2_opened", "G8YT2.def", true},
    {"G8YV2_uploaded", "G8YV2.def", false}, {"G8YV2_opened", "G8YV2.def", true},
};

// The model's screen after UPLOAD, or after SAVE, NEW and OPEN of what UPLOAD read.
class ListsAfterReadTest : public testing::TestWithParam<ListCase> {
 protected:
  void SetUp() override {
    f_ = std::make_unique<ScreenOnDevice>(GetParam().def_file, std::map<std::string, std::string>{});
    ASSERT_EQ(f_->Press("cmdUpload"), PromptOf(MsgUploadComplete));
    if (GetParam().opened) f_->SaveNewAndOpen(scratch_.filePath("held.cfg").toStdString());
  }
  // Runs `check` on every list in view on every enabled page, the page scrolled to show it.
  void ForEachList(const std::function<void(int page, QScrollArea&, QComboBox&, ComboBox&)>& check) {
    QTabWidget& tabs = f_->Tabs();
    int lists = 0;
    for (int page = 0; page < tabs.count(); ++page) {
      if (!tabs.isTabEnabled(page) || !tabs.isTabVisible(page)) continue;
      ClickTab(*f_, page);
      auto& area = *qobject_cast<QScrollArea*>(tabs.widget(page));
      for (QComboBox* shown : ListsOn(*area.widget())) {
        ComboBox& list = ControlShownBy(*f_, *shown);
        SCOPED_TRACE("page " + std::to_string(page) + ", list " + list.Name() + " showing " + list.Text());
        area.ensureWidgetVisible(shown);
        Settle(*f_);
        check(page, area, *shown, list);
        ++lists;
      }
    }
    EXPECT_GT(lists, 1);
  }
  // Opens the drop-down with a click on the arrow at the box's right end.
  static QAbstractItemView& DropDown(QComboBox& shown) {
    QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(shown.width() - 6, shown.height() / 2));
    QCoreApplication::processEvents();
    return *shown.view();
  }

  QTemporaryDir scratch_;
  std::unique_ptr<ScreenOnDevice> f_;
};

// Row of the entry holding the list's text; -1 when no entry does.
int RowOfText(const ComboBox& list) {
  for (int row = 0; row < list.ListCount(); ++row)
    if (list.List(row) == list.Text()) return row;
  return -1;
}

// The drop-down opens on the entry shown, Return there keeps every value, and the arrow key in the
// closed box goes on from the entry shown.
TEST_P(ListsAfterReadTest, TheDropDownAndTheKeysStartFromTheEntryShownAndChoosingItAgainChangesNothing) {
  ScreenOnDevice& f = *f_;
  const std::vector<std::string> held = f.Held();
  QComboBox* stepped = nullptr;
  int stepped_page = -1;
  ForEachList([&](int page, QScrollArea&, QComboBox& shown, ComboBox& list) {
    // A list showing none of its entries (a type of another input kind) has no entry to start from.
    const int row = RowOfText(list);
    EXPECT_EQ(shown.currentIndex(), row);
    if (row < 0) return;
    EXPECT_EQ(shown.currentText().toStdString(), list.Text());
    QAbstractItemView& drop_down = DropDown(shown);
    ASSERT_TRUE(drop_down.isVisible());
    EXPECT_EQ(drop_down.currentIndex().row(), row);
    TakeDropDownPicture(*f.windows.WindowOf(*f.screen), list);
    QTest::keyClick(&drop_down, Qt::Key_Return);
    Settle(f);
    EXPECT_FALSE(drop_down.isVisible());
    EXPECT_EQ(f.Held(), held);
    if (!stepped && row + 1 < list.ListCount()) stepped = &shown, stepped_page = page;
  });
  ASSERT_NE(stepped, nullptr);
  ComboBox& list = ControlShownBy(f, *stepped);
  const int row = RowOfText(list);
  ClickTab(f, stepped_page);
  stepped->setFocus();
  QTest::keyClick(stepped, Qt::Key_Down);
  Settle(f);
  EXPECT_EQ(list.Text(), list.List(row + 1)) << list.Name();
}

// A drop-down closed by a click elsewhere leaves the focus in its list: a wheel turn there then
// scrolls the page and changes no value.
TEST_P(ListsAfterReadTest, AWheelTurnOverAListLeftWithTheFocusScrollsThePageAndChangesNothing) {
  ScreenOnDevice& f = *f_;
  const std::vector<std::string> held = f.Held();
  // The lowest window, so that the pages scroll: as on a screen lower than the page, where the
  // window's least size gives way.
  QWidget& window = *f.windows.WindowOf(*f.screen);
  window.setMinimumSize(0, 0);
  window.resize(window.width(), 160);
  Settle(f);
  bool scrolled = false;
  ForEachList([&](int, QScrollArea& area, QComboBox& shown, ComboBox&) {
    DropDown(shown);
    QWidget* drop_down = QApplication::activePopupWidget();
    ASSERT_NE(drop_down, nullptr);
    QTest::mouseClick(drop_down, Qt::LeftButton, {}, drop_down->rect().bottomRight() + QPoint(40, 40));
    Settle(f);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(shown.hasFocus());
    QScrollBar& bar = *area.verticalScrollBar();
    const int top = bar.value();
    TurnWheelOver(shown);
    Settle(f);
    EXPECT_EQ(f.Held(), held);
    if (top < bar.maximum()) {
      EXPECT_GT(bar.value(), top) << "the page scrolls";
      scrolled = true;
    }
  });
  EXPECT_TRUE(scrolled) << "some list stands on a page that scrolls";
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, ListsAfterReadTest, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& read) { return read.param.name; });

}  // namespace choice_lists_test
}  // namespace virdal
