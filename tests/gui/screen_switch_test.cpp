#include <gtest/gtest.h>

#include "support/save_over_a_file.h"
#include "support/screen_switch.h"

namespace virdal {
namespace screen_switch_test {

using test_support::Choice;
using test_support::Placement;

struct ProgramFixture : test_support::QuietPort, test_support::FrontEnd {};

// A model of another family, chosen from a maximised window or from one the user moved and
// resized, by the Down key and by a click: the new screen takes the old one's place and state, and
// the keyboard stays in the model list.
TEST(ScreenSwitchTest, TheNewScreenTakesTheOldOnesPlaceAndTheListKeepsTheKeyboard) {
  for (const Placement placement : {Placement::kMaximised, Placement::kMovedAndResized})
    for (const Choice choice : {Choice::kDownKey, Choice::kClick}) {
      SCOPED_TRACE(std::string(placement == Placement::kMaximised ? "maximised" : "moved") +
                   (choice == Choice::kDownKey ? ", Down" : ", click"));
      ProgramFixture f;
      test_support::ExpectASwitchKeepsThePlaceAndTheFocus(f, placement, choice);
    }
}

// The Down key walks the model list from the first model to the last, across every family.
TEST(ScreenSwitchTest, TheDownKeyWalksTheWholeModelList) {
  ProgramFixture f;
  test_support::ExpectDownWalksTheWholeModelList(f);
}

}  // namespace screen_switch_test
}  // namespace virdal
