/*
 * Locks a screen for a transfer and gives it back afterwards. The lock copies the live tab states
 * into the definition's tab flags, and the restore applies those flags, so the two calls go in
 * pairs: a second lock before the restore would save the tabs as disabled. Command buttons have no
 * saved state and come back enabled.
 */
#include "transfer/screen_lock.h"

#include <string>

#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "files/tab_flags.h"
#include "transfer/transfer_profile.h"
#include "transfer/upload_tab_rules.h"

namespace virdal {

namespace {

constexpr std::string_view kLiveAdjustGroup = "01";
// The linearizer tab, and the option group whose "OFF" button (0) turns linearization off.
constexpr int kLinearizerTab = 3;
constexpr const char* kLinearizerOption = "Opt_Lnr";

int TabCount(const ScreenState& screen) { return screen.Definition.Profile.tab_flag_count; }

}  // namespace

void SetCommandButtonsEnabled(ScreenState& screen, bool enabled) {
  const TransferProfile& profile = TransferProfileOf(screen.id());
  for (auto names : {CommonCommandButtons(), profile.extra_buttons})
    for (std::string_view name : names) screen.form().Get<CommandButton>(std::string(name)).SetEnabled(enabled);
}

void SaveTabStates(ScreenState& screen) {
  for (int tab = 0; tab < TabCount(screen); ++tab)
    screen.Definition.TabFlags.SetCell(0, tab, screen.Tabs().TabEnabled(tab) ? "True" : "False");
}

void DisableLiveAdjustBoxes(ScreenState& screen, bool locked) {
  for (std::string_view item : TransferProfileOf(screen.id()).live_adjust_items) {
    const int index = FindItemTextIndex(screen.Definition.Data, kLiveAdjustGroup, item);
    // A negative index means that the definition has no row for this item; the next line also
    // passes over an index without a text box.
    if (index < 0) continue;
    if (auto* box = screen.form().Find<TextBox>("Text", index)) box->SetLocked(locked);
  }
}

void DisableTabsForTransfer(ScreenState& screen) {
  SetCommandButtonsEnabled(screen, false);
  DisableLiveAdjustBoxes(screen, true);
  // The states have to be saved before the loop below disables the tabs, or the restore would find
  // "False" for each of them.
  SaveTabStates(screen);
  for (int tab = 0; tab < TabCount(screen); ++tab) screen.Tabs().SetTabEnabled(tab, false);
}

void RestoreTabsAfterTransfer(ScreenState& screen) {
  const TransferProfile& profile = TransferProfileOf(screen.id());
  SetCommandButtonsEnabled(screen, true);
  DisableLiveAdjustBoxes(screen, false);
  if (profile.table_tab_rule)
    screen.RunStep(ScreenStep::ApplyTabFlagsAndTableTab);
  else
    ApplyTabFlags(screen);
  // A model whose screen does not show the linearization option keeps the tab as its flags say.
  if (!profile.linearizer_tab_follows_option || !OptionGroupShown(screen, kLinearizerOption)) return;
  // This runs after the flags are applied because it overrides the flag of this one tab: with
  // button 0 ("OFF") chosen the tab is disabled, otherwise enabled.
  screen.Tabs().SetTabEnabled(kLinearizerTab, !screen.form().Get<OptionButton>(kLinearizerOption, 0).Value());
}

}  // namespace virdal
