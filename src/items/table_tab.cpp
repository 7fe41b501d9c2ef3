/*
 * Decides whether the linearizer's table tab is enabled and, for user tables, what its caption is.
 * The tab flags are applied first, and the profile's rule then overrides the table tab where it
 * has a say; later choices update that one tab alone. On screens with model rules the two later
 * functions share out the models: one acts when the model's rule names linearization buttons, the
 * other when it does not.
 */
#include "items/table_tab.h"

#include <algorithm>
#include <string>

#include "common/texts/captions.h"
#include "files/tab_flags.h"
#include "items/item_rows.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_by_model.h"
#include "linearizer/linearizer_profile.h"
#include "tables/user_table_tab.h"

namespace virdal {

namespace {

constexpr int kWithoutButton = 0;

int TableTab(const ScreenState& screen) { return LinearizerProfileOf(screen.id()).tab; }

// Any other input type leaves the tab as the caller set it, both its state and its caption.
void ShowUserTableTab(ScreenState& screen, int tab) {
  const std::string type = ShownInputType(screen).value_or("");
  std::string caption;
  if (type == kUserTcInputType)
    caption = TextTcTable();
  else if (type == kUserRtdInputType)
    caption = TextRtdTable();
  else
    return;
  screen.Tabs().SetTabEnabled(tab, true);
  screen.Tabs().SetTabCaption(tab, caption);
}

// The first rule that names the model wins, so the order of the profile's rules matters when a
// model appears in several.
const ModelTableTab* RuleOfModel(const ScreenState& screen) {
  for (const ModelTableTab& rule : ItemProfileOf(screen).model_table_tabs)
    if (ModelIsOneOf(screen, rule.models)) return &rule;
  return nullptr;
}

bool ByLinearization(const ModelTableTab* rule) { return rule && !rule->linearization_buttons.empty(); }

// A missing button counts as not chosen, which leaves the tab enabled.
bool WithoutChosen(const ScreenState& screen, const ModelTableTab& rule) {
  const auto* without = ItemControl<OptionButton>(screen, rule.linearization_buttons, kWithoutButton);
  return without && without->Value();
}

void ApplyModelTableTab(ScreenState& screen, int tab) {
  const ModelTableTab* rule = RuleOfModel(screen);
  if (ByLinearization(rule))
    screen.Tabs().SetTabEnabled(tab, !WithoutChosen(screen, *rule));
  else
    screen.Tabs().SetTabEnabled(tab, rule && ShownInputType(screen) == rule->type_name);
}

}  // namespace

void ApplyTabFlagsAndTableTab(ScreenState& screen) {
  ApplyTabFlags(screen);
  const int tab = TableTab(screen);
  switch (ItemProfileOf(screen).table_tab_rule) {
    case TableTabRule::kFlagsOnly:
      break;
    // A model without a linearizer table keeps the tab disabled whatever the option and the flag say.
    case TableTabRule::kOffButtonDisables:
      // This case can disable the tab but never enables it; otherwise the state from ApplyTabFlags
      // stands.
      if (LinearizationOff(screen) || !ModelTakesLinearizerTable(screen)) screen.Tabs().SetTabEnabled(tab, false);
      break;
    case TableTabRule::kOptionThenUserTable:
      // Has to come before ShowUserTableTab, which enables the tab for a user table even when
      // linearization is off.
      screen.Tabs().SetTabEnabled(tab, !LinearizationOff(screen));
      ShowUserTableTab(screen, tab);
      break;
    case TableTabRule::kByModel: ApplyModelTableTab(screen, tab); break;
  }
}

void ApplyTableTabOfLinearization(ScreenState& screen) {
  const ModelTableTab* rule = RuleOfModel(screen);
  if (ByLinearization(rule)) screen.Tabs().SetTabEnabled(TableTab(screen), !WithoutChosen(screen, *rule));
}

void ApplyTableTabOfType(ScreenState& screen, const std::string& type_name) {
  const auto& rules = ItemProfileOf(screen).model_table_tabs;
  if (rules.empty() || ByLinearization(RuleOfModel(screen))) return;
  // Searches the rules of all models, not just the current one. Rules without a type name are
  // skipped, so an empty `type_name` cannot match them.
  const auto table = std::find_if(rules.begin(), rules.end(), [&](const ModelTableTab& rule) {
    return !rule.type_name.empty() && rule.type_name == type_name;
  });
  screen.Tabs().SetTabEnabled(TableTab(screen), table != rules.end());
  if (table != rules.end() && table->select_table) table->select_table(screen);
}

}  // namespace virdal
