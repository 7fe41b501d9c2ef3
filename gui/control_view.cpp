#include "gui/control_view.h"

#include <QEvent>
#include <QFocusFrame>
#include <utility>

#include "gui/look.h"
#include "gui/views.h"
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

// The widget carries its control's name ("Text(3)" in an array), as Qt's tools and tests find it.
ControlView::ControlView(Control& control, QWidget* widget, ViewHost& host)
    : control_(control), widget_(widget), host_(host) {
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

// Qt hands the keyboard focus of a control it disables on to the next control in the Tab order,
// and a window that comes back to the front (after a message box) without a focused control gives
// it to the first one (the first tab). A control the program disables for a while (a button that
// starts a transfer) keeps the focus instead: the window itself holds it meanwhile, and the control
// takes it back when it is enabled again, unless something else has taken it since.
void ControlView::SyncEnabled() {
  const bool enabled = control_.Enabled();
  QWidget* window = widget_->window();
  if (!enabled && !widget_->testAttribute(Qt::WA_Disabled)) {
    QWidget* focus = window->focusWidget();
    if (focus && focus != window && (focus == widget_ || widget_->isAncestorOf(focus))) {
      focus_kept_ = focus;
      window->setFocus();
    }
  }
  widget_->setEnabled(enabled);
  if (!enabled) return;
  if (const QPointer<QWidget> kept = std::exchange(focus_kept_, nullptr); kept && window->focusWidget() == window)
    kept->setFocus();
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
