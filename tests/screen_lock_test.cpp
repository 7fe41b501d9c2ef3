/*
 * Checks that locking a screen for a transfer disables its buttons and tabs, and that unlocking
 * gives the tabs back as they stood. DisableTabsForTransfer stores the tab states in the
 * definition's TabFlags, and RestoreTabsAfterTransfer must follow it to bring them back. The first
 * test runs this pair over each screen of kLockCases with a mixed tab pattern; the second follows
 * the text boxes that the pulse-input screen's definition rows put under the lock.
 */
#include "transfer/screen_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/definition_profile.h"
#include "items/item_profile.h"
#include "support/family_fixture.h"

namespace virdal {
namespace screen_lock_test {

using test_support::DefinitionRow;
using test_support::FamilyFixture;

// Looked up with Get on each screen of kLockCases, so a name belongs here only if all of those
// screens have the button; others go in further_buttons.
const std::vector<std::string> kEveryScreensButtons = {
    "cmdUpload", "cmdDownload", "cmdOpen",         "cmdSave",      "cmdNew",       "cmdCheck",
    "cmdExit",   "cmdSet",      "cmdStatusMonOFF", "cmdMonitorON", "cmdMonitorOFF"};

// `tabs` is a count, so the tabs checked are 0 to tabs - 1.
struct LockCase {
  ScreenId screen;
  int tabs;
  std::vector<std::string> further_buttons;
};

const LockCase kLockCases[] = {
    {ScreenId::QyConfig, 7, {}},
    {ScreenId::UnivConfig, 8, {}},
    {ScreenId::QyConfig_V2, 6, {}},
    {ScreenId::QyConfig_V3, 7, {"cmdSet2", "cmdSet3"}},
    {ScreenId::g2QyConfig, 7, {}},
    {ScreenId::g2UnivConfig, 8, {}},
    {ScreenId::g8QyConfig, 8, {"cmdOut1ZeroStart", "cmdOut1SpanStart", "cmdOut2ZeroStart", "cmdOut2SpanStart"}},
    {ScreenId::g2QyConfig_V2, 6, {"cmdOutZeroStart", "cmdOutSpanStart"}},
    {ScreenId::g2QyConfig_V3, 6, {}},
    {ScreenId::g2QyConfig_V4, 6, {}},
    {ScreenId::g2QyConfig_V5, 6, {}},
};

// The common buttons come first, then the screen's further ones, so the result has the summed
// length of both lists; for g8QyConfig that is 11 + 4 = 15.
std::vector<bool> ButtonStates(const ConfigScreen& screen, const LockCase& c) {
  std::vector<bool> states;
  for (const auto* names : {&kEveryScreensButtons, &c.further_buttons})
    for (const std::string& name : *names) states.push_back(screen.Get<CommandButton>(name).Enabled());
  return states;
}

std::vector<bool> TabStates(const ConfigScreen& screen, int tabs) {
  std::vector<bool> states;
  for (int tab = 0; tab < tabs; ++tab) states.push_back(screen.Tabs().TabEnabled(tab));
  return states;
}

// The flags are text in row 0 of the table, one column for each tab.
std::vector<std::string> TabFlags(const ConfigScreen& screen, int tabs) {
  std::vector<std::string> flags;
  for (int tab = 0; tab < tabs; ++tab) flags.push_back(screen.Definition.TabFlags.Cell(0, tab));
  return flags;
}

TEST(ScreenLockTest, LockAndUnlockGiveBackTheTabsAsTheyWereAndKeepThemAsTheFlags) {
  for (const LockCase& c : kLockCases) {
    SCOPED_TRACE(IdentityOf(c.screen).name);
    FamilyFixture f(c.screen);
    ConfigScreen& screen = f.Show();
    // The tabs as screen rules left them: every other one enabled.
    std::vector<bool> before;
    // Tabs 0, 2, 4 are enabled and 1, 3, 5 disabled. The mix matters: with all tabs enabled, an
    // unlock that simply enabled everything would pass.
    for (int tab = 0; tab < c.tabs; ++tab) {
      before.push_back(tab % 2 == 0);
      screen.Tabs().SetTabEnabled(tab, before.back());
    }
    // Linearization off, as the pattern has the linearizer tab (3) disabled: a screen whose tab
    // follows the option agrees.
    if (auto* off = screen.Find<OptionButton>("Opt_Lnr", 0)) off->SetValue(true);
    const std::size_t buttons = kEveryScreensButtons.size() + c.further_buttons.size();

    DisableTabsForTransfer(screen);
    EXPECT_EQ(ButtonStates(screen, c), std::vector<bool>(buttons, false));
    EXPECT_EQ(TabStates(screen, c.tabs), std::vector<bool>(c.tabs, false));
    // The flags hold words, so the pattern is turned into "True", "False", "True" and so on before
    // comparing.
    std::vector<std::string> saved;
    for (const bool enabled : before) saved.push_back(enabled ? "True" : "False");
    EXPECT_EQ(TabFlags(screen, c.tabs), saved) << "the states at the lock replace the definition's flags";
    EXPECT_TRUE(screen.Get<ListBox>("lst_TypeSelect").Enabled()) << "the model list stays enabled";

    RestoreTabsAfterTransfer(screen);
    EXPECT_EQ(ButtonStates(screen, c), std::vector<bool>(buttons, true));
    EXPECT_EQ(TabStates(screen, c.tabs), before);
    // Unlocking leaves the stored flags as the lock wrote them.
    EXPECT_EQ(TabFlags(screen, c.tabs), saved);
  }
}

// The pulse-input screen's live-adjust boxes: the set value of the output simulation (box 16 here),
// the trigger threshold (no row here), the output trim's zero and span (13, 14).
TEST(ScreenLockTest, ThePulseScreenLocksItsLiveAdjustBoxesAndSetsTheLinearizerTabByTheOption) {
  for (const int linearization : {0, 1}) {
    SCOPED_TRACE("Opt_Lnr(" + std::to_string(linearization) + ")");
    FamilyFixture f(ScreenId::g2QyConfig_V2);
    // Field 9 of a row gives the index of the text box: the "24_set" row names box 16. The row
    // "30" stands in group "02" and names box 6, which must therefore stay unlocked.
    f.WriteDefinition({DefinitionRow("01", "24_set", {{9, "16"}}), DefinitionRow("01", "28_zero", {{9, "13"}}),
                       DefinitionRow("01", "28_span", {{9, "14"}}), DefinitionRow("02", "30", {{9, "6"}})},
                      "True,True,True,True,True,True");
    ConfigScreen& screen = f.Show();
    screen.Get<OptionButton>("Opt_Lnr", linearization).SetValue(true);
    const auto locked = [&screen] {
      std::vector<bool> states;
      // Box order of the expected lists: 16, 13 and 14 come from the group "01" rows, 6 from the
      // group "02" row, and 15 is named by no row, as a control.
      for (const int box : {16, 13, 14, 6, 15}) states.push_back(screen.Get<TextBox>("Text", box).Locked());
      return states;
    };
    ASSERT_EQ(locked(), std::vector<bool>(5, false));

    DisableTabsForTransfer(screen);
    EXPECT_EQ(locked(), (std::vector<bool>{true, true, true, false, false}))
        << "the threshold row of another group names no live-adjust box";

    RestoreTabsAfterTransfer(screen);
    EXPECT_EQ(locked(), std::vector<bool>(5, false));
    // After the unlock tab 3 agrees with the option: disabled for Opt_Lnr(0), enabled for
    // Opt_Lnr(1), although the definition written above flags all six tabs "True".
    EXPECT_EQ(screen.Tabs().TabEnabled(3), linearization == 1);
  }
}

}  // namespace screen_lock_test
}  // namespace virdal
