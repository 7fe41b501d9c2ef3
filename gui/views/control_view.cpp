#include "gui/views/control_view.h"

#include <QEvent>
#include <QFocusFrame>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "gui/platform/look.h"
#include "gui/views/accessible_roles.h"
#include "gui/views/views.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

namespace {

class EventInterceptor : public QObject {
 public:
  EventInterceptor(QObject* parent, std::function<bool(QEvent*)> handler) : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

}  // namespace

// The widget carries its control's name ("Text(3)" in an array), as Qt's tools and tests find it;
// a screen reader hears the widgets for what they are (InstallAccessibleRoles).
ControlView::ControlView(Control& control, QWidget* widget, ViewHost& host)
    : control_(control), widget_(widget), host_(host), enablings_seen_(control.Enablings()) {
  InstallAccessibleRoles();
  QString name = QString::fromStdString(control.Name());
  if (control.Index() != Control::kNoIndex) name += QStringLiteral("(%1)").arg(control.Index());
  widget_->setObjectName(name);
}

void ControlView::Sync() {
  widget_->setVisible(control_.Visible());
  SyncEnabled();
  SyncLook();
  SyncContent();
  const Form& form = control_.Owner();
  if (form.ActiveControl() == &control_ && form.FocusRequests() != focus_taken_) {
    focus_taken_ = form.FocusRequests();
    widget_->setFocus();
  }
}

namespace {

// Where the keyboard focus goes when the program disables the control that has it. Qt would hand it
// on to the next control in the Tab order, and a window that comes back to the front (after a
// message box) without a focused control gives it to the first one (the first tab). Instead, a
// control of the same group (its frame or page) that the program enables meanwhile takes it: the
// OFF or STOP of what the disabled button started. Until one does, the window itself holds the
// focus, and the disabled control takes it back when it is enabled again (a button that starts a
// transfer), unless something else has taken it since. One keeper per window.
class FocusKeeper : public QObject {
 public:
  static FocusKeeper& Of(QWidget& window) {
    if (auto* keeper = window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return static_cast<FocusKeeper&>(*keeper);
    return *new FocusKeeper(window);
  }

  // The program is about to disable the view's widget.
  void Disabling(const ControlView& view) {
    QWidget* focus = window_.focusWidget();
    QWidget* widget = view.widget();
    if (!focus || focus == &window_ || (focus != widget && !widget->isAncestorOf(focus))) return;
    for (const QPointer<QWidget>& enabled : enabled_now_)
      if (enabled && SameGroup(*enabled, *widget) && Reachable(*enabled)) {
        enabled->setFocus(Qt::OtherFocusReason);
        return;
      }
    kept_ = focus;
    kept_by_ = widget;
    kept_view_ = &view;
    window_.setFocus();
  }

  // The program has enabled the view's control again since the widget last showed it.
  void Enabled(const ControlView& view) {
    QWidget* stop = view.TabStop();
    if (enabled_now_.empty()) QTimer::singleShot(0, this, [this] { enabled_now_.clear(); });
    enabled_now_.push_back(stop);
    if (!kept_by_ || window_.focusWidget() != &window_) return;
    if (kept_by_ == view.widget()) {
      if (kept_) kept_->setFocus();
      Forget();
    } else if (!kept_view_->control().Enabled() && SameGroup(*view.widget(), *kept_by_) && Reachable(*stop)) {
      stop->setFocus(Qt::OtherFocusReason);
      Forget();
    }
  }

 private:
  static constexpr const char* kName = "focus keeper";

  explicit FocusKeeper(QWidget& window) : QObject(&window), window_(window) { setObjectName(kName); }

  static bool SameGroup(const QWidget& a, const QWidget& b) { return a.parentWidget() == b.parentWidget(); }
  static bool Reachable(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisible() && (widget.focusPolicy() & Qt::TabFocus);
  }
  void Forget() {
    kept_ = nullptr;
    kept_by_ = nullptr;
    kept_view_ = nullptr;
  }

  QWidget& window_;
  // What had the focus (the widget or one inside it), the disabled control's widget and its view.
  QPointer<QWidget> kept_;
  QPointer<QWidget> kept_by_;
  const ControlView* kept_view_ = nullptr;
  // The widgets the program enabled since the window last waited for events: a partner enabled in
  // the same step as the disabling, and brought up to date before it.
  std::vector<QPointer<QWidget>> enabled_now_;
};

}  // namespace

void ControlView::SyncEnabled() {
  const bool enabled = control_.Enabled();
  const int enablings = control_.Enablings();
  const bool enabled_again = enablings != enablings_seen_;
  enablings_seen_ = enablings;
  if (!enabled && !widget_->testAttribute(Qt::WA_ForceDisabled)) FocusKeeper::Of(*widget_->window()).Disabling(*this);
  widget_->setEnabled(enabled);
  if (enabled && enabled_again) FocusKeeper::Of(*widget_->window()).Enabled(*this);
}

// Font and colours are set again only when they or the widget's parent, from which the widget
// takes what it does not set itself, have changed. The font is always the widget's own: one taken
// from the parent would follow a later font of the frame around it.
void ControlView::SyncLook() {
  const Look look{control_.FontName(), control_.FontSize(), control_.BackColor(), control_.ForeColor(),
                  widget_->parentWidget()};
  if (look == look_) return;
  const QFont font = FontFor(look.font_name, look.font_size);
  if (!widget_->testAttribute(Qt::WA_SetFont) || widget_->font() != font) widget_->setFont(font);
  ApplyColors(*widget_, control_.Kind(), look.back, look.fore);
  look_ = look;
}

void ControlView::SetGeometry(const QRect& laid_out) {
  if (widget_->geometry() != laid_out) widget_->setGeometry(laid_out);
}

void ControlView::Forward(const std::function<void()>& action) {
  host_.Forward(action);
  Sync();
}

void ControlView::Intercept(QWidget* target, std::function<bool(QEvent*)> handler) {
  target->installEventFilter(new EventInterceptor(target, std::move(handler)));
}

void ControlView::FrameWhileFocused() {
  // The frame stands on the widget's parent, which may go first.
  const QPointer<QFocusFrame> frame = new QFocusFrame(widget_);
  Intercept(widget_, [this, frame](QEvent* event) {
    if (!frame) return false;
    if (event->type() == QEvent::FocusIn) frame->setWidget(widget_);
    if (event->type() == QEvent::FocusOut) frame->setWidget(nullptr);
    return false;
  });
}

std::unique_ptr<ControlView> CreateView(Control& control, ViewHost& host) {
  switch (control.Kind()) {
    case ControlKind::Label: return std::make_unique<LabelView>(static_cast<Label&>(control), host);
    case ControlKind::TextBox: return std::make_unique<TextBoxView>(static_cast<TextBox&>(control), host);
    case ControlKind::ComboBox: return std::make_unique<ComboBoxView>(static_cast<ComboBox&>(control), host);
    case ControlKind::ListBox: return std::make_unique<ListBoxView>(static_cast<ListBox&>(control), host);
    case ControlKind::OptionButton: return std::make_unique<OptionButtonView>(static_cast<OptionButton&>(control), host);
    case ControlKind::CheckBox: return std::make_unique<CheckBoxView>(static_cast<CheckBox&>(control), host);
    case ControlKind::CommandButton: return std::make_unique<ButtonView>(static_cast<CommandButton&>(control), host);
    case ControlKind::Frame: return std::make_unique<FrameView>(static_cast<Frame&>(control), host);
    case ControlKind::Image: return std::make_unique<ImageView>(static_cast<Image&>(control), host);
    case ControlKind::ProgressBar: return std::make_unique<ProgressView>(static_cast<ProgressBar&>(control), host);
    case ControlKind::TabControl: return std::make_unique<TabView>(static_cast<TabControl&>(control), host);
    case ControlKind::Grid: return std::make_unique<GridView>(static_cast<Grid&>(control), host);
    case ControlKind::Timer: break;
  }
  return nullptr;
}

}  // namespace virdal
