/*
 * Estimates how much room a control wants, from its font, caption and kind, without creating a
 * widget. NaturalSize hands each kind to a helper, and Chrome gives the margins a container keeps
 * around its contents. Font metrics and picture sizes are cached by const methods and stay for the
 * object's lifetime.
 */
#include "gui/layout_metrics.h"

#include <QImageReader>
#include <algorithm>

#include "gui/look.h"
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
  // The height of 65536 is there only so that wrapping is limited by width alone.
  const QRect text = font.boundingRect(QRect(0, 0, kLabelWrapWidth, 1 << 16), Qt::TextWordWrap, caption);
  // An empty caption still gets one line's height and a width of 12.
  return {std::max(text.width(), 8) + 4, std::max(text.height(), font.height()) + 2};
}

// Room for MaxLength characters, within reason; a box without a limit holds a short value (a longer
// text scrolls in it).
QSize TextBoxSize(const QFontMetrics& font, const TextBox& box) {
  const int digit = font.horizontalAdvance(QLatin1Char('0'));
  if (box.MultiLine()) return {24 * digit + 12, 4 * font.lineSpacing() + 10};
  // A MaxLength of 4 counts as 8 characters, 100 as 24, and 0 (no limit) as 16. With digits 7
  // pixels wide, 8 characters make 68.
  const int chars = box.MaxLength() > 0 ? std::clamp(box.MaxLength(), 8, 24) : 16;
  return {chars * digit + 12, font.height() + 8};
}

int WidestItem(const QFontMetrics& font, const ListControl& list) {
  int widest = 0;
  for (int row = 0; row < list.ListCount(); ++row)
    widest = std::max(widest, font.horizontalAdvance(QString::fromStdString(list.List(row))));
  return widest;
}

QSize ListSize(const QFontMetrics& font, const ListControl& list) {
  const int width = WidestItem(font, list) + 36;
  // An empty list measures 36 and is widened to 160 here, or to 120 for a combo box. Items beyond
  // 320 do not widen it further.
  if (list.Kind() == ControlKind::ListBox) return {std::clamp(width, 160, 320), kListHeight};
  return {std::clamp(width, 120, 320), font.height() + 10};
}

QSize ButtonSize(const QFontMetrics& font, const QString& caption) {
  const QSize text = font.size(0, caption);
  // Short captions get the minimum of 88 by 28; a caption with line breaks makes the button
  // taller.
  return {std::max(text.width() + 24, 88), std::max(text.height() + 12, 28)};
}

}  // namespace

QSize QtLayoutMetrics::NaturalSize(const Control& control) const {
  const QFontMetrics& font = MetricsOf(control);
  const QString caption = DisplayText(control.Caption());
  switch (control.Kind()) {
    case ControlKind::Label:
      return LabelSize(font, caption);
    case ControlKind::TextBox:
      // The kind decides the cast, so a control must report the kind of its actual class.
      return TextBoxSize(font, static_cast<const TextBox&>(control));
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
      return ListSize(font, static_cast<const ListControl&>(control));
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
      return {font.size(0, caption).width() + kIndicator, font.height() + 6};
    case ControlKind::CommandButton:
      return ButtonSize(font, caption);
    case ControlKind::Frame:
      // Covers the title alone; the controls inside are not counted.
      return {font.horizontalAdvance(caption) + 24, font.height() + 8};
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
  // Tab controls and timers get an invalid size, so a caller has to size them by other means.
  return {};
}

// Rather more than the widgets draw, so that a page's room is never overestimated.
QMargins QtLayoutMetrics::Chrome(const Control& container) const {
  const int line = MetricsOf(container).height();
  if (container.Kind() == ControlKind::TabControl) return {4, line + 16, 4, 4};
  return {2, line + 2, 2, 2};
}

QSize QtLayoutMetrics::PictureSize(const std::string& path) const {
  auto found = pictures_.find(path);
  if (found == pictures_.end()) {
    // An empty path or an unreadable picture gives an invalid size, and 32 by 32 is stored
    // instead. The result is kept per path, so a file that changes later keeps its first size.
    const QSize size = path.empty() ? QSize() : QImageReader(QString::fromStdString(path)).size();
    found = pictures_.emplace(path, size.isValid() ? size : kNoPicture).first;
  }
  return found->second;
}

const QFontMetrics& QtLayoutMetrics::MetricsOf(const Control& control) const {
  const auto key = std::make_pair(control.FontName(), control.FontSize());
  auto found = fonts_.find(key);
  if (found == fonts_.end()) found = fonts_.emplace(key, QFontMetrics(FontFor(key.first, key.second))).first;
  // Refers into the cache, so a font is measured once for each name and size.
  return found->second;
}

}  // namespace virdal
