#include "gui/platform/look.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace virdal {
namespace look_test {

// The relative luminance of a colour, as accessibility guidelines measure it.
double Luminance(const QColor& color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// From 1 (no contrast) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

constexpr std::uint32_t kDesktop = 0x80000001u;

// The colour pairs a check paints on a value box or grid cell: the normal look, and the look of an
// item that failed, with the desktop background behind the window colour as text. Both must read
// plainly (4.5 to 1 is the usual least contrast for text), on a field as on a grid cell.
TEST(LookTest, ACheckedItemReadsPlainlyWhetherItPassedOrFailed) {
  const struct {
    const char* look;
    std::uint32_t back;
    std::uint32_t fore;
  } pairs[] = {
      {"normal", SysColor::kWindowBackground, SysColor::kWindowText},
      {"failed", kDesktop, SysColor::kWindowBackground},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.look);
    EXPECT_GE(Contrast(ColorOf(pair.back), ColorOf(pair.fore)), 4.5);
    QLineEdit box;
    ApplyColors(box, ControlKind::TextBox, pair.back, pair.fore);
    EXPECT_GE(Contrast(box.palette().color(QPalette::Base), box.palette().color(QPalette::Text)), 4.5);
  }
  EXPECT_LT(Luminance(ColorOf(kDesktop)), Luminance(ColorOf(SysColor::kWindowBackground)))
      << "a failed item stands out from the passing ones as a dark field";
}

// A disabled button or tab must look disabled whatever colours the program gave it: the disabled
// colours stay the platform's, and they differ from the enabled text.
TEST(LookTest, DisabledButtonsAndTabsDrawInThePlatformsDisabledColour) {
  QPushButton button;
  QTabWidget tabs;
  const struct {
    const char* what;
    QWidget* widget;
    ControlKind kind;
    std::uint32_t back;
    std::uint32_t fore;
    QPalette::ColorRole text;
  } cases[] = {
      {"button", &button, ControlKind::CommandButton, SysColor::kButtonFace, SysColor::kButtonText, QPalette::ButtonText},
      {"tab", &tabs, ControlKind::TabControl, SysColor::kButtonFace, SysColor::kWindowText, QPalette::WindowText},
  };
  const QPalette platform = QApplication::palette();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ApplyColors(*c.widget, c.kind, c.back, c.fore);
    c.widget->setEnabled(false);
    EXPECT_EQ(c.widget->palette().color(QPalette::Disabled, c.text), platform.color(QPalette::Disabled, c.text));
    EXPECT_NE(c.widget->palette().color(QPalette::Disabled, c.text), c.widget->palette().color(QPalette::Active, c.text));
    EXPECT_EQ(c.widget->palette().color(QPalette::Active, c.text), ColorOf(c.fore));
  }
  tabs.addTab(new QWidget, QStringLiteral("A"));
  tabs.addTab(new QWidget, QStringLiteral("B"));
  tabs.setEnabled(true);
  tabs.tabBar()->setTabEnabled(1, false);
  EXPECT_EQ(tabs.tabBar()->palette().color(QPalette::Disabled, QPalette::WindowText),
            platform.color(QPalette::Disabled, QPalette::WindowText));
}

}  // namespace look_test
}  // namespace virdal
