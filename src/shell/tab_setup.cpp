/*
 * Fits the tabs of a configuration screen to the chosen model, going by tab flags and the name of
 * its definition file. The first-series functions take their tab numbers from TabsOf, so the
 * numbers stay in one place, while the micro function works on the fixed tabs 3, 4 and 5. A tab
 * whose flag is not true ends up disabled, and the compensation controls are arranged only when
 * tab 5 is on.
 */
#include "shell/tab_setup.h"

#include <string>

#include "files/tab_flags.h"
#include "linearizer/linearizer_grid.h"
#include "platform/controls.h"
#include "shell/config_screen.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

// The linearizer tab and the flag tab of the two first-series screens that have them.
struct FirstSeriesTabs {
  int linearizer;
  int flagged;
};

FirstSeriesTabs TabsOf(const ConfigScreen& screen) {
  // QyConfig_V3 has the two tabs the other way round: linearizer 4, flagged 3. Any other screen id
  // falls to 3 and 4 without a check.
  return screen.id() == ScreenId::QyConfig_V3 ? FirstSeriesTabs{4, 3} : FirstSeriesTabs{3, 4};
}

void ShowControls(ConfigScreen& screen, std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names) screen.Get<Control>(name).SetVisible(visible);
}

void ArrangeCompensationControls(ConfigScreen& screen) {
  const bool position = screen.DefFileName == "G8YM2.def";
  const bool line_resistance = screen.DefFileName == "G8YR2.def";
  // Other models keep the visibility and captions the controls already have.
  if (!position && !line_resistance) return;
  ShowControls(screen, {"lblCompX", "lblCompY", "txtCompY", "lbl_unitY"}, position);
  ShowControls(screen, {"lblComp", "cmdLineSet", "cmdLineReset"}, line_resistance);
  ShowControls(screen, {"cmdCalReset", "cmd0Per", "cmd100Per"}, position);
  // lbl_unitX is in none of the lists above, because both models use it and only its unit differs.
  screen.Get<Label>("lbl_unitX").SetCaption(position ? "%" : "Ohm");
  if (position) screen.Get<Label>("lbl_unitY").SetCaption("%");
}

void PrepareMicroTableTab(ConfigScreen& screen) {
  const std::string& name = screen.DefFileName;
  if (name == "G8YM2.def" || name == "G8YV2.def")
    SelectLinearizerTableTab(screen);
  else if (name == "G8YT2.def")
    SelectTcTableTab(screen);
  else if (name == "G8YR2.def")
    SelectRtdTableTab(screen);
}

}  // namespace

void SetupLinearizerTab(ConfigScreen& screen) {
  const int tab = TabsOf(screen).linearizer;
  if (!TabFlagIsTrue(screen, tab)) {
    // On this screen the grid is set to 16 points even though its tab is about to be disabled.
    if (screen.id() == ScreenId::QyConfig) ShowLinearizerGrid(screen, 16);
    screen.Tabs().SetTabEnabled(tab, false);
    return;
  }
  // The third-generation screen's grid holds 16 points whatever the model's name says.
  const bool hundred = screen.id() == ScreenId::QyConfig && IsHundredPointLinearizerModel(screen.DefFileName);
  ShowLinearizerGrid(screen, hundred ? 100 : 16);
}

void EnableTabFromFlag(ConfigScreen& screen) { EnableTabByFlag(screen, TabsOf(screen).flagged); }

void DisableLinearizerTab(ConfigScreen& screen) { screen.Tabs().SetTabEnabled(TabsOf(screen).linearizer, false); }

void SetupMicroTableAndCompensationTabs(ConfigScreen& screen) {
  auto& tabs = screen.Tabs();
  if (TabFlagIsTrue(screen, 3)) PrepareMicroTableTab(screen);
  tabs.SetTabEnabled(3, false);
  EnableTabByFlag(screen, 4);
  if (!TabFlagIsTrue(screen, 5)) {
    tabs.SetTabEnabled(5, false);
    return;
  }
  tabs.SetTabEnabled(5, true);
  ArrangeCompensationControls(screen);
}

}  // namespace virdal
