#include "linearizer/linearization_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/linearizer_fixture.h"
#include "support/open_fixture.h"

namespace virdal {
namespace linearization_option_test {

using test_support::LinearizerFixture;
using test_support::OpenFixture;
using test_support::ScreenName;

// The option section of each screen whose option a click stores, with a name per button.
struct OptionScreen {
  ScreenId screen;
  const char* model;
  const char* section;
  int item;
};

constexpr OptionScreen kOptionScreens[] = {
    {ScreenId::g2QyConfig, "K1H.def", "$I23", 23},
    {ScreenId::g2UnivConfig, "KUH.def", "$I25", 25},
    {ScreenId::g2QyConfig_V4, "K4H.def", "$I10", 10},
    {ScreenId::g2QyConfig_V5, "K5H.def", "$I10", 10},
};

// The screen shown with a model whose definition names the two buttons' rows.
ConfigScreen& StartWithOption(OpenFixture& f, const OptionScreen& c) {
  f.WriteDefinition(c.model, {"$Data", c.section, "0,Lnr off,無,Without", "1,Lnr on,有,With", "$End"});
  ConfigScreen& screen = f.StartOn(c.model);
  // The compact first generation opens the tab only on a model with an EEPROM table.
  if (c.screen == ScreenId::g2QyConfig) screen.DefFileName = "G2YF.def";
  return screen;
}

void UserClick(OptionButton& button) {
  OpenFixture::Show(button);
  ASSERT_TRUE(button.UserClick());
}

// The user turns the option on, then off: the button's row name goes into the item, the
// linearizer tab follows, and the user's choice marks the data modified.
TEST(LinearizationOptionTest, AUsersChoiceStoresTheRowNameAndTheTabFollows) {
  for (const OptionScreen& c : kOptionScreens) {
    SCOPED_TRACE(ScreenName(c.screen));
    OpenFixture f;
    ConfigScreen& screen = StartWithOption(f, c);
    screen.Get<Frame>("Frame", screen.Get<OptionButton>("Opt_Lnr", 1).Container()->Index()).SetVisible(true);
    screen.Tabs().SetTabEnabled(3, false);
    ASSERT_FALSE(screen.DataModified);

    UserClick(screen.Get<OptionButton>("Opt_Lnr", 1));
    EXPECT_EQ(screen.Image.Value(1, c.item), "Lnr on");
    EXPECT_TRUE(screen.Tabs().TabEnabled(3));
    EXPECT_TRUE(screen.DataModified);
    EXPECT_TRUE(GetLinearizationOption(screen));

    UserClick(screen.Get<OptionButton>("Opt_Lnr", 0));
    EXPECT_EQ(screen.Image.Value(1, c.item), "Lnr off");
    EXPECT_FALSE(screen.Tabs().TabEnabled(3));
    EXPECT_FALSE(GetLinearizationOption(screen));
  }
}

// The item screen selects the button of a loaded value: the same effect, and no modification.
TEST(LinearizationOptionTest, ALoadedOnSelectsTheButtonAndEnablesTheTabWithoutModifying) {
  for (const OptionScreen& c : kOptionScreens) {
    SCOPED_TRACE(ScreenName(c.screen));
    OpenFixture f;
    ConfigScreen& screen = StartWithOption(f, c);
    screen.Tabs().SetTabEnabled(3, false);
    screen.Get<OptionButton>("Opt_Lnr", 1).SetValue(true);
    EXPECT_EQ(screen.Image.Value(1, c.item), "Lnr on");
    EXPECT_TRUE(screen.Tabs().TabEnabled(3));
    EXPECT_FALSE(screen.DataModified);
  }
}

// Choosing a model of the fourth or fifth generation turns the option off with the value image's
// clearing: the off row's name in item 10 and the linearizer tab disabled.
TEST(LinearizationOptionTest, TheFourthAndFifthGenerationsModelChoiceTurnsTheOptionOff) {
  for (const OptionScreen& c : {kOptionScreens[2], kOptionScreens[3]}) {
    SCOPED_TRACE(ScreenName(c.screen));
    OpenFixture f;
    ConfigScreen& screen = StartWithOption(f, c);
    EXPECT_TRUE(screen.Get<OptionButton>("Opt_Lnr", 0).Value());
    EXPECT_EQ(screen.Image.Value(1, 10), "Lnr off");
    EXPECT_FALSE(screen.Tabs().TabEnabled(3));
    EXPECT_FALSE(screen.DataModified);
  }
}

// A section the definition file lacks stores "".
TEST(LinearizationOptionTest, AMissingOptionSectionStoresEmpty) {
  LinearizerFixture f(ScreenId::g2QyConfig);
  f.screen.Image.SetValue(1, 23, "before");
  Opt_Lnr_Click(f.screen, 1);
  EXPECT_EQ(f.screen.Image.Value(1, 23), "");
}

// After an UPLOAD on the universal compact screen the tab follows the option again, unless the
// item-25 frame is hidden or the definition names no frame for it.
TEST(LinearizationOptionTest, EnableLinearizerTabFollowsTheOptionOnlyWhileItsFrameIsShown) {
  const struct {
    const char* what;
    const char* row;  // the definition row of item 25
    bool frame_shown;
    int selected;  // -1: neither button
    bool tab_before;
    bool tab_after;
  } cases[] = {
      {"frame shown, on", "01,25,,,Y,Y,,Linearize,,,,,3", true, 1, false, true},
      {"frame shown, off", "01,25,,,Y,Y,,Linearize,,,,,3", true, 0, true, false},
      {"frame shown, none chosen", "01,25,,,Y,Y,,Linearize,,,,,3", true, -1, false, true},
      {"frame hidden, off", "01,25,,,Y,Y,,Linearize,,,,,3", false, 0, true, true},
      {"frame hidden, on", "01,25,,,Y,Y,,Linearize,,,,,3", false, 1, false, false},
      {"no frame named", "01,25,,,Y,Y,,Linearize,,,,,", true, 0, true, true},
      {"no item 25", "01,24,,,Y,Y,,Burnout,,,,,3", true, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFixture f;
    f.WriteDefinition("KUH.def", {"$Data", "01,10", c.row, "$End"});
    ConfigScreen& screen = f.StartOn("KUH.def");
    screen.Get<Frame>("Frame", 3).SetVisible(c.frame_shown);
    for (int index : {0, 1}) screen.Get<OptionButton>("Opt_Lnr", index).SetValue(index == c.selected);
    screen.Tabs().SetTabEnabled(3, c.tab_before);
    EnableLinearizerTab(screen);
    EXPECT_EQ(screen.Tabs().TabEnabled(3), c.tab_after);
  }
}

// The query reads the on button of the screen's pair: `Opt_Table` on the third generation.
TEST(LinearizationOptionTest, TheOptionIsOnExactlyWhenItsOnButtonIsSelected) {
  const struct {
    ScreenId screen;
    const char* buttons;
  } cases[] = {{ScreenId::g2QyConfig_V3, "Opt_Lnr"}, {ScreenId::QyConfig_V3, "Opt_Table"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen));
    LinearizerFixture f(c.screen);
    EXPECT_FALSE(GetLinearizationOption(f.screen)) << "neither button selected";
    f.screen.Get<OptionButton>(c.buttons, 1).SetValue(true);
    EXPECT_TRUE(GetLinearizationOption(f.screen));
    f.screen.Get<OptionButton>(c.buttons, 0).SetValue(true);
    EXPECT_FALSE(GetLinearizationOption(f.screen));
  }
}

}  // namespace linearization_option_test
}  // namespace virdal
