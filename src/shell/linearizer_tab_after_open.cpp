#include "shell/linearizer_tab_after_open.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "linearizer/linearizer_by_model.h"
#include "linearizer/linearizer_use.h"
#include "platform/controls.h"
#include "shell/config_screen.h"
#include "shell/shell_profile.h"
#include "shell/tab_setup.h"

namespace virdal {

namespace {

using S = ScreenStep;

// What the model's flag for the linearizer tab must be for a rule to apply.
enum class FlagTest { kAny, kTrue, kNotTrue };

// What a rule does to the linearizer tab.
enum class TabRule {
  kKeep,
  kDisabled,
  kEnabled,
  // Enabled exactly when the OFF button (button 0) of the rule's option group is not selected and the
  // model has a linearizer table.
  kEnabledUnlessOff,
  // Enabled exactly when item 01-10 names the linearizer function.
  kEnabledForLinearizerFunction,
};

struct LinearizerTabRule {
  FlagTest flag;
  // The models the rule applies to; nullptr: every model.
  bool (*model)(const std::string& def_file_name);
  // How the grid is filled from the value image; none: it is not.
  std::optional<ScreenStep> fill;
  TabRule tab;
  const char* option_group = "";
};

// A screen's linearizer tab and its rules, of which the first that applies decides.
struct LinearizerTabRules {
  ScreenId screen;
  int tab;
  std::span<const LinearizerTabRule> rules;
};

bool IsQhy(const std::string& name) { return name == "QHY.def"; }
bool IsQzOrQde(const std::string& name) { return name == "QZ.def" || name == "QDE.def"; }
bool IsQlb(const std::string& name) { return name == "QLB.def"; }
bool IsSecondCompactLinearizerModel(const std::string& name) { return name == "G2YPA2.def"; }
bool IsThirdCompactLinearizerModel(const std::string& name) { return name == "G2YPA.def"; }

// The first series: the 100-point table on its three models, the 16-point table elsewhere.
constexpr LinearizerTabRule kFirstSeriesRules[] = {
    {FlagTest::kTrue, IsHundredPointLinearizerModel, S::ShowLinearizerGrid100, TabRule::kEnabledUnlessOff, "Opt_Lnr"},
    {FlagTest::kTrue, IsQhy, S::ShowLinearizerGrid16, TabRule::kEnabled},
    {FlagTest::kTrue, nullptr, S::ShowLinearizerGrid16, TabRule::kEnabledUnlessOff, "Opt_Table"},
    {FlagTest::kNotTrue, IsQzOrQde, S::ShowLinearizerGrid16, TabRule::kEnabledUnlessOff, "Opt_Table"},
    {FlagTest::kNotTrue, IsQlb, S::ShowLinearizerGrid16, TabRule::kEnabledForLinearizerFunction},
    {FlagTest::kAny, nullptr, std::nullopt, TabRule::kDisabled},
};
constexpr LinearizerTabRule kThirdGenerationRules[] = {
    {FlagTest::kTrue, nullptr, S::ShowLinearizerGrid16, TabRule::kEnabledUnlessOff, "Opt_Table"},
    {FlagTest::kAny, nullptr, std::nullopt, TabRule::kDisabled},
};
constexpr LinearizerTabRule kCompactRules[] = {
    {FlagTest::kNotTrue, nullptr, std::nullopt, TabRule::kDisabled},
    {FlagTest::kAny, nullptr, S::UploadLinearizerHelper, TabRule::kEnabledUnlessOff, "Opt_Lnr"},
};
constexpr LinearizerTabRule kSecondCompactRules[] = {
    {FlagTest::kNotTrue, nullptr, std::nullopt, TabRule::kDisabled},
    {FlagTest::kAny, IsSecondCompactLinearizerModel, S::ShowLinearizerGrid100, TabRule::kEnabledUnlessOff, "Opt_Lnr"},
    {FlagTest::kAny, nullptr, std::nullopt, TabRule::kKeep},
};
constexpr LinearizerTabRule kThirdCompactRules[] = {
    {FlagTest::kNotTrue, nullptr, std::nullopt, TabRule::kDisabled},
    {FlagTest::kAny, IsThirdCompactLinearizerModel, S::ShowLinearizerGrid100, TabRule::kEnabledUnlessOff, "Opt_Lnr"},
    {FlagTest::kAny, nullptr, std::nullopt, TabRule::kKeep},
};
constexpr LinearizerTabRule kFifthCompactRules[] = {
    {FlagTest::kAny, nullptr, S::ShowLinearizerGrid100, TabRule::kEnabledUnlessOff, "Opt_Lnr"},
};

constexpr LinearizerTabRules kScreenRules[] = {
    {ScreenId::QyConfig, 3, kFirstSeriesRules},       {ScreenId::QyConfig_V3, 4, kThirdGenerationRules},
    {ScreenId::g2QyConfig, 3, kCompactRules},         {ScreenId::g2QyConfig_V2, 3, kSecondCompactRules},
    {ScreenId::g2QyConfig_V3, 3, kThirdCompactRules}, {ScreenId::g2QyConfig_V5, 3, kFifthCompactRules},
};

bool FlagPasses(FlagTest test, bool flag_true) {
  return test == FlagTest::kAny || (test == FlagTest::kTrue) == flag_true;
}

bool OffSelected(const ConfigScreen& screen, const char* group) {
  const auto* off = screen.Find<OptionButton>(group, 0);
  return off && off->Value();
}

void ApplyTabRule(ConfigScreen& screen, int tab, const LinearizerTabRule& rule) {
  switch (rule.tab) {
    case TabRule::kKeep:
      return;
    case TabRule::kDisabled:
      screen.Tabs().SetTabEnabled(tab, false);
      return;
    case TabRule::kEnabled:
      screen.Tabs().SetTabEnabled(tab, true);
      return;
    case TabRule::kEnabledUnlessOff:
      screen.Tabs().SetTabEnabled(tab, !OffSelected(screen, rule.option_group) && ModelTakesLinearizerTable(screen));
      return;
    case TabRule::kEnabledForLinearizerFunction:
      screen.Tabs().SetTabEnabled(tab, NamesLinearizerFunction(screen.Image.Value(1, 10)));
      return;
  }
}

}  // namespace

void SetLinearizerTabAfterOpen(ConfigScreen& screen) {
  for (const auto& screen_rules : kScreenRules) {
    if (screen_rules.screen != screen.id()) continue;
    const bool flag_true = screen.Definition.TabFlags.Cell(0, screen_rules.tab) == "True";
    for (const LinearizerTabRule& rule : screen_rules.rules) {
      if (!FlagPasses(rule.flag, flag_true) || (rule.model && !rule.model(screen.DefFileName))) continue;
      if (rule.fill) screen.RunStep(*rule.fill);
      ApplyTabRule(screen, screen_rules.tab, rule);
      return;
    }
  }
}

}  // namespace virdal
