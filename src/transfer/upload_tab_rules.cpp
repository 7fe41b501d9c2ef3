#include "transfer/upload_tab_rules.h"

#include <algorithm>
#include <string>

#include "files/screen_state.h"

namespace virdal {

namespace {

bool RuleCoversModel(const UploadTabRule& rule, const std::string& def_file) {
  return rule.models.empty() || std::ranges::find(rule.models, def_file) != rule.models.end();
}

bool OffChosen(const ScreenState& screen, std::string_view option_group) {
  const auto* off = screen.form().Find<OptionButton>(std::string(option_group), 0);
  return off && off->Value();
}

}  // namespace

void ApplyUploadTabRules(ScreenState& screen, std::span<const UploadTabRule> rules) {
  TabControl& tabs = screen.Tabs();
  for (const UploadTabRule& rule : rules) {
    if (!RuleCoversModel(rule, screen.DefFileName)) continue;
    if (!rule.off_option.empty()) {
      tabs.SetTabEnabled(rule.tab, !OffChosen(screen, rule.off_option));
    } else if (std::ranges::find(rule.values, screen.Image.Value(1, rule.item)) != rule.values.end()) {
      tabs.SetTabEnabled(rule.tab, true);
    }
  }
}

}  // namespace virdal
