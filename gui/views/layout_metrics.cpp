#include "gui/views/layout_metrics.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "gui/platform/look.h"
#include "gui/platform/qt_paths.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kLabelWrapWidth = 260;  // a longer caption wraps onto further lines
constexpr int kIndicator = 28;        // an option or check box's mark and the space after it
constexpr QSize kProgressBar(160, 18);
constexpr QSize kGrid(260, 220);
constexpr QSize kNoPicture(32, 32);
constexpr int kListHeight = 120;

QSize LabelSize(const QFontMetrics& font, const QString& caption) {
  const QRect text = font.boundingRect(QRect(0, 0, kLabelWrapWidth, 1 << 16), Qt::TextWordWrap, caption);
  return {std::max(text.width(), 8) + 4, std::max(text.height(), font.height()) + 2};
}

QSize ButtonSize(const QFontMetrics& font, const QString& caption) {
  const QSize text = font.size(0, caption);
  return {std::max(text.width() + 24, 88), std::max(text.height() + 12, 28)};
}

// A button that acts on a box stands in a row of them beside or below it: as narrow as its caption
// allows, and as wide as "START" and "STOP" both need, so that a caption's change moves nothing.
QSize RowButtonSize(const QFontMetrics& font, const QString& caption) {
  const QSize text = font.size(0, caption);
  const int widest_toggle = std::max(font.horizontalAdvance(QStringLiteral("START")), font.horizontalAdvance(QStringLiteral("STOP")));
  return {std::max(text.width(), widest_toggle) + 14, std::max(text.height() + 12, 28)};
}

// An eighth more than the caption measures: the widget may draw it in its frame's font.
QSize IndicatorCaptionSize(const QFontMetrics& font, const QString& caption) {
  return {font.size(0, caption).width() * 9 / 8 + kIndicator, font.height() + 6};
}

QSize FrameCaptionSize(const QFontMetrics& font, const QString& caption) {
  return {font.horizontalAdvance(caption) + 24, font.height() + 8};
}

QSize Advance(const QFontMetrics& font, const QString& text) { return {font.horizontalAdvance(text), font.height()}; }

}  // namespace

QSize QtLayoutMetrics::NaturalSize(const Control& control) const {
  const FontKey font{control.FontName(), control.FontSize()};
  const QString caption = DisplayText(control.Caption());
  switch (control.Kind()) {
    case ControlKind::Label:
      return Measured(font, Use::kLabel, caption, LabelSize);
    case ControlKind::TextBox:
      return TextBoxSize(font, static_cast<const TextBox&>(control));
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
      return ListSize(font, static_cast<const ListControl&>(control));
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
      return Measured(font, Use::kIndicatorCaption, caption, IndicatorCaptionSize);
    case ControlKind::CommandButton:
      if (control.Buddy()) return Measured(font, Use::kRowButton, caption, RowButtonSize);
      return Measured(font, Use::kButton, caption, ButtonSize);
    case ControlKind::Frame:
      return Measured(font, Use::kFrameCaption, caption, FrameCaptionSize);
    case ControlKind::Image:
      return PictureSize(static_cast<const Image&>(control).Picture());
    case ControlKind::ProgressBar:
      return kProgressBar;
    case ControlKind::Grid:
      return kGrid;
    case ControlKind::TabControl:
    case ControlKind::Timer:
      break;
  }
  return {};
}

// Room for MaxLength characters, within reason; a box without a limit holds a short value (a longer
// text scrolls in it).
QSize QtLayoutMetrics::TextBoxSize(const FontKey& font, const TextBox& box) const {
  const int digit = Measured(font, Use::kAdvance, QStringLiteral("0"), Advance).width();
  const int line = MetricsOf(font).height();
  if (box.MultiLine()) return {24 * digit + 12, 4 * MetricsOf(font).lineSpacing() + 10};
  const int chars = box.MaxLength() > 0 ? std::clamp(box.MaxLength(), 8, 24) : 16;
  return {chars * digit + 12, line + 8};
}

QSize QtLayoutMetrics::ListSize(const FontKey& font, const ListControl& list) const {
  int widest = 0;
  for (int row = 0; row < list.ListCount(); ++row)
    widest = std::max(widest, Measured(font, Use::kAdvance, QString::fromStdString(list.List(row)), Advance).width());
  const int width = widest + 36;
  if (list.Kind() == ControlKind::ListBox) return {std::clamp(width, 160, 320), kListHeight};
  return {std::clamp(width, 120, 320), MetricsOf(font).height() + 10};
}

// Rather more than the widgets draw, so that a page's room is never overestimated.
QMargins QtLayoutMetrics::Chrome(const Control& container) const {
  const int line = MetricsOf(FontKey{container.FontName(), container.FontSize()}).height();
  if (container.Kind() == ControlKind::TabControl) return {4, line + 16, 4, 4};
  return {2, line + 2, 2, 2};
}

QSize QtLayoutMetrics::PictureSize(const std::string& path) const {
  auto found = pictures_.find(path);
  if (found == pictures_.end()) {
    QByteArray bytes = path.empty() ? QByteArray() : PictureBytes(path);
    QBuffer file(&bytes);
    const QSize size = bytes.isEmpty() ? QSize() : QImageReader(&file).size();
    found = pictures_.emplace(path, size.isValid() ? size : kNoPicture).first;
  }
  return found->second;
}

const QFontMetrics& QtLayoutMetrics::MetricsOf(const FontKey& font) const {
  auto found = fonts_.find(font);
  if (found == fonts_.end()) found = fonts_.emplace(font, QFontMetrics(FontFor(font.first, font.second))).first;
  return found->second;
}

QSize QtLayoutMetrics::Measured(const FontKey& font, Use use, const QString& text,
                                const std::function<QSize(const QFontMetrics&, const QString&)>& measure) const {
  auto key = std::make_tuple(font, use, text);
  auto found = measured_.find(key);
  if (found == measured_.end()) found = measured_.emplace(std::move(key), measure(MetricsOf(font), text)).first;
  return found->second;
}

}  // namespace virdal
