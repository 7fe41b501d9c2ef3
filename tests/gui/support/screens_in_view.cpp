/*
 * Drives the running program through its screens and checks that each fits the display and shows
 * its controls uncut. The walk clicks down the model list and after each click hands the active
 * screen to a check that compares widget geometry and leaves a picture. An event filter on the
 * application notes each window's size at its first show, so it has to exist before the program
 * starts. Failures go through EXPECT macros, so one bad screen does not end the walk.
 */
#include "support/screens_in_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <set>

#include "common/screen_id.h"
#include "files/model_list.h"
#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "support/picture.h"

namespace virdal::test_support {

// The widget's rectangle cut by each widget it sits in (of a page, by the part the page's scroll
// area shows unscrolled) keeps its size.
bool ShownWhole(const QWidget& widget) {
  // The rectangle moves into the parent's coordinates at each step before it is cut. A widget 100
  // wide at x = 250 in a parent 300 wide comes out 50 wide, so the sizes differ.
  QRect shown(QPoint(0, 0), widget.size());
  for (const QWidget* at = &widget; !at->isWindow(); at = at->parentWidget())
    shown = shown.translated(at->pos()) & at->parentWidget()->rect();
  return shown.size() == widget.size();
}

SizesAtFirstShow::SizesAtFirstShow() { QCoreApplication::instance()->installEventFilter(this); }

SizesAtFirstShow::~SizesAtFirstShow() { QCoreApplication::instance()->removeEventFilter(this); }

QSize SizesAtFirstShow::Of(const QWidget& window) const {
  const auto found = sizes_.find(&window);
  return found == sizes_.end() ? QSize() : found->second;
}

bool SizesAtFirstShow::eventFilter(QObject* watched, QEvent* event) {
  // try_emplace keeps the first size when a window is hidden and shown again. The window's address
  // is only a key here, and returning false lets the event go on to its receiver.
  if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
    sizes_.try_emplace(watched, static_cast<QWidget*>(watched)->size());
  return false;
}

namespace screens_in_view {

// The names the widgets of a form's controls carry ("Text(19)" in an array).
std::set<QString> WidgetNames(const Form& form) {
  std::set<QString> names;
  for (const Control* control : form.Controls()) {
    QString name = QString::fromStdString(control->Name());
    if (control->Index() != Control::kNoIndex) name += QStringLiteral("(%1)").arg(control->Index());
    names.insert(name);
  }
  return names;
}

}  // namespace screens_in_view

void ExpectActiveScreenShownWhole(FrontEnd& program, const std::string& shown) {
  using namespace screens_in_view;
  program.windows.Flush();
  const Form& form = *program.app.forms().ActiveForm();
  FormWindow& window = *program.windows.WindowOf(form);
  const QSize available = window.screen()->availableGeometry().size();
  // boundedTo takes the smaller width and the smaller height: a frame of 800 x 700 in an area of
  // 1024 x 600 gives 800 x 600, which no longer equals the frame.
  EXPECT_EQ(window.frameGeometry().size().boundedTo(available), window.frameGeometry().size())
      << shown << ": " << form.Name() << " is larger than the screen's available area";
  const std::set<QString> names = WidgetNames(form);
  int controls = 0;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // The names leave out widgets that stand for no control; isVisibleTo leaves out controls
    // hidden inside the window, as on a page not shown.
    if (!names.count(widget->objectName()) || !widget->isVisibleTo(&window)) continue;
    ++controls;
    EXPECT_TRUE(ShownWhole(*widget))
        << shown << ": " << form.Name() << " shows " << widget->objectName().toStdString() << " only in part";
  }
  // Keeps the loop above from passing because the names matched next to nothing.
  EXPECT_GT(controls, 1) << shown << ": " << form.Name();
  // A page's scroll bars take their range as its size changes, and come or go a moment later.
  for (const QScrollArea* page : window.findChildren<QScrollArea*>()) {
    if (!page->isVisibleTo(&window)) continue;
    EXPECT_EQ(page->verticalScrollBar()->maximum() + page->horizontalScrollBar()->maximum(), 0)
        << shown << ": " << form.Name() << " scrolls its page";
  }
  const int font_pixels = QFontInfo(FontFor("", 9)).pixelSize();
  LeavePicture(window, QStringLiteral("%1_%2px").arg(QString::fromStdString(shown)).arg(font_pixels));
}

void ExpectEveryScreenShowsItsPageWhole(FrontEnd& program) {
  using namespace screens_in_view;
  const SizesAtFirstShow first_sizes;
  std::set<const Form*> screens;
  // The active screen's window shows its page whole, at the size it appeared at if it is new.
  const auto expect_shown_whole = [&](const std::string& shown) {
    ExpectActiveScreenShownWhole(program, shown);
    const Form* form = program.app.forms().ActiveForm();
    const FormWindow& window = *program.windows.WindowOf(*form);
    // Only a screen's first showing can be compared with its first size; a later model of the same
    // family stops here.
    if (!screens.insert(form).second) return;
    EXPECT_EQ(first_sizes.Of(window), window.size()) << shown << ": " << form->Name() << " grew once shown";
  };
  gui::StartProgram(program.app);
  expect_shown_whole("start");
  ModelTable models;
  LoadModelList(program.app, models);
  for (int row = 1; row < kModelRows; ++row) {
    // Looked up anew for each row, since the click before may have brought up another form with a
    // list of its own.
    auto& list = *program.WidgetOf<QListWidget>(*program.app.forms().ActiveForm(), "lst_TypeSelect");
    // The click goes to a point in the viewport, so the row has to be scrolled into it first.
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    expect_shown_whole(models.DefFileName(row));
  }
  EXPECT_EQ(screens.size(), kScreens.size()) << "the model list did not show every screen";
}

QProcessEnvironment FontDrawnAPixelLarger() {
  QProcessEnvironment larger;
  // 9 points at 104 pixels an inch.
  larger.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("104"));
  larger.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
  return larger;
}

}  // namespace virdal::test_support
