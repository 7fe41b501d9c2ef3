#include "gui/platform/look.h"

#include <QPalette>
#include <QWidget>
#include <cmath>
#include <optional>
#include <utility>

namespace virdal {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

// System colour indices (the low byte of a system colour code) and the palette colour each stands
// for.
QColor SystemColor(std::uint32_t index) {
  const QPalette palette;
  switch (index) {
    case 2: case 13: return palette.color(QPalette::Highlight);           // active caption, highlight
    case 9: case 14: return palette.color(QPalette::HighlightedText);     // caption text, highlighted text
    // The desktop background is what the program paints behind an item that failed a check, with
    // the window colour (5) as its text: the window text colour makes that the normal look
    // inverted, dark on the usual palette and readable on any.
    case 1: return palette.color(QPalette::Text);
    case 5: return palette.color(QPalette::Base);                         // window background
    case 7: case 8: return palette.color(QPalette::Text);                 // menu text, window text
    case 15: case 4: return palette.color(QPalette::Button);              // button face, menu
    case 16: return palette.color(QPalette::Mid);                         // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);    // grey text
    case 18: return palette.color(QPalette::ButtonText);                  // button text
    case 20: case 22: return palette.color(QPalette::Light);              // 3D highlight, 3D light
    case 21: return palette.color(QPalette::Shadow);                      // 3D dark shadow
    case 23: return palette.color(QPalette::ToolTipText);                 // info text
    case 24: return palette.color(QPalette::ToolTipBase);                 // info background
    default: return palette.color(QPalette::Window);                      // workspace, frames and the rest
  }
}

// The colours the program gives for text (window, menu, button and info text) mean the text that
// reads on the background beneath it. On the backgrounds that the palette pairs with a text of their
// own, they take that text: a box being read has the info background, which is pale on a dark
// palette too, and reads only with the info text. On the window's own backgrounds they stay as given.
bool IsTextColor(std::uint32_t code) {
  if (!(code & kSystemColorFlag)) return false;
  const std::uint32_t index = code & 0xFFu;
  return index == 7 || index == 8 || index == 18 || index == 23;
}

std::optional<QPalette::ColorRole> TextPairedWith(std::uint32_t back) {
  if (!(back & kSystemColorFlag)) return std::nullopt;
  switch (back & 0xFFu) {
    case 24: return QPalette::ToolTipText;             // info background
    case 15: case 4: return QPalette::ButtonText;      // button face, menu
    case 2: case 13: return QPalette::HighlightedText;  // active caption, highlight
    case 1: return QPalette::Base;                     // desktop, drawn in the text colour
    default: return std::nullopt;
  }
}

bool IsField(ControlKind kind) {
  return kind == ControlKind::TextBox || kind == ControlKind::ListBox || kind == ControlKind::ComboBox ||
         kind == ControlKind::Grid;
}

// The palette colours that a kind of control is painted with: background, then text.
std::pair<QPalette::ColorRole, QPalette::ColorRole> RolesOf(ControlKind kind) {
  if (IsField(kind)) return {QPalette::Base, QPalette::Text};
  if (kind == ControlKind::CommandButton) return {QPalette::Button, QPalette::ButtonText};
  return {QPalette::Window, QPalette::WindowText};
}

bool IsJapaneseFont(const QString& name) {
  return name.contains(QStringLiteral("ゴシック")) || name.contains(QStringLiteral("明朝")) ||
         name.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) ||
         name.contains(QLatin1String("Mincho"), Qt::CaseInsensitive);
}

// "ＭＳ Ｐゴシック", "MS UI Gothic": proportional; "ＭＳ ゴシック", "ＭＳ 明朝": fixed pitch.
bool IsProportional(const QString& name) {
  return name.contains(QStringLiteral("Ｐ")) || name.contains(QLatin1String("MS P")) ||
         name.contains(QLatin1String("UI"));
}

QString CjkFamily(const QString& name) {
  const bool serif = name.contains(QStringLiteral("明朝")) || name.contains(QLatin1String("Mincho"), Qt::CaseInsensitive);
  if (serif) return QStringLiteral("Noto Serif CJK JP");
  return IsProportional(name) ? QStringLiteral("Noto Sans CJK JP") : QStringLiteral("Noto Sans Mono CJK JP");
}

}  // namespace

int Pixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

int Twips(int pixels) { return pixels * kTwipsPerPixel; }

QColor ColorOf(std::uint32_t code) {
  if (code & kSystemColorFlag) return SystemColor(code & 0xFFu);
  return QColor(code & 0xFFu, (code >> 8) & 0xFFu, (code >> 16) & 0xFFu);
}

QColor TextColorOn(std::uint32_t back, std::uint32_t fore) {
  if (IsTextColor(fore))
    if (const std::optional<QPalette::ColorRole> paired = TextPairedWith(back)) return QPalette().color(*paired);
  return ColorOf(fore);
}

void ApplyColors(QWidget& widget, ControlKind kind, std::uint32_t back, std::uint32_t fore) {
  const auto [back_role, fore_role] = RolesOf(kind);
  const bool own_back = IsField(kind) || back != SysColor::kWindowBackground;
  // The disabled colours stay the platform's, so that a disabled control looks disabled.
  QPalette palette = widget.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, back_role, own_back ? ColorOf(back) : QPalette().color(group, back_role));
    palette.setColor(group, fore_role, TextColorOn(back, fore));
  }
  widget.setPalette(palette);
  widget.setAutoFillBackground(own_back && !IsField(kind));
}

QFont FontFor(const std::string& name, double points) {
  QString family = QString::fromStdString(name);
  if (family.isEmpty()) family = QStringLiteral("ＭＳ ゴシック");
  if (IsJapaneseFont(family)) family = CjkFamily(family);
  QFont font;
  font.setFamilies({family, QStringLiteral("Noto Sans CJK JP")});
  font.setPointSizeF(points > 0 ? points : 9);
  return font;
}

QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace virdal
