#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QSize>
#include <map>

#include "support/front_end.h"

class QWidget;

namespace virdal::test_support {

// Whether the window shows all of the widget without a scroll: no widget it sits in (a page's
// scroll area) cuts it off.
bool ShownWhole(const QWidget& widget);

// The size each top-level window had as it was first shown, where a window manager or compositor
// places it by that size, while the object lives.
class SizesAtFirstShow : public QObject {
 public:
  SizesAtFirstShow();
  ~SizesAtFirstShow() override;
  // An invalid size for a window not shown yet.
  QSize Of(const QWidget& window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<const QObject*, QSize> sizes_;
};

// The window of the active form shows every control it shows whole, without a scroll, and is no
// larger than the screen's available area; `shown` names the picture left of it (see below).
void ExpectActiveScreenShownWhole(FrontEnd& program, const std::string& shown);

// The program started, then every model of the model list chosen in turn by a click, which shows
// each screen for the first time in its turn: at the start and after each choice, every control
// the window shows (on the form and on the page shown) stands wholly in view without a scroll, and
// the window is no larger than the screen's available area. Each window is left as a picture when
// pictures are asked for (VIRDAL_SCREEN_PICTURES), named after the model and the font's pixels.
// Each screen's window appears at the size that shows its page whole, rather than growing to it
// once shown.
void ExpectEveryScreenShowsItsPageWhole(FrontEnd& program);

// The variables under which Qt draws the screens' 9-point font 13 pixels high, as its Wayland
// platform does, where it would draw it 12 as designed, and scales nothing else.
QProcessEnvironment FontDrawnAPixelLarger();

}  // namespace virdal::test_support
