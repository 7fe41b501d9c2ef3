#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <utility>

namespace virdal::test_support {

// The relative luminance of a colour, as accessibility guidelines measure it.
inline double Luminance(const QColor& color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// From 1 (no contrast) to 21 (black on white).
inline double Contrast(const QColor& a, const QColor& b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// The palettes a user may run the program on: the platform's default, a dark one as Qt's GTK theme
// gives it for Adwaita:dark or HighContrast:dark (its pale info background left as it was), and a
// high-contrast one with black fields and a black info background.
inline QPalette DarkPalette() {
  QPalette dark = QApplication::palette();
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, QColor(0x32, 0x32, 0x32)}, {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},
      {QPalette::Base, QColor(0x24, 0x24, 0x24)},   {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
      {QPalette::Button, QColor(0x32, 0x32, 0x32)}, {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
      {QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc)}, {QPalette::ToolTipText, Qt::black}};
  for (const auto& [role, color] : roles) dark.setColor(role, color);
  return dark;
}

inline QPalette HighContrastPalette() {
  QPalette high = QApplication::palette();
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, Qt::black},       {QPalette::WindowText, Qt::white}, {QPalette::Base, Qt::black},
      {QPalette::Text, Qt::white},         {QPalette::Button, Qt::black},     {QPalette::ButtonText, Qt::yellow},
      {QPalette::Highlight, Qt::cyan},     {QPalette::HighlightedText, Qt::black},
      {QPalette::ToolTipBase, Qt::black},  {QPalette::ToolTipText, Qt::white}};
  for (const auto& [role, color] : roles) high.setColor(role, color);
  return high;
}

// The application's palette for the life of the object.
class PaletteOnTrial {
 public:
  explicit PaletteOnTrial(const QPalette& palette) { QApplication::setPalette(palette); }
  ~PaletteOnTrial() { QApplication::setPalette(before_); }

 private:
  QPalette before_ = QApplication::palette();
};

}  // namespace virdal::test_support
