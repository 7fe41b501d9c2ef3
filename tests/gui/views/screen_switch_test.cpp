#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "files/model_list.h"
#include "gui/platform/look.h"
#include "gui/start/start_program.h"
#include "support/save_over_a_file.h"
#include "support/screen_switch.h"

namespace virdal {
namespace screen_switch_test {

using test_support::Choice;
using test_support::Placement;

struct ProgramFixture : test_support::QuietPort, test_support::FrontEnd {};

// From a window as it opened, moved, resized, maximised or moved into the screen's corner, a model
// of another family chosen by the arrow keys and by a click, then the first family again and the
// other once more: each new screen takes the old one's place and state, and the keyboard stays in
// the model list.
TEST(ScreenSwitchTest, TheNewScreenTakesTheOldOnesPlaceAndTheListKeepsTheKeyboard) {
  for (const Placement placement : test_support::kPlacements)
    for (const Choice choice : {Choice::kArrowKey, Choice::kClick}) {
      ProgramFixture f;
      test_support::ExpectSwitchesKeepThePlaceAndTheFocus(f, placement, choice);
    }
}

// The Down key walks the model list from the first model to the last, across every family.
TEST(ScreenSwitchTest, TheDownKeyWalksTheWholeModelList) {
  ProgramFixture f;
  test_support::ExpectDownWalksTheWholeModelList(f);
}

// A window the user only moved: the new screen opens where it stood, at its own designed size.
TEST(ScreenSwitchTest, AScreenAfterAMovedWindowOpensThereAtItsOwnDesignedSize) {
  ProgramFixture f;
  gui::StartProgram(f.app);
  Form& start = *f.app.forms().ActiveForm();
  f.windows.Flush();
  FormWindow& start_window = *f.windows.WindowOf(start);
  start_window.move(40, 50);
  QCoreApplication::processEvents();
  ASSERT_EQ(start_window.pos(), QPoint(40, 50));
  ModelTable models;
  LoadModelList(f.app, models);
  auto& list = *f.WidgetOf<QListWidget>(start, "lst_TypeSelect");
  QListWidgetItem* row = list.item(FindModelRowByDef(models, "QEKD.def"));
  list.scrollToItem(row);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(row).center());
  Form& shown = *f.app.forms().ActiveForm();
  ASSERT_EQ(shown.Name(), "QyConfig_V2");
  f.windows.Flush();
  const FormWindow& shown_window = *f.windows.WindowOf(shown);
  const QSize designed(Pixels(shown.ClientWidth()), Pixels(shown.ClientHeight()));
  ASSERT_NE(designed, start_window.size()) << "the test needs screens of different designed sizes";
  EXPECT_EQ(shown_window.pos(), QPoint(40, 50));
  EXPECT_EQ(shown_window.size(), designed);
}

}  // namespace screen_switch_test
}  // namespace virdal
