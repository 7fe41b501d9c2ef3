/*
 * Walks a screen's tab rules in order and sets the enabled state of the tabs whose rules apply. A
 * rule that covers the model is decided either by an option group or by an uploaded value. When
 * two rules name the same tab, the later one wins.
 */
#include "transfer/upload_tab_rules.h"

#include <algorithm>
#include <string>

#include "files/screen_state.h"
#include "linearizer/linearizer_by_model.h"

namespace virdal {

namespace {

bool RuleCoversModel(const UploadTabRule& rule, const std::string& def_file) {
  return rule.models.empty() || std::ranges::find(rule.models, def_file) != rule.models.end();
}

// A missing button counts as "OFF" not chosen, so under a rule that lists models the tab then
// depends on ModelTakesLinearizerTable alone.
bool OffChosen(const ScreenState& screen, std::string_view option_group) {
  const auto* off = screen.form().Find<OptionButton>(std::string(option_group), 0);
  return off && off->Value();
}

}  // namespace

bool OptionGroupShown(const ScreenState& screen, std::string_view option_group) {
  const Control* at = screen.form().Find<OptionButton>(std::string(option_group), 0);
  if (!at) return false;
  // The climb ends at the tab control, whose own visibility does not count; without one it runs to
  // the outermost container.
  for (; at && at->Kind() != ControlKind::TabControl; at = at->Container())
    if (!at->Visible()) return false;
  return true;
}

void ApplyUploadTabRules(ScreenState& screen, std::span<const UploadTabRule> rules) {
  TabControl& tabs = screen.Tabs();
  for (const UploadTabRule& rule : rules) {
    if (!RuleCoversModel(rule, screen.DefFileName)) continue;
    if (!rule.off_option.empty()) {
      // A rule for every model passes over a model that does not show the option.
      if (!rule.models.empty() || OptionGroupShown(screen, rule.off_option))
        tabs.SetTabEnabled(rule.tab, !OffChosen(screen, rule.off_option) && ModelTakesLinearizerTable(screen));
    } else if (std::ranges::find(rule.values, screen.Image.Value(1, rule.item)) != rule.values.end()) {
      tabs.SetTabEnabled(rule.tab, true);
    }
  }
}

}  // namespace virdal
