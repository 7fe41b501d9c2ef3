#include "gui/platform/look.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "items/item_colors.h"
#include "support/palettes.h"

namespace virdal {
namespace look_test {

using test_support::Contrast;
using test_support::DarkPalette;
using test_support::Luminance;
using test_support::HighContrastPalette;
using test_support::PaletteOnTrial;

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

// Every colour pair an item's value box or a monitored unit label takes (normal, failed a check,
// locked, being read; blinking goes between the last two) reads plainly on every palette, on every
// kind of control that shows a value, and on a grid cell.
TEST(LookTest, EveryColourPairOfAValueReadsOnEveryPalette) {
  const struct {
    const char* look;
    std::uint32_t back;
    std::uint32_t fore;
  } pairs[] = {
      {"normal", ItemColors::kNormalBack, ItemColors::kNormalFore},
      {"failed", ItemColors::kInvalidBack, ItemColors::kInvalidFore},
      {"locked", ItemColors::kReadOnlyBack, ItemColors::kNormalFore},
      {"being read", ItemColors::kReadingBack, ItemColors::kNormalFore},
  };
  const struct {
    const char* name;
    QPalette palette;
  } palettes[] = {{"default", QApplication::palette()}, {"dark", DarkPalette()}, {"high contrast", HighContrastPalette()}};
  for (const auto& [name, palette] : palettes) {
    SCOPED_TRACE(name);
    const PaletteOnTrial trial(palette);
    for (const auto& pair : pairs) {
      SCOPED_TRACE(pair.look);
      QLineEdit box;
      QComboBox list;
      QLabel unit;
      const struct {
        QWidget* widget;
        ControlKind kind;
        QPalette::ColorRole back, fore;
      } kinds[] = {{&box, ControlKind::TextBox, QPalette::Base, QPalette::Text},
                   {&list, ControlKind::ComboBox, QPalette::Base, QPalette::Text},
                   {&unit, ControlKind::Label, QPalette::Window, QPalette::WindowText}};
      for (const auto& kind : kinds) {
        ApplyColors(*kind.widget, kind.kind, pair.back, pair.fore);
        EXPECT_GE(Contrast(kind.widget->palette().color(kind.back), kind.widget->palette().color(kind.fore)), 4.5)
            << kind.widget->metaObject()->className();
      }
      EXPECT_GE(Contrast(ColorOf(pair.back), TextColorOn(pair.back, pair.fore)), 4.5) << "a grid cell";
    }
  }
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
