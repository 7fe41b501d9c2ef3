/*
 * Judges a whole screen by handing RunScreenRules an ordered list of small rules, from the tag
 * through the scales to the linearizer table. The rules that depend on the model sit one level
 * down, in a list of their own that counts as a single rule above. All rules work on the same
 * screen object, and each answers only whether it passed.
 */
#include "items/qyconfig_checks.h"

#include <string_view>

#include "files/tab_flags.h"
#include "items/first_generation_rules.h"
#include "items/item_rows.h"
#include "items/item_validation.h"
#include "linearizer/linearizer_profile.h"
#include "linearizer/linearizer_use.h"

namespace virdal::QyConfigChecks {

namespace {

constexpr int kLinearizerTab = 3;

constexpr std::string_view kAlarmModelPrefixes[] = {"QHW"};
constexpr std::string_view kQrModels[] = {"QR.def", "QR2.def", "QR2E.def"};
constexpr std::string_view kQhModels[] = {"QH.def"};
constexpr std::string_view kQhcModels[] = {"QHC.def"};
constexpr std::string_view kQdeModels[] = {"QDE.def"};

// Each rule reads as "not such a model, or the check passes", so a model outside the list never
// reaches the check and none of its boxes is painted.
bool ValidateModelSettings(ScreenState& screen) {
  return RunEveryRule(
      [&] { return !ModelBeginsWithOneOf(screen, kAlarmModelPrefixes) || ValidateAlarmItems(screen); },
      [&] { return !IsRangeListModel(screen) || ValidateScaleByRangeTable(screen); },
      [&] { return !IsRangeListModel(screen) || ValidateRangeChoice(screen); },
      [&] { return !ModelIsOneOf(screen, kQrModels) || ValidateQRItems(screen); },
      [&] { return !ModelIsOneOf(screen, kQhModels) || ValidateQHItems(screen); },
      [&] { return !ModelIsOneOf(screen, kQhcModels) || ValidateQHCItems(screen); },
      [&] { return !ModelIsOneOf(screen, kQdeModels) || ValidateQDEItems(screen); });
}

// Either sign of use is enough to have the table checked. The definition file name then picks
// which of the two table checks runs.
bool ValidateLinearizerInUse(ScreenState& screen, const LinearizerTableChecks& table_checks) {
  if (!IsLinearizerUsed(screen) && !TabFlagIsTrue(screen, kLinearizerTab)) return true;
  return IsHundredPointLinearizerModel(screen.DefFileName) ? table_checks.CheckLinearizerTable(screen)
                                                           : table_checks.CheckLinearizerTable16(screen);
}

}  // namespace

bool ValidateAllItems(ScreenState& screen, const LinearizerTableChecks& table_checks) {
  return RunScreenRules(screen, [&] { return ValidateTagItem(screen); }, [&] { return ValidateInputScale(screen); },
                        [&] { return ValidateFineAdjust(screen); }, [&] { return ValidateModelSettings(screen); },
                        [&] { return ValidateLinearizerInUse(screen, table_checks); });
}

}  // namespace virdal::QyConfigChecks
