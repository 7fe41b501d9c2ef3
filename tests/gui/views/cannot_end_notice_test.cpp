// The notice that the program cannot end during a DOWNLOAD, on each screen with a model chosen, in
// the real window at the designed size and larger: it stands in view, and the page above it keeps
// its layout.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QTabWidget>
#include <map>
#include <string>

#include "gui/start/start_program.h"
#include "shell/config_screen.h"
#include "support/front_end.h"
#include "support/save_over_a_file.h"
#include "support/started_on_model.h"

namespace virdal {
namespace cannot_end_notice_test {

using test_support::FrontEnd;

// A model of each screen: the first of its family in the shipped list, G8YT2 on the micro screen.
constexpr const char* kModels[] = {"QHY.def",   "QAE.def",   "QEKD.def", "QDE2.def",   "G2YT.def",  "G2YPA2.def",
                                   "G2YPA.def", "G8YT2.def", "G2YU.def", "G2YPA4.def", "G2YPA5.def"};
// How much larger than designed the window is made too.
constexpr QSize kLarger(200, 150);

struct NoticeProgram : test_support::QuietPort, FrontEnd {
  ConfigScreen& screen;
  explicit NoticeProgram(const std::string& def_file) : screen(test_support::StartedOnModel(app, def_file)) {
    windows.Flush();
  }
  FormWindow& Window() { return *windows.WindowOf(screen); }
  QWidget* Widget(Control& control) {
    ControlView* view = Window().ViewOf(control);
    return view ? view->widget() : nullptr;
  }
};

// Where a widget stands in its window, and the part of it the window shows: its rectangle cut by
// every widget it stands in.
QRect InWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()}; }

QRect InView(const QWidget& widget) {
  QRect shown = InWindow(widget);
  for (const QWidget* at = widget.parentWidget(); at && !at->isWindow(); at = at->parentWidget())
    shown &= InWindow(*at);
  return shown & widget.window()->rect();
}

// Where each shown control's widget stands in the window, and how far each page reaches.
std::map<std::string, QRect> Places(NoticeProgram& f) {
  std::map<std::string, QRect> places;
  FormWindow& window = f.Window();
  for (Control* control : f.screen.Controls()) {
    QWidget* widget = control->Visible() ? f.Widget(*control) : nullptr;
    if (!widget || !widget->isVisibleTo(&window)) continue;
    const std::string name = control->Name() + "(" + std::to_string(control->Index()) + ")";
    places[name] = InWindow(*widget);
  }
  return places;
}

// With VIRDAL_SCREEN_PICTURES naming a folder, the window with the notice shown is left there.
void TakePicture(NoticeProgram& f, const std::string& model, const char* size) {
  const QString folder = qEnvironmentVariable("VIRDAL_SCREEN_PICTURES");
  if (folder.isEmpty()) return;
  QString name = QString::fromStdString(model).section(QLatin1Char('.'), 0, 0);
  const QString file = QStringLiteral("%1/notice_%2_%3.png").arg(folder, name, QLatin1String(size));
  EXPECT_TRUE(f.Window().grab().save(file)) << file.toStdString();
}

TEST(CannotEndNoticeTest, TheNoticeStandsInViewAndThePageKeepsItsLayout) {
  for (const char* model : kModels) {
    SCOPED_TRACE(model);
    NoticeProgram f(model);
    FormWindow& window = f.Window();
    const QSize designed = window.size();
    for (const QSize size : {designed, designed + kLarger}) {
      SCOPED_TRACE(size.width());
      window.resize(size);
      QCoreApplication::processEvents();
      const std::map<std::string, QRect> before = Places(f);
      ASSERT_TRUE(before.count("cmdDownload(-1)")) << "the File tab is not shown";
      f.screen.ShowCannotEndNotice();
      f.windows.Flush();
      QCoreApplication::processEvents();
      QWidget* notice = f.Widget(f.screen.Get<Control>("flaMsg_CannotEnd"));
      ASSERT_NE(notice, nullptr);
      QWidget* text = f.Widget(f.screen.Get<Control>("lblMsg_CannotEnd"));
      for (QWidget* part : {notice, text}) {
        EXPECT_TRUE(part->isVisibleTo(&window));
        EXPECT_EQ(InView(*part), InWindow(*part)) << "the notice is not whole in view";
      }
      const QWidget* on_top = window.childAt(InWindow(*text).center());
      EXPECT_TRUE(on_top == text || text->isAncestorOf(on_top)) << "the notice's text is covered";
      TakePicture(f, model, size == designed ? "designed" : "larger");
      std::map<std::string, QRect> after = Places(f);
      for (const char* part : {"flaMsg_CannotEnd(-1)", "lblMsg_CannotEnd(-1)", "Image1(-1)"}) after.erase(part);
      for (const auto& [name, rect] : before) EXPECT_EQ(after[name], rect) << name << " moved or went";
      after.erase(f.screen.Tabs().Name() + "(-1)");
      for (const auto& [name, rect] : after)
        EXPECT_FALSE(rect.intersects(InWindow(*notice))) << name << " lies under the notice";
      f.screen.Get<Control>("flaMsg_CannotEnd").SetVisible(false);
      f.windows.Flush();
    }
  }
}

}  // namespace cannot_end_notice_test
}  // namespace virdal
