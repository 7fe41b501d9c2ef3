#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>
#include <vector>
#include <cmath>

#include "gui/platform/look.h"
#include "gui/platform/qt_paths.h"
#include "gui/views/views.h"

namespace virdal {

LabelView::LabelView(Label& label, ViewHost& host)
    : ControlView(label, new QLabel, host), label_(label), widget_(static_cast<QLabel*>(widget())) {
  widget_->setTextFormat(Qt::PlainText);
  widget_->setWordWrap(true);
  widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Intercept(widget_, [this](QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) Forward([this] { label_.UserClick(); });
    return false;
  });
}

void LabelView::SyncContent() { widget_->setText(DisplayText(label_.Caption())); }

ButtonView::ButtonView(CommandButton& button, ViewHost& host)
    : ControlView(button, new QPushButton, host), button_(button), widget_(static_cast<QPushButton*>(widget())) {
  QObject::connect(widget_, &QPushButton::clicked, [this] { Forward([this] { button_.UserClick(); }); });
  // Return presses the focused button, as Space does.
  Intercept(widget_, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()) return false;
    widget_->click();
    return true;
  });
}

void ButtonView::SyncContent() { widget_->setText(DisplayText(button_.Caption())); }

namespace {

// The option buttons of a button's group (those of its frame or page), in the order they stand.
std::vector<QRadioButton*> GroupOf(QRadioButton& option) {
  if (!option.parentWidget()) return {&option};
  const QList<QRadioButton*> found = option.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  std::vector<QRadioButton*> group(found.begin(), found.end());
  std::stable_sort(group.begin(), group.end(), [](const QRadioButton* a, const QRadioButton* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  return group;
}

// A group is one Tab stop, as in common desktop programs: its chosen button, or its first where
// none is chosen; the others take the focus by a click or the arrow keys.
void GiveGroupOneTabStop(QRadioButton& option) {
  const std::vector<QRadioButton*> group = GroupOf(option);
  const auto chosen = std::find_if(group.begin(), group.end(), [](const QRadioButton* b) { return b->isChecked(); });
  const QRadioButton* stop = chosen != group.end() ? *chosen : group.front();
  for (QRadioButton* button : group) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// The button an arrow key goes to: the next (or previous) one of the group the user can reach,
// round from the last to the first; nullptr when there is none.
QRadioButton* Neighbour(QRadioButton& option, bool forward) {
  std::vector<QRadioButton*> group = GroupOf(option);
  if (!forward) std::reverse(group.begin(), group.end());
  const auto at = std::find(group.begin(), group.end(), &option);
  if (at == group.end()) return nullptr;
  std::rotate(group.begin(), at, group.end());
  const auto next = std::find_if(group.begin() + 1, group.end(),
                                 [](const QRadioButton* b) { return b->isVisible() && b->isEnabled(); });
  return next != group.end() ? *next : nullptr;
}

}  // namespace

OptionButtonView::OptionButtonView(OptionButton& option, ViewHost& host)
    : ControlView(option, new QRadioButton, host), option_(option), widget_(static_cast<QRadioButton*>(widget())) {
  // The model keeps the group; Qt's own grouping would clear siblings behind its back.
  widget_->setAutoExclusive(false);
  QObject::connect(widget_, &QRadioButton::clicked, [this] { Forward([this] { option_.UserClick(); }); });
  // The arrow keys move the focus through the group and choose the button they come to.
  Intercept(widget_, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    bool forward = true;
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Left: forward = false; break;
      case Qt::Key_Down:
      case Qt::Key_Right: break;
      default: return false;
    }
    if (QRadioButton* next = Neighbour(*widget_, forward)) {
      next->setFocus(Qt::TabFocusReason);
      next->click();
    }
    return true;
  });
}

void OptionButtonView::SyncContent() {
  widget_->setText(DisplayText(option_.Caption()));
  widget_->setChecked(option_.Value());
  GiveGroupOneTabStop(*widget_);
}

CheckBoxView::CheckBoxView(CheckBox& check, ViewHost& host)
    : ControlView(check, new QCheckBox, host), check_(check), widget_(static_cast<QCheckBox*>(widget())) {
  QObject::connect(widget_, &QCheckBox::clicked, [this] { Forward([this] { check_.UserClick(); }); });
}

void CheckBoxView::SyncContent() {
  widget_->setText(DisplayText(check_.Caption()));
  widget_->setChecked(check_.Value() != 0);
}

FrameView::FrameView(Frame& frame, ViewHost& host)
    : ControlView(frame, new QGroupBox, host), frame_(frame), widget_(static_cast<QGroupBox*>(widget())) {}

QWidget* FrameView::ChildArea(int /*tab_page*/) { return widget_; }

void FrameView::SyncContent() { widget_->setTitle(DisplayText(frame_.Caption())); }

ImageView::ImageView(Image& image, ViewHost& host)
    : ControlView(image, new QLabel, host), image_(image), widget_(static_cast<QLabel*>(widget())) {
  widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageView::SyncContent() {
  widget_->setScaledContents(image_.Stretch());
  if (image_.Picture() == shown_picture_) return;
  shown_picture_ = image_.Picture();
  QPixmap picture;
  if (!shown_picture_.empty()) picture.loadFromData(PictureBytes(shown_picture_));
  widget_->setPixmap(picture);
}

ProgressView::ProgressView(ProgressBar& bar, ViewHost& host)
    : ControlView(bar, new QProgressBar, host), bar_(bar), widget_(static_cast<QProgressBar*>(widget())) {
  widget_->setRange(0, 100);
  widget_->setTextVisible(false);
}

namespace {

// The part of a bar that a step from one value to another changes: between the two ends of the
// filled part, widened by what the style draws around that end (its rounding and outline). A step
// from or to an empty or full bar changes how both ends are drawn: the whole bar.
QRect StepArea(const QProgressBar& bar, int from, int to) {
  constexpr int kEndMargin = 8;
  const QRect whole = bar.rect();
  const int low = std::min(from, to), high = std::max(from, to);
  if (low <= bar.minimum() || high >= bar.maximum()) return whole;
  const auto end_at = [&](int value) {
    return whole.left() + static_cast<int>(static_cast<long long>(whole.width()) * (value - bar.minimum()) /
                                           (bar.maximum() - bar.minimum()));
  };
  return QRect(QPoint(end_at(low) - kEndMargin, whole.top()), QPoint(end_at(high) + kEndMargin, whole.bottom()))
      .intersected(whole);
}

}  // namespace

// QProgressBar draws a new value at once and whole, on its own. Held back here, the step is drawn
// with the rest of the window when the program next waits, as every other change is, and only
// where the bar changes: a transfer moves it hundreds of times, and its anti-aliased drawing costs
// more the fuller it is.
void ProgressView::SyncContent() {
  const int value = static_cast<int>(std::lround(bar_.Value()));
  const int shown = widget_->value();
  if (shown == value) return;
  const bool drawn = widget_->updatesEnabled();
  widget_->setAttribute(Qt::WA_UpdatesDisabled, true);
  widget_->setValue(value);
  widget_->setAttribute(Qt::WA_UpdatesDisabled, !drawn);
  if (drawn) widget_->update(StepArea(*widget_, shown, value));
}

}  // namespace virdal
