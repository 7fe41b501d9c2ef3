// The value box being read during monitoring, on the I/O check page of a shipped model, reads on a
// dark palette: its pale info background takes the info text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <string>

#include "items/item_colors.h"
#include "monitor/item_blink.h"
#include "support/palettes.h"
#include "support/picture.h"
#include "support/screen_on_device.h"

namespace virdal {
namespace dark_palette_test {

using test_support::Contrast;
using test_support::DarkPalette;
using test_support::LeavePicture;
using test_support::PaletteOnTrial;
using test_support::ScreenOnDevice;
using test_support::Settle;

// QHY's I/O check page after UPLOAD, monitoring on, on a dark palette: while the device is asked
// for the measured value (item 04) and shows it, its box has the info background with text that reads on it,
// and so does every box of the page, read or not; picture of the page then
// (scripts/screenshot --dark-palette).
TEST(DarkPaletteTest, TheBoxBeingReadReadsOnADarkPalette) {
  const PaletteOnTrial dark(DarkPalette());
  ScreenOnDevice f("QHY.def", {});
  f.Press("cmdUpload");
  const Control* on_page = &f.screen->Get<CommandButton>("cmdMonitorON");
  while (on_page->Container() != &f.screen->Tabs()) on_page = on_page->Container();
  f.screen->Tabs().UserChooseTab(on_page->TabPage());
  Settle(f);
  TextBox* measured = ItemBox(*f.screen, "01", "04");
  ASSERT_NE(measured, nullptr);
  auto* box = qobject_cast<QLineEdit*>(f.windows.WindowOf(*f.screen)->ViewOf(*measured)->widget());
  ASSERT_NE(box, nullptr);
  // While the program shows the value it read, before it paints the box back.
  bool looked = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (looked || measured->BackColor() != ItemColors::kReadingBack) return;
    looked = true;
    f.windows.Flush();
    EXPECT_EQ(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase))
        << "the box being read shows the info background";
    for (QLineEdit* shown : box->window()->findChildren<QLineEdit*>())
      if (shown->isVisible()) {
        EXPECT_GE(Contrast(shown->palette().color(QPalette::Base), shown->palette().color(QPalette::Text)), 4.5)
            << shown->objectName().toStdString();
      }
    LeavePicture(*box->window(), "io_page_being_read");
    f.screen->Get<CommandButton>("cmdMonitorOFF").UserClick();
  });
  watch.start(5);
  f.screen->Get<CommandButton>("cmdMonitorON").UserClick();
  Settle(f);
  std::string heard;
  for (const std::string& command : f.device.Transcript()) heard += command + " ";
  EXPECT_TRUE(looked) << "the measured value was never shown: " << heard
                      << (f.boxes.Log().empty() ? "" : f.boxes.Log().back().prompt);
}

}  // namespace dark_palette_test
}  // namespace virdal
