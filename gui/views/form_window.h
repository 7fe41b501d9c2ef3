#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "gui/views/activation_gate.h"
#include "gui/views/auto_layout.h"
#include "gui/views/control_view.h"
#include "gui/views/layout_metrics.h"
#include "gui/views/window_place.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

// The window of one form: a view per control, placed in its frame or tab page where the form's
// layout puts it, in a client area of the form's size. A tab page's views are created, and the page
// laid out, when the page is first shown (or a view on it is asked for): until then its controls
// keep their state in the model alone, and the page costs neither measuring nor widgets. The window
// is application-modal while its form is the modal one. Closing the window unloads the form, as the
// user asked (the form's unload handler may refuse); the user's bringing it to the front makes its
// form the active one. A screen's window that appears takes the place of the screen window it
// follows (WindowPlace); every window appears wholly on the desktop. A resizable window opens at
// its form's client size, larger where the page it opens on needs more room (a font the platform
// draws larger than the screens were designed for), so that all of that page stands in view; and
// while it keeps the size it opened at, it grows to hold that page whole as the page gains
// controls (a model's item lines). That size, where the screen holds it, is also the window's least
// size, which a desktop that sets its windows' sizes keeps too; on Wayland only once the window grew
// to it, so that the window takes a tile smaller than its page.
class FormWindow : public QWidget {
 public:
  FormWindow(Form& form, ViewHost& host, ActivationGate& gate, WindowPlace& place);
  ~FormWindow() override;

  Form& form() const { return form_; }
  // Shows the controls created since the last update, the pages shown for the first time, the
  // changed controls (nullptr: the form itself) and the form; lays the form out again only when
  // something the layout reads has changed.
  void Update(const std::set<Control*>& changed);
  // The view of a control, created and placed on first use (its tab page built and laid out
  // first); nullptr for a timer.
  ControlView* ViewOf(Control& control);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A tab page, by tab control and page.
  using Page = std::pair<const Control*, int>;

  // The tab pages a control stands on, directly or in frames and tab controls on them.
  static std::vector<Page> PagesOf(const Control& control);
  // True while the control stands on a tab page not built yet.
  bool Waiting(const Control& control) const;
  // Builds the page each tab control shows; true when one was not built before.
  bool BuildShownPages();
  // Creates the views of the controls that have none and stand on built pages; adds them to
  // `fresh`. True when the layout must run again.
  bool AddViews(std::set<const Control*>& fresh);
  // The view of a control, created, placed and in line with the model on first use.
  ControlView* ViewFor(Control& control);
  void Place(ControlView& view);
  // Records what the layout reads of the control; true when it differs from what was recorded.
  bool LayoutInputsMoved(const Control& control);
  void ApplyLayout();
  // Chains the controls' widgets for Tab in the order the user reads the laid-out form.
  void ApplyTabOrder(const std::map<const Control*, QRect>& rects);
  void SyncForm();
  // Shows or hides the window as its form is shown; true when it appears.
  bool SyncShown(bool shown);
  void FitClientArea();
  void HoldOpeningPages();
  void HoldLeastSize();
  QSize LeastSize() const;
  // The pages the window opened on.
  PageWanted OpeningPages() const;
  // Whether a page the window opened on lacks room in the last layout.
  bool OpeningPagesShort() const;
  void SyncModality(bool shown);
  void UserActivated();

  Form& form_;
  ViewHost& host_;
  ActivationGate& gate_;
  WindowPlace& place_;
  QtLayoutMetrics metrics_;
  std::map<const Control*, std::unique_ptr<ControlView>> views_;
  // The form's controls seen so far (a form only ever gains controls), its tab controls among them,
  // and the pages whose controls have views.
  std::size_t known_ = 0;
  std::vector<const TabControl*> tab_controls_;
  std::set<Page> built_;
  // What the last layout read of each control: the form is laid out again only when it changes.
  std::map<const Control*, LayoutInputs> layout_inputs_;
  QSize client_;
  bool resizable_ = false;
  // The size the window opened at, or grew to, to show the pages it opened on whole; invalid until
  // the window is first given a size. Once the user has given it another, the size is the user's.
  QSize own_size_;
  std::set<Page> opening_pages_;
  // The size the window grew to since it last showed; invalid until it grows.
  QSize grown_to_;
  // The least size the window was last given.
  QSize least_;
  // The built pages the last layout left short of room, until the window has grown for them.
  std::set<Page> short_pages_;
  // The window size the last layout filled.
  QSize laid_out_;
  bool was_active_ = false;
};

}  // namespace virdal
