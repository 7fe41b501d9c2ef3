/*
 * Keeps one window in step with a form. Update walks the form's controls, creates missing views
 * through ViewOf, refreshes the changed ones and then matches title, size and visibility to the
 * form. Closing goes the other way: it asks the form to unload, and the window hides at a later
 * Update.
 */
#include "gui/form_window.h"

#include <QCloseEvent>
#include <algorithm>
#include <climits>

#include "gui/look.h"

namespace virdal {

FormWindow::FormWindow(Form& form, ViewHost& host) : QWidget(nullptr, Qt::Window), form_(form), host_(host) {}

FormWindow::~FormWindow() {
  // The widgets go before their views, so that their last events find the views still there, and
  // nothing they signal on the way out reaches the program.
  for (QWidget* widget : findChildren<QWidget*>()) widget->blockSignals(true);
  // Each direct child deletes its own children, so deleting nested widgets here as well would free
  // them twice.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormWindow::Update(const std::set<Control*>& changed) {
  // Controls without a widget have a null entry in views_, so equal counts mean that none is new.
  if (changed.empty() && views_.size() == form_.Controls().size()) return;
  for (Control* control : form_.Controls()) {
    // Read before ViewOf, which adds the entry and has already placed and synced a new view.
    const bool fresh = !views_.count(control);
    ControlView* view = ViewOf(*control);
    if (!view || fresh || !changed.count(control)) continue;
    Place(*view);
    view->Sync();
  }
  SyncForm();
}

ControlView* FormWindow::ViewOf(Control& control) {
  if (auto found = views_.find(&control); found != views_.end()) return found->second.get();
  ControlView* view = (views_[&control] = CreateView(control, host_)).get();
  if (view) {
    Place(*view);
    view->Sync();
  }
  return view;
}

void FormWindow::Place(ControlView& view) {
  QWidget* area = this;
  // ViewOf creates the container's view if needed, so the order of the controls does not matter.
  if (Control* container = view.control().Container())
    if (ControlView* holder = ViewOf(*container))
      if (QWidget* inside = holder->ChildArea(view.control().TabPage())) area = inside;
  if (view.widget()->parentWidget() != area) view.widget()->setParent(area);
}

void FormWindow::SyncForm() {
  setWindowTitle(QString::fromStdString(form_.Caption()));
  const QSize size = ClientSize();
  if (size.isValid() && this->size() != size) setFixedSize(size);
  const bool shown = form_.Loaded() && form_.Visible();
  if (shown && !isVisible()) show();
  if (!shown && isVisible()) hide();
  const bool active = shown && form_.manager().ActiveForm() == &form_;
  // Raised only on becoming active, not again at every update.
  if (active && !was_active_) raise();
  was_active_ = active;
}

QSize FormWindow::ClientSize() const {
  int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
  for (const auto& [control, view] : views_) {
    if (!view || control->Container()) continue;
    left = std::min(left, control->Left());
    top = std::min(top, control->Top());
    right = std::max(right, control->Left() + control->Width());
    bottom = std::max(bottom, control->Top() + control->Height());
  }
  if (right == 0 || bottom == 0) return {};
  // With controls from 120 to 3000 the width is 3120, which leaves 120 free on the right as well.
  return {Pixels(right + left), Pixels(bottom + top)};
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (form_.Loaded()) host_.Forward([this] { form_.Unload(); });
}

}  // namespace virdal
