/*
 * Runs the check of a screen's entries and reports the outcome. CheckAllItems keeps a fixed order:
 * blank fields, copying the shown values to the image, list values, item and table rules, then
 * number forms. A blank field ends the check at once, whereas the later stages run whatever the
 * others found. The screen's check profile selects how the rules run and which table is judged,
 * and the routines passed in do the judging. The button handler adds the locking of the tabs, the
 * progress bar and the closing message.
 */
#include "transfer/check_driver.h"

#include <optional>
#include <string>

#include "common/texts/messages.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_by_model.h"
#include "linearizer/linearizer_profile.h"
#include "platform/controls.h"
#include "tables/user_table_tab.h"
#include "transfer/blank_fields.h"
#include "transfer/check_image_copy.h"
#include "transfer/check_profile.h"
#include "transfer/download_steps.h"
#include "transfer/list_values.h"
#include "transfer/number_forms.h"
#include "transfer/screen_lock.h"

namespace virdal {

namespace {

constexpr double kCompleteProgress = 100;
void ShowProgress(ScreenState& screen, double percent) {
  screen.form().Get<ProgressBar>("ProgressBar").SetValue(percent);
}

// Every row is judged, also after one has failed; the bar shows row x 100 / last row, in single
// precision, after each.
bool ValidateEveryRow(ScreenState& screen, const CheckRoutines& routines) {
  const int last_row = screen.Definition.Profile.data_rows - 1;
  bool valid = true;
  for (int row = 0; row <= last_row; ++row) {
    // The call stands left of the && so that an earlier failure cannot skip it.
    valid = routines.ValidateRow(screen, row) && valid;
    // With five rows the last row is 4, so row 1 shows 25 and row 4 shows 100.
    ShowProgress(screen, static_cast<float>(row * 100.0 / last_row));
  }
  return valid;
}

// The table the input type's list box names: a user thermocouple or RTD table, else the linearizer.
// A definition without the input type's row leaves nothing to check.
bool CheckTableOfInputType(ScreenState& screen, const CheckRoutines& routines) {
  // The choice follows the type shown on the screen; CheckTableOfTab goes by the table recorded in
  // the screen state instead.
  const std::optional<std::string> type = ShownInputType(screen);
  if (!type) return true;
  if (type == kUserTcInputType) return routines.CheckTcTable(screen);
  if (type == kUserRtdInputType) return routines.CheckRtdTable(screen);
  return routines.CheckLinearizerTable(screen);
}

// The table the table tab holds; none leaves nothing to check.
bool CheckTableOfTab(ScreenState& screen, const CheckRoutines& routines) {
  switch (screen.ActiveTable) {
    case ActiveTableKind::kUserTc: return routines.CheckTcTable(screen);
    case ActiveTableKind::kUserRtd: return routines.CheckRtdTable(screen);
    case ActiveTableKind::kLinearizer: return routines.CheckLinearizerTable(screen);
    case ActiveTableKind::kNone: break;
  }
  return true;
}

// In each case the conditions before the routine call decide whether a table is in play; when none
// is, the result is true and the table cannot fail the check.
bool CheckTable(ScreenState& screen, TableCheck check, const CheckRoutines& routines, bool linearizer_in_use) {
  switch (check) {
    case TableCheck::kNone: return true;
    case TableCheck::kWhenLinearizerTabEnabled:
      return !linearizer_in_use || routines.CheckLinearizerTable(screen);
    case TableCheck::kUnlessLinearizationOff:
      return LinearizationOff(screen) || !ModelTakesLinearizerTable(screen) || routines.CheckLinearizerTable(screen);
    case TableCheck::kByInputTypeWhenTabEnabled:
      return !linearizer_in_use || CheckTableOfInputType(screen, routines);
    case TableCheck::kWhenOptionOn:
      return !GetLinearizationOption(screen) || routines.CheckLinearizerTable(screen);
    case TableCheck::kTableInUse:
      return !UserTableInputChosen(screen) || CheckTableOfTab(screen, routines);
  }
  return true;
}

bool ValidateItemsAndTable(ScreenState& screen, const CheckProfile& profile, const CheckRoutines& routines,
                           bool linearizer_in_use) {
  // The whole-screen routine takes the place of both the row loop and the table check, so the
  // profile's table_check has no effect here.
  if (profile.rules == RuleCall::kWholeScreen) return routines.ValidateItems(screen);
  const bool rows_valid = ValidateEveryRow(screen, routines);
  // The table is checked first in this expression so that it is judged even when a row has failed.
  return CheckTable(screen, profile.table_check, routines, linearizer_in_use) && rows_valid;
}

// CheckAllItems in the form of the screen's button.
bool RunButtonCheck(ScreenState& screen, const CheckRoutines& routines, bool linearizer_in_use) {
  if (!CheckAllItems(screen, linearizer_in_use, routines)) return false;
  // For the other button forms the check is complete here; this one judges the linearizer only
  // once everything else has passed.
  if (CheckProfileOf(screen.id()).button != CheckButton::kLinearizerAfterRules) return true;
  ShowProgress(screen, kCompleteProgress);
  if (!GetLinearizationOption(screen) || routines.CheckLinearizerTable(screen)) return true;
  // CheckAllItems has succeeded on this path and shown no message, so the failure is reported
  // here.
  MsgInvalidData(screen.app().messages());
  return false;
}

}  // namespace

bool LinearizerTabEnabled(const ScreenState& screen) {
  const int tab = LinearizerProfileOf(screen.id()).tab;
  // A negative tab number means the screen has no linearizer tab, and it must not reach
  // TabEnabled.
  return tab >= 0 && screen.Tabs().TabEnabled(tab);
}

bool CheckAllItems(ScreenState& screen, bool linearizer_in_use, const CheckRoutines& routines) {
  const CheckProfile& profile = CheckProfileOf(screen.id());
  if (profile.rules == RuleCall::kPerRow) ShowProgress(screen, 0);
  // Leaves before the screen values are copied to the image; the blank-field test has already
  // shown its own message.
  if (CheckBlankFields(screen, linearizer_in_use)) return false;
  CopyScreenValuesToImage(screen);
  StoreNumberBoxes(screen);
  // Before the rules, so that a rule that judges a list paints it last.
  const bool lists_valid = CheckListValues(screen);
  const bool items_valid = ValidateItemsAndTable(screen, profile, routines, linearizer_in_use);
  // After the rules, which paint the boxes they pass: a number in another form stays inverted.
  if (CheckNumberForms(screen) && lists_valid && items_valid) return true;
  // One message covers lists, rules and number forms, however many of them failed.
  MsgInvalidData(screen.app().messages());
  return false;
}

bool CheckAllItems(ScreenState& screen, bool linearizer_in_use) {
  return CheckAllItems(screen, linearizer_in_use, CheckRoutinesOf(screen.id()));
}

bool CheckAllItems(ScreenState& screen) { return CheckAllItems(screen, LinearizerTabEnabled(screen)); }

void cmdCheck_Click(ScreenState& screen, const CheckRoutines& routines) {
  const bool locks = CheckProfileOf(screen.id()).button == CheckButton::kLockedDuringCheck;
  // Read before the tabs are locked, since the answer depends on a tab's enabled state.
  const bool linearizer_in_use = LinearizerTabEnabled(screen);
  if (locks) DisableTabsForTransfer(screen);
  if (RunButtonCheck(screen, routines, linearizer_in_use)) {
    ShowProgress(screen, kCompleteProgress);
    MsgCheckComplete(screen.app().messages());
  }
  // Runs after a failed check as well, so the tabs do not stay locked.
  if (locks) RestoreTabsAfterTransfer(screen);
  screen.RunStep(ScreenStep::ProgressToZero);
  // Set whatever the result of the check, but only on screens with a linearizer tab.
  if (LinearizerProfileOf(screen.id()).tab >= 0) screen.TableEdit.Linearizer.CheckRepainted = true;
}

void cmdCheck_Click(ScreenState& screen) { cmdCheck_Click(screen, CheckRoutinesOf(screen.id())); }

}  // namespace virdal
