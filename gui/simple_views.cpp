/*
 * Shows controls that carry little more than a caption, a picture or a progress value as Qt
 * widgets. Constructors pass a new widget to ControlView and take it back from widget() under its
 * concrete type, so the base must be built first. Clicks travel from the widget through Forward to
 * the model's UserClick. SyncContent goes the other way and writes the model's current state into
 * the widget.
 */
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "gui/look.h"
#include "gui/views.h"

namespace virdal {

LabelView::LabelView(Label& label, ViewHost& host)
    : ControlView(label, new QLabel, host), label_(label), widget_(static_cast<QLabel*>(widget())) {
  widget_->setTextFormat(Qt::PlainText);
  widget_->setWordWrap(true);
  widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Intercept(widget_, [this](QEvent* event) {
    // QLabel has no clicked signal, so the release of a mouse button over it stands in for one.
    if (event->type() == QEvent::MouseButtonRelease) Forward([this] { label_.UserClick(); });
    return false;
  });
}

void LabelView::SyncContent() { widget_->setText(DisplayText(label_.Caption())); }

ButtonView::ButtonView(CommandButton& button, ViewHost& host)
    : ControlView(button, new QPushButton, host), button_(button), widget_(static_cast<QPushButton*>(widget())) {
  QObject::connect(widget_, &QPushButton::clicked, [this] { Forward([this] { button_.UserClick(); }); });
}

void ButtonView::SyncContent() { widget_->setText(DisplayText(button_.Caption())); }

OptionButtonView::OptionButtonView(OptionButton& option, ViewHost& host)
    : ControlView(option, new QRadioButton, host), option_(option), widget_(static_cast<QRadioButton*>(widget())) {
  // The model keeps the group; Qt's own grouping would clear siblings behind its back.
  widget_->setAutoExclusive(false);
  QObject::connect(widget_, &QRadioButton::clicked, [this] { Forward([this] { option_.UserClick(); }); });
}

void OptionButtonView::SyncContent() {
  widget_->setText(DisplayText(option_.Caption()));
  // setChecked does not emit clicked, so showing the model's value is not taken for a click by the
  // user.
  widget_->setChecked(option_.Value());
}

CheckBoxView::CheckBoxView(CheckBox& check, ViewHost& host)
    : ControlView(check, new QCheckBox, host), check_(check), widget_(static_cast<QCheckBox*>(widget())) {
  QObject::connect(widget_, &QCheckBox::clicked, [this] { Forward([this] { check_.UserClick(); }); });
}

void CheckBoxView::SyncContent() {
  widget_->setText(DisplayText(check_.Caption()));
  // Any value but 0 shows the tick, so 1 and 2 look alike.
  widget_->setChecked(check_.Value() != 0);
}

FrameView::FrameView(Frame& frame, ViewHost& host)
    : ControlView(frame, new QGroupBox, host), frame_(frame), widget_(static_cast<QGroupBox*>(widget())) {}

// A frame has no pages, so its children share the group box whatever page is asked for.
QWidget* FrameView::ChildArea(int /*tab_page*/) { return widget_; }

void FrameView::SyncContent() { widget_->setTitle(DisplayText(frame_.Caption())); }

ImageView::ImageView(Image& image, ViewHost& host)
    : ControlView(image, new QLabel, host), image_(image), widget_(static_cast<QLabel*>(widget())) {
  widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageView::SyncContent() {
  widget_->setScaledContents(image_.Stretch());
  // Compares paths, not contents, to avoid loading the picture at each sync. Stretch is set first
  // because it can change while the path stays the same.
  if (image_.Picture() == shown_picture_) return;
  shown_picture_ = image_.Picture();
  widget_->setPixmap(shown_picture_.empty() ? QPixmap() : QPixmap(QString::fromStdString(shown_picture_)));
}

ProgressView::ProgressView(ProgressBar& bar, ViewHost& host)
    : ControlView(bar, new QProgressBar, host), bar_(bar), widget_(static_cast<QProgressBar*>(widget())) {
  widget_->setRange(0, 100);
  widget_->setTextVisible(false);
}

// QProgressBar draws a new value at once, on its own; held back here, the step is drawn with the
// rest of the window when the program next waits, as every other change is.
void ProgressView::SyncContent() {
  // Rounds to the bar's whole steps: 42.6 and 43.4 both give 43, so going from one to the other
  // draws nothing.
  const int value = static_cast<int>(std::lround(bar_.Value()));
  if (widget_->value() == value) return;
  // With updates off, the repaint inside setValue does nothing; turning them on again schedules an
  // ordinary paint for the event loop.
  widget_->setUpdatesEnabled(false);
  widget_->setValue(value);
  widget_->setUpdatesEnabled(true);
}

}  // namespace virdal
