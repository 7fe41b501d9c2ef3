/*
 * Hands the screen's CHECK rules to RunScreenRules as callables, so that the run, not the rules,
 * controls their order and joins their results.
 */
#include "items/third_generation_checks.h"

#include "files/tab_flags.h"
#include "items/item_validation.h"
#include "linearizer/linearizer_use.h"

namespace virdal::ThirdGenerationChecks {

namespace {

constexpr double kFineAdjustLimit = 320;
constexpr int kLinearizerTab = 4;

bool ValidateLinearizerInUse(ScreenState& screen, const LinearizerTableChecks& table_checks) {
  // The tab flag is tested first, so the linearization is not looked at for a model without the
  // tab. When either test fails the table counts as valid and is not checked.
  if (!TabFlagIsTrue(screen, kLinearizerTab) || !IsLinearizerUsed(screen)) return true;
  return table_checks.CheckLinearizerTable(screen);
}

}  // namespace

bool ValidateModelItems(ScreenState& screen, const LinearizerTableChecks& table_checks) {
  return RunScreenRules(
      screen, [&] { return ValidateTagItem(screen); }, [&] { return ValidateModelItemPair(screen); },
      [&] { return ValidateModelOwnItems(screen); }, [&] { return ValidateLinearizerInUse(screen, table_checks); });
}

bool ValidateModelItemPair(ScreenState& screen) {
  return ValidateFineAdjustPair(screen, kFineAdjustLimit, FineAdjustOrder::kAny);
}

}  // namespace virdal::ThirdGenerationChecks
