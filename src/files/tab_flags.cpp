/*
 * Keeps the tab flags as text in row 0 of the definition's table, one column per tab, and carries
 * them to the tab control; setting a flag does not itself touch the tab.
 */
#include "files/tab_flags.h"

#include "files/screen_state.h"

namespace virdal {

namespace {

const std::string& FlagOf(const ScreenState& screen, int tab) { return screen.Definition.TabFlags.Cell(0, tab); }

}  // namespace

bool TabFlagIsTrue(const ScreenState& screen, int tab) { return FlagOf(screen, tab) == "True"; }

void SetTabFlag(ScreenState& screen, int tab, bool set) {
  screen.Definition.TabFlags.SetCell(0, tab, set ? "True" : "False");
}

void EnableTabByFlag(ScreenState& screen, int tab) { screen.Tabs().SetTabEnabled(tab, TabFlagIsTrue(screen, tab)); }

void ApplyTabFlags(ScreenState& screen) {
  const int count = screen.Definition.Profile.tab_flag_count;
  // With the flags "True", "" and "False", tabs 0 and 1 are enabled here, but EnableTabByFlag
  // would enable only tab 0.
  for (int tab = 0; tab < count; ++tab) screen.Tabs().SetTabEnabled(tab, FlagOf(screen, tab) != "False");
}

}  // namespace virdal
