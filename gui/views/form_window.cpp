#include "gui/views/form_window.h"

#include <QCloseEvent>
#include <algorithm>

#include "gui/platform/on_the_desktop.h"
#include "gui/views/accessible_names.h"
#include "gui/views/tab_order.h"

namespace virdal {

namespace {

// Room for the tab row and a little of a page.
constexpr QSize kSmallestWindow(240, 160);

}  // namespace

FormWindow::FormWindow(Form& form, ViewHost& host, ActivationGate& gate, WindowPlace& place)
    : QWidget(nullptr, Qt::Window), form_(form), host_(host), gate_(gate), place_(place) {
  // Only the window of the program's active form is brought to the front (SyncForm).
  setAttribute(Qt::WA_ShowWithoutActivating);
  KeepOnTheDesktopWhileAppearing(*this);
}

FormWindow::~FormWindow() {
  gate_.Forget(this);
  place_.Forget(*this);
  // The widgets go before their views, so that their last events find the views still there, and
  // nothing they signal on the way out reaches the program.
  for (QWidget* widget : findChildren<QWidget*>()) widget->blockSignals(true);
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormWindow::Update(const std::set<Control*>& changed) {
  const std::vector<Control*>& controls = form_.Controls();
  const bool added = known_ != controls.size();
  if (changed.empty() && !added) return;
  for (; known_ < controls.size(); ++known_)
    if (controls[known_]->Kind() == ControlKind::TabControl)
      tab_controls_.push_back(static_cast<const TabControl*>(controls[known_]));
  bool moved = changed.count(nullptr) > 0;
  // Controls added since the last update, and those of pages shown for the first time, get their
  // views (placed and in line with the model).
  std::set<const Control*> fresh;
  if (BuildShownPages() || added) moved |= AddViews(fresh);
  for (Control* control : changed) {
    if (!control || fresh.count(control)) continue;
    // A control on a page not built yet is shown as the model has it when its page is built.
    if (!views_.count(control) && Waiting(*control)) continue;
    moved |= LayoutInputsMoved(*control);
    if (ControlView* view = ViewFor(*control)) {
      Place(*view);
      view->Sync();
    }
  }
  if (moved) {
    ApplyLayout();
  } else if (NamesMayHaveMoved(views_, changed)) {
    NameValueWidgets(views_);
  }
  SyncForm();
}

std::vector<FormWindow::Page> FormWindow::PagesOf(const Control& control) {
  std::vector<Page> pages;
  for (const Control* on = &control; on->Container(); on = on->Container())
    if (on->Container()->Kind() == ControlKind::TabControl && on->TabPage() >= 0)
      pages.emplace_back(on->Container(), on->TabPage());
  return pages;
}

bool FormWindow::Waiting(const Control& control) const {
  const std::vector<Page> pages = PagesOf(control);
  return std::any_of(pages.begin(), pages.end(), [this](const Page& page) { return !built_.count(page); });
}

bool FormWindow::BuildShownPages() {
  bool any = false;
  // A tab control on a page built in one pass builds the page it shows in the next.
  for (bool more = true; more; any |= more) {
    more = false;
    for (const TabControl* tabs : tab_controls_)
      if (tabs->Tab() >= 0 && tabs->Tab() < tabs->Tabs() && !Waiting(*tabs))
        more |= built_.emplace(tabs, tabs->Tab()).second;
  }
  return any;
}

bool FormWindow::AddViews(std::set<const Control*>& fresh) {
  for (Control* control : form_.Controls())
    if (!views_.count(control) && !Waiting(*control)) fresh.insert(control);
  bool moved = false;
  for (Control* control : form_.Controls())
    if (fresh.count(control)) {
      ViewFor(*control);
      moved |= LayoutInputsMoved(*control);
    }
  return moved;
}

bool FormWindow::LayoutInputsMoved(const Control& control) {
  const LayoutInputs now = LayoutInputsOf(control, metrics_);
  const auto [known, added] = layout_inputs_.try_emplace(&control, now);
  if (added) return true;
  if (known->second == now) return false;
  known->second = now;
  return true;
}

// Asked for a control whose page is not built yet (a test looking at its geometry), the window
// builds the pages it stands on and lays them out first.
ControlView* FormWindow::ViewOf(Control& control) {
  if (const auto found = views_.find(&control); found != views_.end()) return found->second.get();
  if (!Waiting(control)) return ViewFor(control);
  for (const Page& page : PagesOf(control)) built_.insert(page);
  std::set<const Control*> fresh;
  AddViews(fresh);
  ApplyLayout();
  return ViewFor(control);
}

ControlView* FormWindow::ViewFor(Control& control) {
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
  if (Control* container = view.control().Container())
    if (ControlView* holder = ViewFor(*container))
      if (QWidget* inside = holder->ChildArea(view.control().TabPage())) area = inside;
  if (view.widget()->parentWidget() != area) view.widget()->setParent(area);
}

void FormWindow::ApplyLayout() {
  laid_out_ = own_size_.isValid() ? size() : QSize();
  const FormLayout layout = LayOutForm(form_, metrics_, laid_out_, [this](const Control& tabs, int page) {
    return built_.count({&tabs, page}) > 0;
  });
  short_pages_.clear();
  for (const auto& [page, short_by] : layout.short_of_room) short_pages_.insert(page);
  for (const auto& [control, rect] : layout.rects) {
    const auto view = views_.find(control);
    if (view == views_.end() || !view->second) continue;
    view->second->SetGeometry(rect);
  }
  for (const auto& [page, room] : layout.pages)
    if (const auto view = views_.find(page.first); view != views_.end() && view->second)
      view->second->SizeChildArea(page.second, room);
  client_ = layout.client;
  resizable_ = layout.resizable;
  ApplyTabOrder(layout.rects);
  NameValueWidgets(views_);
}

void FormWindow::ApplyTabOrder(const std::map<const Control*, QRect>& rects) {
  QWidget* before = nullptr;
  for (const Control* control : TabOrder(form_, rects)) {
    const auto view = views_.find(control);
    if (view == views_.end() || !view->second) continue;
    QWidget* stop = view->second->TabStop();
    if (stop->focusPolicy() == Qt::NoFocus) continue;
    if (before) setTabOrder(before, stop);
    before = stop;
  }
}

void FormWindow::SyncForm() {
  setWindowTitle(QString::fromStdString(form_.Caption()));
  FitClientArea();
  HoldLeastSize();
  const bool shown = form_.Loaded() && form_.Visible();
  SyncModality(shown);
  const bool appearing = SyncShown(shown);
  HoldOpeningPages();
  const bool active = shown && form_.manager().ActiveForm() == &form_;
  if (active && (appearing || !was_active_)) {
    raise();
    activateWindow();
    gate_.Await(this);
  }
  was_active_ = active;
}

// A screen's window (resizable, and not the modal form's) appears where the screen it follows
// stood; a window that hides leaves its place to the next.
bool FormWindow::SyncShown(bool shown) {
  if (shown && !isVisible()) {
    if (resizable_ && form_.manager().ModalForm() != &form_) place_.Take(*this, own_size_);
    show();
    return true;
  }
  if (!shown && isVisible()) {
    place_.Leave(*this);
    grown_to_ = QSize();
    hide();
    gate_.Forget(this);
  }
  return false;
}

// A resizable window opens at the form's client size, larger where the pages it opens on need
// more room, and may grow (see HoldLeastSize); the others keep the size their form needs.
void FormWindow::FitClientArea() {
  if (client_.isEmpty()) return;
  if (!resizable_) {
    if (size() != client_) setFixedSize(client_);
    return;
  }
  if (own_size_.isValid()) return;
  opening_pages_ = built_;
  own_size_ = OpeningPagesShort() ? FittingClient(form_, metrics_, client_, OpeningPages()) : client_;
  resize(own_size_);
}

// While the window shows at the size it opened at, it grows as the pages it opened on need more
// room; once for each layout that left them short, so that a window the desktop keeps from growing
// further is not measured again at every change of a control.
void FormWindow::HoldOpeningPages() {
  if (!isVisible() || !OpeningPagesShort()) return;
  short_pages_.clear();
  if (!place_.HasItsOwnSize(*this)) return;
  own_size_ = FittingClient(form_, metrics_, size(), OpeningPages());
  place_.Grow(*this, own_size_);
  grown_to_ = size();
  HoldLeastSize();
}

// A resizable window is never smaller than its least size (LeastSize): off Wayland its own size,
// which shows the pages it opened on whole, so that a desktop that sets its windows' sizes (a tiling
// compositor that gives a window it floats the size it had before it grew) cannot hide the page's
// buttons. Given anew only when it changes.
void FormWindow::HoldLeastSize() {
  if (!resizable_ || !own_size_.isValid()) return;
  const QSize least = LeastSize();
  if (least == least_) return;
  least_ = least;
  setMinimumSize(least);
}

// Where the screen cannot hold the window's own size, the window may be as small as the desktop
// makes it, down to a tab row and a little of a page, and its pages scroll. On Wayland a size the
// compositor gives the window (a tile smaller than the page) would be raised to the least size,
// and the window cut to the tile: there the window holds only the size it grew to since it showed,
// the one such a compositor forgets, and takes any other size it is given.
QSize FormWindow::LeastSize() const {
  const QSize room = RoomOnTheScreen(*this);
  if (OnWayland()) return grown_to_.isValid() ? grown_to_.boundedTo(room) : QSize(0, 0);
  const QSize small = client_.boundedTo(kSmallestWindow);
  return {own_size_.width() <= room.width() ? own_size_.width() : small.width(),
          own_size_.height() <= room.height() ? own_size_.height() : small.height()};
}

PageWanted FormWindow::OpeningPages() const {
  return [this](const Control& tabs, int page) { return opening_pages_.count({&tabs, page}) > 0; };
}

bool FormWindow::OpeningPagesShort() const {
  return std::any_of(short_pages_.begin(), short_pages_.end(),
                     [this](const Page& page) { return opening_pages_.count(page) > 0; });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (resizable_ && own_size_.isValid() && size() != laid_out_) ApplyLayout();
}

// Qt takes a window's modality when it shows the window. A modal window stays modal while a
// further modal form is shown over it, and becomes an ordinary one when it is hidden.
void FormWindow::SyncModality(bool shown) {
  const bool modal = shown && form_.manager().ModalForm() == &form_;
  const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() == wanted || (shown && !modal)) return;
  if (isVisible()) hide();
  setWindowModality(wanted);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (form_.Loaded()) host_.Forward([this] { form_.Unload(); });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && gate_.ByUser(this))
    host_.Forward([this] { UserActivated(); });
}

// The form manager runs Activate only when the active form changes, so a window that comes back to
// the front after a message box, a file dialog or another program runs nothing. A window whose form
// is on its way out, or that a modal form keeps the user from, makes no choice of the user's.
void FormWindow::UserActivated() {
  FormManager& forms = form_.manager();
  const Form* modal = forms.ModalForm();
  if (!form_.Loaded() || !form_.Visible() || (modal && modal != &form_)) return;
  forms.Activate(form_);
}

}  // namespace virdal
